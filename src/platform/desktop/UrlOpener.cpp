#include "platform/desktop/UrlOpener.h"

#include <spawn.h>     // posix_spawnp: runs the program without a shell
#include <sys/wait.h>  // waitpid with WNOHANG

#include <cerrno>
#include <cstring>  // std::strerror
#include <vector>

#include "platform/system/Application.h"
#include "platform/system/Log.h"

extern char** environ;  // the child gets our environment (DISPLAY, the desktop's settings)

namespace ws {
namespace {

std::vector<pid_t>& children() {
    static std::vector<pid_t> running;
    return running;
}

}  // namespace

void UrlOpener::Install() { Application::urlOpener(&UrlOpener::Open); }

bool UrlOpener::Open(std::string_view url) { return Spawn("xdg-open", url); }

bool UrlOpener::Spawn(const std::string& program, std::string_view argument) {
    ReapFinished();
    std::string copy(argument);
    if (copy.find('\0') != std::string::npos) {
        Log::Warning("refusing to start " + program + ": its argument holds a NUL byte");
        return false;
    }
    std::string name = program;
    char* const argv[] = {name.data(), copy.data(), nullptr};
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        Log::Warning("cannot start " + program + ": " + std::strerror(error));
        return false;
    }
    children().push_back(pid);
    return true;
}

int UrlOpener::ReapFinished() {
    std::vector<pid_t>& running = children();
    for (auto it = running.begin(); it != running.end();) {
        int status = 0;
        const pid_t result = waitpid(*it, &status, WNOHANG);
        // Gone (collected) or no longer ours to wait for (someone else reaped it): forget it.
        if (result == *it || (result < 0 && errno != EINTR)) {
            it = running.erase(it);
        } else {
            ++it;
        }
    }
    return static_cast<int>(running.size());
}

}  // namespace ws

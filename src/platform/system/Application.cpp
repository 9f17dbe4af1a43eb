/*
 * Keeps the process-wide settings in one function-local static that the static methods read and
 * change. The data directory is worked out anew on each call, so a changed override or environment
 * takes effect at once. Links pass the syntax check before the installed opener sees them, and
 * `Quit` merely sets a flag for others to poll.
 */
#include "platform/system/Application.h"

#include <cstdlib>  // std::getenv
#include <string>
#include <utility>  // std::move

#include "platform/system/Log.h"
#include "platform/system/Printable.h"

namespace ws {
namespace {

constexpr int kDefaultFrameRate = 60;

struct ApplicationState {
    int targetFrameRate = kDefaultFrameRate;
    std::filesystem::path dataDirectory;  // empty: no override
    std::function<bool(std::string_view)> urlOpener;
    bool quitRequested = false;
};

ApplicationState& state() {
    static ApplicationState s;
    return s;
}

// Plain ranges, unlike std::isalpha, do not depend on the locale.
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }


// An unset variable and an empty one both give an empty path.
std::filesystem::path FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::filesystem::path(value) : std::filesystem::path();
}

}  // namespace

// Keep in step with project(VERSION) in the top CMakeLists.txt (a test checks it).
std::string_view Application::version() { return "0.1.0"; }

std::string_view Application::identifier() { return "org.whetstone.game"; }

int Application::targetFrameRate() { return state().targetFrameRate; }
void Application::targetFrameRate(int framesPerSecond) { state().targetFrameRate = framesPerSecond; }

std::filesystem::path Application::dataDirectory() {
    if (!state().dataDirectory.empty()) return state().dataDirectory;
    // A relative XDG_DATA_HOME is invalid and must be ignored.
    const std::filesystem::path xdg = FromEnvironment("XDG_DATA_HOME");
    if (xdg.is_absolute()) return xdg / "whetstone";
    const std::filesystem::path home = FromEnvironment("HOME");
    if (!home.empty()) return home / ".local" / "share" / "whetstone";
    return "whetstone-data";
}

void Application::dataDirectory(const std::filesystem::path& directory) { state().dataDirectory = directory; }

bool Application::IsOpenableURL(std::string_view url) {
    const std::size_t colon = url.find(':');
    // Refuses text with no colon, with nothing before it (":x") or with nothing after it
    // ("http:").
    if (colon == std::string_view::npos || colon == 0 || colon + 1 == url.size()) return false;
    if (!IsAsciiLetter(url[0])) return false;
    for (std::size_t i = 1; i < colon; ++i) {
        const char c = url[i];
        if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != '+' && c != '-' && c != '.') return false;
    }
    for (const char c : url) {
        // Where char is signed, bytes from 0x80 up would be negative and fail the test below; as
        // unsigned they pass.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f) return false;
    }
    return true;
}

bool Application::OpenURL(std::string_view url) {
    if (!IsOpenableURL(url)) {
        // Refused text may hold control characters, so it is escaped here; the text logged further
        // down has passed the check.
        Log::Warning("refusing to open '" + Printable(url) + "': not a link");
        return false;
    }
    ApplicationState& s = state();
    if (!s.urlOpener) {
        Log::Info("no link opener on this platform; would open " + std::string(url));
        return false;
    }
    return s.urlOpener(url);
}

void Application::urlOpener(std::function<bool(std::string_view url)> opener) {
    state().urlOpener = std::move(opener);
}

void Application::Quit() { state().quitRequested = true; }
bool Application::quitRequested() { return state().quitRequested; }

// Replaces the whole state, so a field added later is reset to its own initialiser as well.
void Application::Reset() { state() = ApplicationState{}; }

}  // namespace ws

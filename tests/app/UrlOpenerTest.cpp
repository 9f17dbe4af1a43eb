#include "platform/desktop/UrlOpener.h"

#include <gtest/gtest.h>

#include <unistd.h>  // getpid

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/system/Log.h"

namespace ws {
namespace {

// Waits (bounded) for every started child to finish and be collected.
bool AllReaped() {
    for (int i = 0; i < 500; ++i) {
        if (UrlOpener::ReapFinished() == 0) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

TEST(UrlOpener, PassesTheLinkAsOneArgumentWithoutAShell) {
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "whetstone-url-opener";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "a b;touch c$(echo d)";

    ASSERT_TRUE(UrlOpener::Spawn("touch", file.string()));
    ASSERT_TRUE(AllReaped());
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);
    std::filesystem::remove_all(folder);
}

// This process's children running `name`, finished or not, but not yet collected. Other tests
// of the process may have children of their own, so only these are counted.
int ChildrenNamed(const std::string& name) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line)) continue;
        // "pid (name) state parent ...", the name in brackets that may hold spaces of its own.
        const size_t open = line.find('('), close = line.rfind(')');
        if (open == std::string::npos || close == std::string::npos) continue;
        std::istringstream rest(line.substr(close + 1));
        char state = 0;
        long parent = 0;
        rest >> state >> parent;
        if (parent == getpid() && line.substr(open + 1, close - open - 1) == name) ++count;
    }
    return count;
}

TEST(UrlOpener, LeavesNoZombiesAndReportsAMissingProgram) {
    // `true` under a name no other child has.
    const std::string name = "ws-reap-check";
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "whetstone-url-reap";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path program = folder / name;
    std::filesystem::create_symlink(std::filesystem::exists("/usr/bin/true") ? "/usr/bin/true" : "/bin/true", program);

    for (int i = 0; i < 5; ++i) ASSERT_TRUE(UrlOpener::Spawn(program.string(), "https://x"));
    EXPECT_GE(ChildrenNamed(name), 1) << "the last one stays until a later call collects it";
    ASSERT_TRUE(AllReaped());
    EXPECT_EQ(ChildrenNamed(name), 0) << "every child collected, none left behind";
    std::filesystem::remove_all(folder);

    Log::stderrLevel(Log::Level::Error);
    EXPECT_FALSE(UrlOpener::Spawn("whetstone-no-such-program", "https://x"));
    Log::stderrLevel(Log::Level::Info);
}

}  // namespace
}  // namespace ws

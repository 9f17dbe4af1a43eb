#include "platform/desktop/UrlOpener.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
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

TEST(UrlOpener, LeavesNoZombiesAndReportsAMissingProgram) {
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(UrlOpener::Spawn("true", "https://x"));
    ASSERT_TRUE(AllReaped());
    errno = 0;
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);  // nothing left to collect
    EXPECT_EQ(errno, ECHILD);

    Log::stderrLevel(Log::Level::Error);
    EXPECT_FALSE(UrlOpener::Spawn("whetstone-no-such-program", "https://x"));
    Log::stderrLevel(Log::Level::Info);
}

}  // namespace
}  // namespace ws

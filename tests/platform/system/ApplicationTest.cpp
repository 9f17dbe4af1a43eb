/*
 * Exercises the process-wide application settings: where data is kept, which links reach the
 * opener, and what a reset restores. These settings, the log sink and the environment outlive a
 * single test, so the fixture puts them into a known state before each of its tests and back
 * afterwards. Log lines land in a vector that the link tests inspect. The version test needs none
 * of this and reads the build script instead.
 */
#include "platform/system/Application.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/system/Log.h"

namespace ws {
namespace {

// Restores the environment variables it touches and captures what is logged.
class ApplicationTest : public testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"HOME", "XDG_DATA_HOME"}) {
            const char* value = std::getenv(name);
            // Copied into a string because a later setenv or unsetenv may invalidate what getenv
            // returned. An unset variable is kept as nullopt, distinct from one set to empty.
            saved_.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
        }
        Application::Reset();
        Log::stderrLevel(Log::Level::Error);
        // The lambda captures nothing; the vector comes back to it through the context pointer.
        // Each line is copied, since the view need not outlast the call.
        Log::sink([](Log::Level, std::string_view line, void* lines) {
            static_cast<std::vector<std::string>*>(lines)->emplace_back(line);
        }, &logged_);
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_) Environment(name, value);
        Application::Reset();
        // The sink points at logged_, which dies with the fixture, so it has to be detached here.
        Log::sink(nullptr, nullptr);
        Log::stderrLevel(Log::Level::Info);
    }
    // An empty string sets the variable to empty, while nullopt removes it. The precedence table
    // relies on that difference.
    static void Environment(const std::string& name, const std::optional<std::string>& value) {
        if (value)
            setenv(name.c_str(), value->c_str(), 1);
        else
            unsetenv(name.c_str());
    }

    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
    std::vector<std::string> logged_;
};

TEST_F(ApplicationTest, DataDirectoryPrecedence) {
    struct Case {
        const char* name;
        std::optional<std::string> xdg, home, override;
        std::filesystem::path expected;
    };
    const Case cases[] = {
        {"xdg when absolute", "/xdg", "/home/u", std::nullopt, "/xdg/whetstone"},
        {"relative xdg ignored", "rel/data", "/home/u", std::nullopt, "/home/u/.local/share/whetstone"},
        {"empty xdg ignored", "", "/home/u", std::nullopt, "/home/u/.local/share/whetstone"},
        {"home without xdg", std::nullopt, "/home/u", std::nullopt, "/home/u/.local/share/whetstone"},
        {"override beats xdg", "/xdg", "/home/u", "/tmp/d", "/tmp/d"},
        {"nothing set", std::nullopt, std::nullopt, std::nullopt, "whetstone-data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Environment("XDG_DATA_HOME", c.xdg);
        Environment("HOME", c.home);
        // Without an override an empty path is passed, which also clears the one left by the case
        // before: "nothing set" follows "/tmp/d" and must still give "whetstone-data".
        Application::dataDirectory(c.override ? std::filesystem::path(*c.override) : std::filesystem::path());
        EXPECT_EQ(Application::dataDirectory(), c.expected);
    }
}

TEST_F(ApplicationTest, OpenURLPassesOnlyLinksToTheOpener) {
    struct Case { std::string url; bool openable; };
    const Case cases[] = {
        {"https://x", true},
        {"market://details?id=org.whetstone.game", true},
        {"mailto:someone@example.org", true},
        {"a+b-c.d:rest", true},
        {"-rf", false},
        {"", false},
        {"javascript-less garbage with spaces\n", false},
        {"https:", false},         // nothing after the scheme
        {":rest", false},          // no scheme
        {"1http://x", false},      // scheme must start with a letter
        {"ht_tp://x", false},
        {"https://x y", false},
        {"https://x\ty", false},
        {std::string("https://x\0y", 11), false},
        {"https://x\x7f", false},
    };
    std::vector<std::string> opened;
    Application::urlOpener([&](std::string_view url) {
        opened.emplace_back(url);
        return true;
    });
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.url));
        // Cleared for each case so that the count of one line below belongs to this URL alone.
        logged_.clear();
        EXPECT_EQ(Application::OpenURL(c.url), c.openable);
        if (c.openable) {
            expected.push_back(c.url);
            EXPECT_TRUE(logged_.empty());
        } else {
            ASSERT_EQ(logged_.size(), 1u);
            EXPECT_EQ(logged_[0].find('\n'), std::string::npos);  // escaped to stay one line
        }
    }
    // Comparing the whole list proves that refused URLs never reached the opener and that accepted
    // ones arrived once, unchanged and in order.
    EXPECT_EQ(opened, expected);
}

TEST_F(ApplicationTest, OpenURLReportsTheOpenerOrItsAbsence) {
    // SetUp has reset the application, so no opener is installed: the valid link fails and is
    // named in the log.
    EXPECT_FALSE(Application::OpenURL("https://x"));
    ASSERT_EQ(logged_.size(), 1u);
    EXPECT_NE(logged_[0].find("https://x"), std::string::npos);

    Application::urlOpener([](std::string_view) { return false; });
    EXPECT_FALSE(Application::OpenURL("https://x"));
}

TEST_F(ApplicationTest, ResetRestoresDefaults) {
    Application::targetFrameRate(30);
    Application::Quit();
    Application::dataDirectory("/tmp/elsewhere");
    Application::Reset();
    EXPECT_EQ(Application::targetFrameRate(), 60);
    EXPECT_FALSE(Application::quitRequested());
    EXPECT_NE(Application::dataDirectory(), "/tmp/elsewhere");
}

TEST(Application, VersionMatchesTheProject) {
    // Climbs from tests/platform/system to the project root. It starts from the path the compiler
    // was given, so the source tree must still be reachable there when the test runs.
    const std::filesystem::path lists = std::filesystem::path(__FILE__).parent_path() / "../../../CMakeLists.txt";
    std::ifstream file(lists);
    ASSERT_TRUE(file) << lists;
    std::stringstream text;
    text << file.rdbuf();
    // The closing space makes the match exact: without it, version 1.2 would also be found in
    // "VERSION 1.2.3 ".
    EXPECT_NE(text.str().find("project(Whetstone VERSION " + std::string(Application::version()) + " "),
              std::string::npos);
}

}  // namespace
}  // namespace ws

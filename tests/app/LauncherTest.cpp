/*
 * Runs the whole game headless through the launcher, with its data in a temporary folder, and
 * judges each run by its exit code, its log lines, the files it leaves and the process-wide values
 * it sets. The runs cover saved data, ad settings, damaged or unusable storage, broken content,
 * and the bot with its report. Since a run leaves global state behind, that state is reset after
 * each test and, where a test compares runs, between them too.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "app/Launcher.h"
#include "core/Data.h"
#include "platform/storage/Storage.h"
#include "platform/system/Application.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace ws {
namespace {

class LauncherTest : public ::testing::Test {
protected:
    // These hold process-wide state, so a store, window size or tween left by one test would reach
    // the next. It is also called by hand between two runs of one test, so it must stay harmless
    // when called twice.
    void TearDown() override {
        Tween::KillAll();
        Input::Reset();
        Storage::Reset();
        Application::Reset();
        Time::Reset();
        Screen::Reset();
    }

    // The data directory is the same at each call within a test, so a second launch finds what the
    // first one wrote. The three frames are what the "ran 3 frames" log line refers to.
    int Launch() {
        LaunchOptions options;
        options.headless = true;
        options.frames = 3;
        options.dataDirectory = folder.path() / "data";
        return Launcher::Run(options);
    }

    // Googletest builds a new fixture for each test, so each gets its own folder and log.
    test::TempFolder folder;
    test::LogCapture log;
};

TEST_F(LauncherTest, StartingTheGameOpensTheStoreAndTheLogInTheDataDirectory) {
    EXPECT_EQ(Launch(), 0);
    const auto data = folder.path() / "data";
    EXPECT_TRUE(std::filesystem::exists(data / Launcher::kStoreFile));
    EXPECT_TRUE(std::filesystem::exists(data / Launcher::kLogFile));
    EXPECT_TRUE(log.Logged("ID: org.whetstone.game"));
    EXPECT_TRUE(log.Logged("ran 3 frames"));

    // What the game saves now is there at the next start.
    Data::coins(42);
    // Without this the 42 could simply still be in memory; now it has to come back from the data
    // directory.
    Storage::Reset();
    EXPECT_EQ(Launch(), 0);
    EXPECT_EQ(Data::coins(), 42);
}

TEST_F(LauncherTest, TheAdNetworkTakesAdsJsonAndThenTheAdsFlag) {
    const auto data = folder.path() / "data";
    std::filesystem::create_directories(data);
    // The unnamed stream closes at the end of the statement, so the text is on disk before the
    // launcher reads it.
    std::ofstream(data / "ads.json") << R"({"fill": 0.25, "length": 8})";
    LaunchOptions options;
    options.headless = true;
    options.frames = 1;
    options.dataDirectory = data;
    // Settings merge key by key: length 3 replaces the file's 8, throw is added, and fill keeps
    // the file's 0.25.
    options.ads = "length=3,throw=1";
    EXPECT_EQ(Launcher::Run(options), 0);
    EXPECT_TRUE(log.Logged("ads: the test network with fill=0.25,load=1.5,length=3,showFail=0,throw=1,"));

    // A file that cannot be used is named once, and the defaults stand in for it.
    std::ofstream(data / "ads.json", std::ios::trunc) << R"({"fill": 0.25, "length": "long"})";
    // With the flag gone, the file alone decides. Its bad length discards the whole file, not just
    // that entry: fill is then logged as 0.9 although the file's 0.25 was valid.
    options.ads.reset();
    EXPECT_EQ(Launcher::Run(options), 0);
    EXPECT_TRUE(log.Logged("ads.json length needs seconds from 1 to 120, got \"long\"; the test ad network uses its defaults"));
    EXPECT_TRUE(log.Logged("ads: the test network with fill=0.9,load=1.5,length=5,"));
}

TEST_F(LauncherTest, ACorruptStoreIsMovedAsideAndTheGameStartsOnDefaults) {
    const auto data = folder.path() / "data";
    std::filesystem::create_directories(data);
    std::ofstream(data / Launcher::kStoreFile) << "this is not a database, just somebody's notes";

    EXPECT_EQ(Launch(), 0);
    EXPECT_EQ(Data::coins(), 16777215);
    // Counts by part of the name, as the rest of the moved file's name is not fixed here. Exactly
    // one is expected: none would mean the old data was lost.
    int aside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(data))
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) ++aside;
    EXPECT_EQ(aside, 1) << "the damaged file is kept beside the new one";
}

TEST_F(LauncherTest, AnUnusableDataDirectoryStillStartsTheGame) {
    // A plain file occupies the path, so no directory can be made there.
    std::ofstream(folder.path() / "data") << "a file where the folder should be";
    EXPECT_EQ(Launch(), 0);
    EXPECT_TRUE(log.Logged("cannot use the data directory"));
    Data::coins(5);
    EXPECT_EQ(Data::coins(), 5) << "the session keeps its values in memory";
}

TEST_F(LauncherTest, ContentThatCannotBeUsedStopsTheStartWithItsMessage) {
    const auto broken = folder.path() / "broken";
    std::filesystem::create_directories(broken);
    // The array is closed by a brace, which is not valid JSON.
    std::ofstream(broken / "sets.json") << "{ \"collections\": [ }";
    LaunchOptions options;
    options.headless = true;
    options.frames = 3;
    options.dataDirectory = folder.path() / "data";
    options.content = broken;
    EXPECT_EQ(Launcher::Run(options), Launcher::kExitContent);
    EXPECT_TRUE(log.Logged("sets.json"));
    // Shows that the start stopped before the frame loop did its work, not after it.
    EXPECT_FALSE(log.Logged("ran 3 frames"));
}

TEST_F(LauncherTest, TheBotPlaysTheLevelsAskedForAndReportsThem) {
    LaunchOptions options;
    options.headless = true;
    options.autoplay = true;
    // No frame count is given, so the run has to end by itself once the level is done.
    options.levels = 1;
    options.dataDirectory = folder.path() / "data";
    options.report = folder.path() / "report.json";
    EXPECT_EQ(Launcher::Run(options), 0);
    std::ifstream in(*options.report);
    // The extra parentheses around the first iterator keep the line from being read as a function
    // declaration.
    const std::string report((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(report.find("\"levels\""), std::string::npos) << report;
    EXPECT_NE(report.find("\"id\": \"weapon_0_0\""), std::string::npos) << report;
    EXPECT_NE(report.find("\"broken\": false"), std::string::npos) << report;
    EXPECT_EQ(report.find("weapon_0_1"), std::string::npos) << "one level only";
}

TEST_F(LauncherTest, AHeadlessRunPlaysThePortraitAreaOfTheSizeAskedForAndAnyShapePlaysAlike) {
    // The width goes into the folder and report names, so the second run finds no progress saved
    // by the first. With the same seed as well, only the window's shape differs.
    const auto play = [this](int width, int height) {
        LaunchOptions options;
        options.headless = true;
        options.autoplay = true;
        options.levels = 1;
        options.seed = 5;
        options.size = LaunchOptions::Size{width, height};
        options.dataDirectory = folder.path() / ("data" + std::to_string(width));
        options.report = folder.path() / ("report" + std::to_string(width) + ".json");
        EXPECT_EQ(Launcher::Run(options), 0);
        // Clears the global state so that the next run starts like the first; the folder and its
        // report stay for reading.
        TearDown();
        std::ifstream in(*options.report);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    const std::string portrait = play(540, 960);
    const std::string landscape = play(900, 600);
    EXPECT_NE(portrait.find("\"broken\": false"), std::string::npos) << portrait;
    EXPECT_EQ(landscape, portrait) << "the same world in the same portrait area, whatever the window";

    LaunchOptions options;
    options.headless = true;
    options.frames = 1;
    options.size = LaunchOptions::Size{900, 600};
    options.dataDirectory = folder.path() / "data";
    EXPECT_EQ(Launcher::Run(options), 0);
    EXPECT_EQ(Screen::windowWidth(), 900);
    // The area keeps 9:16 at full height: 600 * 9 / 16 = 337.5, rounded to 338, and (900 - 338) /
    // 2 = 281 is left on either side.
    EXPECT_EQ(Screen::area(), (Screen::Area{281, 0, 338, 600}));
}

}  // namespace
}  // namespace ws

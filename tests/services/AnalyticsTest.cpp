// The analytics facade in the real scene: what a level's start, end and events send, with the
// level they carry, and what reaches the log and the file.

#include "services/Analytics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Data.h"
#include "platform/analytics/AnalyticsFile.h"
#include "platform/analytics/AnalyticsOutput.h"
#include "platform/analytics/AnalyticsRecorder.h"
#include "support/GameFixture.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace ws {
namespace {

namespace fs = std::filesystem;
using Event = AnalyticsEvent;

// Each test builds a small game, plays a few frames, calls `Analytics` and compares what came out
// with exact names, counts and order. Events are read back from the recorder that is the sink
// after a reset, or, once a test has installed a file sink, from the file, the log or
// `AnalyticsOutput::recent()`. The content, the starting progress and a file sink have to be in
// place before `Start`, because starting the scene already sends the services' starts and the
// first level's start.
constexpr const char* kEventLogKey = "QX4TESTKEY9ANALYTIC5";
constexpr const char* kAttributionKey = "qxTestAttribution7Key2";

class AnalyticsTest : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        AnalyticsOutput::Reset();
        // Five weapons a set fix the level numbers the tests expect: set x 5 + weapon + 1, both
        // counted from 0.
        content = SmallContent(3, 5);
        content.services.eventLogKey = kEventLogKey;
        content.services.attributionKey = kAttributionKey;
    }
    void TearDown() override {
        GameFixture::TearDown();
        AnalyticsOutput::Reset();
    }

    // The cast is unchecked, so this holds only while the recorder is the sink; tests that install
    // an `AnalyticsFile` must not call it or `Find`.
    static const std::vector<Event>& sent() {
        return static_cast<AnalyticsRecorder&>(AnalyticsOutput::sink()).events();
    }
    // The last event of `type` named `name`; null when there is none.
    static const Event* Find(Event::Type type, const std::string& name) {
        // Later matches overwrite earlier ones, which is how the last one wins. The pointer leads
        // into the recorder's own list, so use it before sending more events.
        const Event* found = nullptr;
        for (const Event& event : sent())
            if (event.type == type && event.name == name) found = &event;
        return found;
    }

    GameContent content;
};

TEST_F(AnalyticsTest, TheLevelIsAtLeastFourDigitsAndReadFromTheProgress) {
    for (const auto& [number, text] : std::vector<std::pair<int, std::string>>{
             {1, "0001"}, {7, "0007"}, {999, "0999"}, {1000, "1000"}, {12345, "12345"}})
        EXPECT_EQ(Analytics::Level(number), text);
    // Set 1, weapon 1 gives 1 x 5 + 1 + 1 = 7, a level that differs from the default first one and
    // so proves the progress was read.
    Data::set(1);
    Data::weapon(1);
    Start(content);
    EXPECT_EQ(Analytics::level(), "0007");
    EXPECT_NE(Find(Event::Type::Progression, "0007"), nullptr) << "the first load sends the start of level 7";
}

TEST_F(AnalyticsTest, TheServicesStartBeforeTheFirstLoadSendsItsStart) {
    // Capturing has to begin before `Start`, which is when the START line is written.
    test::LogCapture log;
    Start(content);
    ASSERT_EQ(sent().size(), 4u);
    EXPECT_EQ(sent()[0].service, Event::Service::Game);
    EXPECT_EQ(sent()[0].type, Event::Type::Init);
    EXPECT_EQ(sent()[1].service, Event::Service::Attribution);
    EXPECT_EQ(sent()[1].name, Analytics::kCallbackObject);
    EXPECT_EQ(sent()[2].service, Event::Service::Events);
    EXPECT_EQ(sent()[2].name, "crash reporting on, log verbose, messaging off");
    EXPECT_EQ(sent()[3].type, Event::Type::Progression);
    EXPECT_EQ(sent()[3].status, Event::Status::Start);
    EXPECT_EQ(sent()[3].name, "0001");
    EXPECT_TRUE(log.Logged("START 0001"));
}

TEST_F(AnalyticsTest, LevelTimeCountsFromTheLastStartOnly) {
    Start(content);
    Run(90);
    game().Load();  // a retry: a new start, the clock begins again
    // Read with no frame stepped since the load, so it equals the moment the level's clock began
    // again.
    const float retried = Time::time();
    Run(30);
    test::LogCapture log;
    // Marks where the completion's events begin, past the service starts and both level starts.
    const size_t before = sent().size();
    Analytics::Completed(77);

    ASSERT_EQ(sent().size(), before + 3);
    // References into the list are taken only after the last send, so growth cannot invalidate
    // them.
    const Event& level = sent()[before];
    EXPECT_EQ(level.service, Event::Service::Events);
    EXPECT_EQ(level.name, "Level 0001");
    const Event& complete = sent()[before + 1];
    EXPECT_EQ(complete.status, Event::Status::Complete);
    EXPECT_EQ(complete.name, "0001");
    EXPECT_EQ(complete.score, 77);
    const Event& time = sent()[before + 2];
    EXPECT_EQ(time.name, "LevelTime:0001");
    ASSERT_TRUE(time.value);
    EXPECT_NEAR(*time.value, Time::time() - retried, 1e-4f);
    // Only the 30 frames after the retry may count; a clock left at the first start would add the
    // 90 before it.
    EXPECT_LT(*time.value, 1.0f) << "measured from the retry, not the first start";
    EXPECT_TRUE(log.Logged("COMPLETE 0001"));
}

TEST_F(AnalyticsTest, EventsCarryTheLevelAtTheMomentTheyAreSent) {
    Data::set(1);
    Data::weapon(3);  // level 9
    Start(content);
    Analytics::Event("Item:Hit:item_3");
    EXPECT_NE(Find(Event::Type::Design, "Item:Hit:item_3:0009"), nullptr);

    // Asked for in level 9, sent at the end of the frame, by when the progress has moved on.
    game().StartCoroutine(Analytics::Ad("Ad:Rewarded:Load"));
    // Moves from level 9 to 10 between the request and the frame's end, so the suffix shows when
    // the level was read.
    game().IncrementLevel();
    EXPECT_EQ(Find(Event::Type::Design, "Ad:Rewarded:Load:0010"), nullptr) << "not before the frame ends";
    Run(1);
    EXPECT_NE(Find(Event::Type::Design, "Ad:Rewarded:Load:0010"), nullptr);
    EXPECT_EQ(Find(Event::Type::Design, "Ad:Rewarded:Load:0009"), nullptr);

    Analytics::Event("Vibro", 0.0f);
    const Event* vibro = Find(Event::Type::Design, "Vibro:0010");
    ASSERT_NE(vibro, nullptr);
    // An empty optional never equals 0.0f, so this also proves that a zero is sent as a value and
    // not dropped as "none".
    EXPECT_EQ(vibro->value, 0.0f);

    test::LogCapture log;
    Analytics::Failed(12);
    // A failure's own event is the last one sent, whereas a completion is followed by its
    // LevelTime.
    EXPECT_EQ(sent().back().status, Event::Status::Fail);
    EXPECT_EQ(sent().back().name, "0010");
    EXPECT_EQ(sent().back().score, 12);
    EXPECT_TRUE(log.Logged("FAIL 0010"));
}

TEST_F(AnalyticsTest, AMissingKeyTurnsOffOnlyItsService) {
    content.services.eventLogKey.clear();
    Start(content);
    Analytics::Completed(40);
    // This loop would also pass on an empty list; the three look-ups after it prove that the other
    // services kept sending.
    for (const Event& event : sent()) EXPECT_NE(event.service, Event::Service::Events) << event.Json();
    EXPECT_NE(Find(Event::Type::Init, Analytics::kCallbackObject), nullptr);
    EXPECT_NE(Find(Event::Type::Progression, "0001"), nullptr);
    EXPECT_NE(Find(Event::Type::Design, "LevelTime:0001"), nullptr);
}

TEST_F(AnalyticsTest, TheKeysNeverReachTheLogOrTheFileAndEveryLineIsJson) {
    test::TempFolder folder;
    const fs::path path = folder.path() / "analytics.jsonl";
    // Installed before `Start` so that the three service starts land in the file too.
    AnalyticsOutput::use(std::make_unique<AnalyticsFile>(path));
    test::LogCapture log;
    Start(content);
    Run(20);
    Analytics::Event("Sound", 1.0f);
    Analytics::Completed(55);
    game().StartCoroutine(Analytics::Ad("Ad:Rewarded:Close"));
    Run(2);  // the next frame's update hands the lines to the file

    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    EXPECT_EQ(lines.size(), 9u) << "three starts, the level start, Sound, Level, complete, LevelTime, the ad";
    std::vector<std::string> services;
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        nlohmann::json parsed;
        ASSERT_NO_THROW(parsed = nlohmann::json::parse(line));
        EXPECT_TRUE(parsed.is_object());
        services.push_back(parsed.at("service"));
    }
    // The two are the service's own start and "Level 0001". Without them the search for keys below
    // would prove nothing, as an unused key cannot leak.
    EXPECT_EQ(std::count(services.begin(), services.end(), "events"), 2) << "the keys switched their services on";
    std::vector<std::string> seen = lines;
    seen.insert(seen.end(), log.lines().begin(), log.lines().end());
    for (const std::string& text : seen) {
        EXPECT_EQ(text.find(kEventLogKey), std::string::npos) << text;
        EXPECT_EQ(text.find(kAttributionKey), std::string::npos) << text;
    }
    // Done while `folder` still exists, since it is destroyed only when the test body ends.
    AnalyticsOutput::use(nullptr);
}

TEST_F(AnalyticsTest, AFileThatCannotBeWrittenIsLoggedOnceAndTheGameGoesOn) {
    test::TempFolder folder;
    // "data" becomes a plain file, so no path below it can be opened. The temporary stream closes
    // at the end of this statement, before the sink is made.
    std::ofstream(folder.path() / "data") << "not a folder";
    AnalyticsOutput::use(std::make_unique<AnalyticsFile>(folder.path() / "data" / "analytics.jsonl"));
    test::LogCapture log;
    Start(content);
    Run(60);
    game().Load();
    Analytics::Completed(10);
    Run(60);
    int failures = 0;
    // Each matching line adds 1, so a message repeated for every event or frame would push the
    // count past one.
    for (const std::string& line : log.lines()) failures += line.find("analytics: cannot write") != std::string::npos;
    EXPECT_EQ(failures, 1);
    // 60 + 60 frames: the failed writes stopped none of them, and the reload neither steps a frame
    // nor restarts the count.
    EXPECT_EQ(Time::frameCount(), 120);
    EXPECT_TRUE(log.Logged("COMPLETE 0001"));
    EXPECT_EQ(player().stage, PlayerStage::Grind);
    EXPECT_EQ(AnalyticsOutput::recent().back().name, "LevelTime:0001") << "the developer's view still sees events";
    AnalyticsOutput::use(nullptr);
}

}  // namespace
}  // namespace ws

/*
 * Checks the path of analytics events from the moment they are sent to the lines of a file. The
 * file tests write events through AnalyticsFile into a temporary folder, let it close so that
 * everything is flushed, and then read the lines back as JSON. They cover the fields of each line,
 * the change to a new file at a size limit, and a target that cannot be written. The last test
 * covers AnalyticsOutput, whose state is shared by the whole process, as is the clock, so both are
 * reset before and after it.
 */
#include "platform/analytics/AnalyticsFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/analytics/AnalyticsOutput.h"
#include "platform/analytics/AnalyticsRecorder.h"
#include "platform/time/Time.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace ws {
namespace {

namespace fs = std::filesystem;
using Event = AnalyticsEvent;

// A file that cannot be opened gives an empty list, so callers check the number of lines before
// they index into it.
std::vector<std::string> Lines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Leaves the service at its default, which the expected lines show as "game". Without a value the
// field is left out of the line entirely, which differs from a value of null.
Event Design(std::string name, std::optional<float> value = {}) {
    Event event;
    event.type = Event::Type::Design;
    event.name = std::move(name);
    event.value = value;
    return event;
}

// The score is optional in the same way: a start carries none, and a negative one is written as it
// is.
Event Progression(Event::Status status, std::string name, std::optional<int> score = {}) {
    Event event;
    event.type = Event::Type::Progression;
    event.status = status;
    event.name = std::move(name);
    event.score = score;
    return event;
}

// An empty name means that the line has no name field at all.
Event Init(Event::Service service, std::string name = {}) {
    Event event;
    event.service = service;
    event.type = Event::Type::Init;
    event.name = std::move(name);
    return event;
}

// Each event, written, reads back as one JSON object holding exactly the fields that apply.
TEST(AnalyticsFile, EveryLineIsAJsonObjectOfTheFieldsThatApply) {
    struct Case {
        Event event;
        nlohmann::json expected;  // t and frame aside
    };
    Event levelEvent;
    levelEvent.service = Event::Service::Events;
    levelEvent.type = Event::Type::Event;
    levelEvent.name = "Level 0007";
    // The odd names and numbers must still give one valid line each. Line breaks and control bytes
    // have to be escaped, or a single event would spread over several lines. Bytes that are not
    // valid UTF-8 become one replacement character each, so the cut sequence of two bytes at the
    // end of a name gives two. JSON has no notation for NaN or infinity, so these are written as
    // null. The value 41.25 is exact as a float and compares equal after the round trip.
    const std::vector<Case> cases = {
        {Progression(Event::Status::Start, "0007"),
         {{"service", "game"}, {"type", "progression"}, {"status", "start"}, {"name", "0007"}}},
        {Progression(Event::Status::Complete, "0012", 83),
         {{"service", "game"}, {"type", "progression"}, {"status", "complete"}, {"name", "0012"}, {"score", 83}}},
        {Progression(Event::Status::Fail, "12345", -4),
         {{"service", "game"}, {"type", "progression"}, {"status", "fail"}, {"name", "12345"}, {"score", -4}}},
        {Design("Item:Hit:item_3:0012"), {{"service", "game"}, {"type", "design"}, {"name", "Item:Hit:item_3:0012"}}},
        {Design("LevelTime:0001", 41.25f),
         {{"service", "game"}, {"type", "design"}, {"name", "LevelTime:0001"}, {"value", 41.25}}},
        // Names a later sender might pass on unchecked: quotes, backslashes, line breaks, control bytes, non-ASCII.
        {Design("Ad:\"Rewarded\"\\Error\nNet\t\x01\x7f Zoë"),
         {{"service", "game"}, {"type", "design"}, {"name", "Ad:\"Rewarded\"\\Error\nNet\t\x01\x7f Zoë"}}},
        {Design("Cut\xff\xc3 short \xe2\x82"), {{"service", "game"}, {"type", "design"}, {"name", "Cut\ufffd\ufffd short \ufffd\ufffd"}}},
        {Design("Odd", std::numeric_limits<float>::quiet_NaN()),
         {{"service", "game"}, {"type", "design"}, {"name", "Odd"}, {"value", nullptr}}},
        {Design("Huge", std::numeric_limits<float>::infinity()),
         {{"service", "game"}, {"type", "design"}, {"name", "Huge"}, {"value", nullptr}}},
        {levelEvent, {{"service", "events"}, {"type", "event"}, {"name", "Level 0007"}}},
        {Init(Event::Service::Game), {{"service", "game"}, {"type", "init"}}},
        {Init(Event::Service::Attribution, "Analytics"), {{"service", "attribution"}, {"type", "init"}, {"name", "Analytics"}}},
    };
    test::TempFolder folder;
    const fs::path path = folder.path() / "analytics.jsonl";
    {
        AnalyticsFile file(path);
        for (size_t i = 0; i < cases.size(); ++i) {
            Event event = cases[i].event;
            // Every event gets its own time and frame: the one with index 3 has t = 4.5 and frame
            // = 270. A line that carried its neighbour's stamp would be noticed.
            event.t = 1.5f * static_cast<float>(i);
            event.frame = static_cast<int>(i) * 90;
            file.Write(event);
        }
    }  // closing flushes

    const std::vector<std::string> lines = Lines(path);
    // Fatal, because the loop below uses the same index for lines and cases. It also catches a
    // name whose line break split an event in two.
    ASSERT_EQ(lines.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        nlohmann::json parsed;
        ASSERT_NO_THROW(parsed = nlohmann::json::parse(lines[i]));
        ASSERT_TRUE(parsed.is_object());
        EXPECT_FLOAT_EQ(parsed.at("t").get<float>(), 1.5f * static_cast<float>(i));
        EXPECT_EQ(parsed.at("frame"), static_cast<int>(i) * 90);
        // With the two stamps removed, the whole objects are compared, so an extra field fails the
        // test as surely as a missing one.
        parsed.erase("t");
        parsed.erase("frame");
        EXPECT_EQ(parsed, cases[i].expected);
    }
}

TEST(AnalyticsFile, RotatesAtTheLimitKeepingOnePreviousFile) {
    test::TempFolder folder;
    const fs::path path = folder.path() / "analytics.jsonl";
    // Small enough that 40 events fill the file several times over.
    constexpr std::uintmax_t kLimit = 600;
    // Left by an earlier run, already at the limit: moved aside before anything is added.
    std::ofstream(path) << std::string(kLimit, 'x') << '\n';
    constexpr int kEvents = 40;
    {
        AnalyticsFile file(path, kLimit);
        for (int i = 0; i < kEvents; ++i) {
            file.Write(Design("Count:" + std::to_string(i)));
            // Flushing after every third event only, so the limit is met with events both already
            // flushed and still waiting.
            if (i % 3 == 0) file.Flush();
        }
    }
    const fs::path previous = folder.path() / "analytics.jsonl.1";
    EXPECT_LE(fs::file_size(path), kLimit);
    // The file left by the earlier run holds 600 letters and a line break, at least 601 bytes, so
    // it would fail this check if it were still the previous file.
    EXPECT_LE(fs::file_size(previous), kLimit);
    EXPECT_FALSE(fs::exists(folder.path() / "analytics.jsonl.2"));
    // The two files hold the latest events, in order, none lost at the seam.
    std::vector<std::string> lines = Lines(previous);
    const std::vector<std::string> current = Lines(path);
    lines.insert(lines.end(), current.begin(), current.end());
    ASSERT_GT(current.size(), 0u);
    ASSERT_LT(lines.size(), static_cast<size_t>(kEvents));  // rotated more than once: the oldest are gone
    // The survivors must be an unbroken run up to the last event. If 15 lines remain, the first
    // has to be Count:25 and the last Count:39.
    const int first = kEvents - static_cast<int>(lines.size());
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(nlohmann::json::parse(lines[i]).at("name"), "Count:" + std::to_string(first + static_cast<int>(i)));
}

// Covers a target that cannot be opened, because its parent is a file and not a folder, and where
// the system has /dev/full, one that opens but refuses the data.
TEST(AnalyticsFile, AFailedWriteIsLoggedOnceAndLaterEventsAreDropped) {
    test::TempFolder folder;
    std::ofstream(folder.path() / "data") << "a file where the data folder should be";
    std::vector<fs::path> targets = {folder.path() / "data" / "analytics.jsonl"};
    if (fs::exists("/dev/full")) targets.emplace_back("/dev/full");  // opens, then every write finds the disk full
    for (const fs::path& target : targets) {
        SCOPED_TRACE(target);
        test::LogCapture log;
        {
            AnalyticsFile file(target);
            for (int i = 0; i < 5; ++i) {
                file.Write(Design("Sound:0001", 1.0f));
                // Pushes each event out at once. Otherwise a small buffered write could seem to
                // succeed and the failure would appear only at closing.
                file.Flush();
            }
            EXPECT_TRUE(file.failed());
        }
        // Counted after the file object is gone, so a second message from its closing would be
        // caught as well. Five failed events may leave one line only.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find(target.string()), std::string::npos);
    }
}

TEST(AnalyticsOutput, StampsTimeAndFrameAndKeepsTheLatestFifty) {
    AnalyticsOutput::Reset();
    Time::Reset();
    for (int i = 0; i < 60; ++i) {
        // The clock moves before each event is sent, so the first event belongs to frame 1 and the
        // last to frame 60, at about 1.2 seconds.
        Time::Advance(0.02f);
        AnalyticsOutput::Send(Design("Count:" + std::to_string(i)));
    }
    // The cast is unchecked and relies on the sink being an AnalyticsRecorder after Reset, so
    // Reset has to come first and no other sink may be set in between.
    const auto& recorded = static_cast<AnalyticsRecorder&>(AnalyticsOutput::sink()).events();
    ASSERT_EQ(recorded.size(), 60u);
    EXPECT_EQ(recorded.back().frame, 60);
    EXPECT_NEAR(recorded.back().t, Time::time(), 1e-6f);
    const auto& recent = AnalyticsOutput::recent();
    // The sink holds all 60 events, but the recent list drops its oldest beyond 50, so it begins
    // at 60 - 50 = Count:10. The count of sent events is not cut.
    ASSERT_EQ(recent.size(), AnalyticsOutput::kRecent);
    EXPECT_EQ(recent.front().name, "Count:10");
    EXPECT_EQ(recent.back().name, "Count:59");
    EXPECT_EQ(AnalyticsOutput::sentCount(), 60u);
    // Puts the shared output and clock back, so that tests run later in the same process do not
    // see these events or this time.
    AnalyticsOutput::Reset();
    Time::Reset();
}

}  // namespace
}  // namespace ws

/*
 * Checks how ad settings are read from KEY=VALUE text, from JSON and from a file, and how they are
 * written back as text. Both parsers return whether they succeeded and put the reason for a
 * refusal in the error string. Reading a file has no such result: it gives back settings in every
 * case tested and logs a problem instead. The text form has a fixed key order, which lets the
 * tests compare whole settings as one string.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>

#include "platform/ads/TestAdSettings.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace ws::test {
namespace {

// The other expectations build on these values: any key that an input does not name must show up
// in the result with its default.
TEST(TestAdSettings, DefaultsMakeAPleasantGame) {
    const TestAdSettings settings;
    EXPECT_EQ(settings.ToString(), "fill=0.9,load=1.5,length=5,showFail=0,throw=0,late=0,lateDelay=0.3");
}

// Keys may come in any order but are case-sensitive, and a repeated key takes its last value, so
// "fill=1,fill=0" ends at 0. A number may start with its point, as in ".5", but an exponent is
// refused even when its value is the only thing out of range. A trailing comma counts as an empty
// entry.
TEST(TestAdSettings, KeyValueTextSetsWhatItNamesOrIsRefusedWithOneReason) {
    const struct {
        const char* text;
        const char* result;  // the settings after, or the error
    } cases[] = {
        {"fill=0.25", "fill=0.25,load=1.5,length=5,showFail=0,throw=0,late=0,lateDelay=0.3"},
        {"throw=1,showFail=.5,late=1,lateDelay=0.5,load=0,length=12",
         "fill=0.9,load=0,length=12,showFail=0.5,throw=1,late=1,lateDelay=0.5"},
        {"fill=1,fill=0", "fill=0,load=1.5,length=5,showFail=0,throw=0,late=0,lateDelay=0.3"},
        {"fil=1", "unknown key 'fil' (the keys are fill, load, length, showFail, throw, late, lateDelay)"},
        {"Fill=1", "unknown key 'Fill' (the keys are fill, load, length, showFail, throw, late, lateDelay)"},
        {"fill=abc", "fill needs a share from 0 to 1, got 'abc'"},
        {"fill=1.5", "fill needs a share from 0 to 1, got '1.5'"},
        {"load=-1", "load needs seconds from 0 to 60, got '-1'"},
        {"length=0.5", "length needs seconds from 1 to 120, got '0.5'"},
        {"lateDelay=1e1", "lateDelay needs seconds from 0 to 5, got '1e1'"},
        {"fill=", "fill needs a share from 0 to 1, got ''"},
        {"fill=0.5,", "'' is not KEY=VALUE (the keys are fill, load, length, showFail, throw, late, lateDelay)"},
        {"fill", "'fill' is not KEY=VALUE (the keys are fill, load, length, showFail, throw, late, lateDelay)"},
        {"", "needs KEY=VALUE,... with the keys fill, load, length, showFail, throw, late, lateDelay"},
    };
    for (const auto& c : cases) {
        TestAdSettings settings;
        std::string error;
        const bool applied = settings.Apply(c.text, error);
        // One column serves both outcomes, as an error text can never equal a settings text.
        EXPECT_EQ(applied ? settings.ToString() : error, c.result) << "'" << c.text << "'";
        // A refused text changes nothing, not even the keys before the bad one.
        if (!applied) {
            // In "fill=0.5," the first entry is valid and only the empty one after the comma is
            // not, yet fill must remain 0.9.
            EXPECT_EQ(settings, TestAdSettings());
        }
    }
}

TEST(TestAdSettings, ItsTextReadsBackToTheSameSettings) {
    TestAdSettings settings;
    std::string error;
    // All seven values differ from their defaults, so a key missing from the text would show up in
    // the copy. Text rounded to two decimals would also be caught, turning 0.125 into 0.13 or
    // 0.12.
    ASSERT_TRUE(settings.Apply("fill=0.125,load=2.75,length=7,showFail=0.5,throw=0.25,late=1,lateDelay=0.45", error));
    TestAdSettings again;
    ASSERT_TRUE(again.Apply(settings.ToString(), error)) << error;
    EXPECT_EQ(again, settings);
}

// An empty object is valid and changes nothing, while empty text is not JSON at all. Refused
// values are quoted as JSON writes them, so a string keeps its quotes, and true is not taken for
// 1.
TEST(TestAdSettings, JsonObjectsSetTheirKeysAndAnythingElseIsNamed) {
    const struct {
        const char* json;
        const char* result;
    } cases[] = {
        {R"({"fill": 0.5, "throw": 1})", "fill=0.5,load=1.5,length=5,showFail=0,throw=1,late=0,lateDelay=0.3"},
        {"{}", "fill=0.9,load=1.5,length=5,showFail=0,throw=0,late=0,lateDelay=0.3"},
        {R"({"fill": 0.5, "filll": 1})",
         "unknown key 'filll' (the keys are fill, load, length, showFail, throw, late, lateDelay)"},
        {R"({"load": "fast"})", "load needs seconds from 0 to 60, got \"fast\""},
        {R"({"late": true})", "late needs a share from 0 to 1, got true"},
        {R"({"length": 500})", "length needs seconds from 1 to 120, got 500"},
        {R"([0.5])", "is not a JSON object of KEY: number"},
        {R"({"fill": 0.5)", "is not valid JSON"},
        {"", "is not valid JSON"},
    };
    for (const auto& c : cases) {
        TestAdSettings settings;
        std::string error;
        const bool applied = settings.ApplyJson(c.json, error);
        EXPECT_EQ(applied ? settings.ToString() : error, c.result) << c.json;
    }
}

TEST(TestAdSettings, AFileThatCannotBeUsedGivesTheDefaultsWithOneLineNamingIt) {
    TempFolder folder;
    const auto file = folder.path() / TestAdSettings::kFileName;
    {
        // Each capture lives in its own scope, so the line counts cover one read only.
        LogCapture log;
        EXPECT_EQ(TestAdSettings::FromFile(file), TestAdSettings());
        EXPECT_TRUE(log.lines().empty()) << "a missing file is the usual case";
    }
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // FromFile reads it.
    std::ofstream(file) << R"({"fill": 0.25, "length": 8})";
    EXPECT_EQ(TestAdSettings::FromFile(file).ToString(),
              "fill=0.25,load=1.5,length=8,showFail=0,throw=0,late=0,lateDelay=0.3");

    // The fixed seed makes the junk the same 4096 bytes on every run, so a failure can be
    // repeated.
    std::mt19937 noise(5);
    std::string junk(4096, '\0');
    for (char& c : junk) c = static_cast<char>(noise());
    // The first text is sound JSON with a length above the limit of 120. Its valid fill of 0.25
    // must be dropped too, because the result has to equal the defaults.
    for (const std::string& broken : {std::string(R"({"fill": 0.25, "length": 800})"), junk}) {
        // Binary mode keeps the junk bytes unchanged on every platform, and truncating removes
        // what the previous round wrote.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << broken;
        LogCapture log;
        EXPECT_EQ(TestAdSettings::FromFile(file), TestAdSettings());
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find(file.string()), std::string::npos) << log.lines()[0];
        EXPECT_NE(log.lines()[0].find("defaults"), std::string::npos) << log.lines()[0];
    }
    LogCapture log;
    // A path that exists but is a folder also gives the defaults, with its own message.
    EXPECT_EQ(TestAdSettings::FromFile(folder.path()), TestAdSettings());
    EXPECT_TRUE(log.Logged("is not a file"));
}

}  // namespace
}  // namespace ws::test

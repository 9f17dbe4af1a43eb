/*
 * Feeds the reader of service keys good, missing and broken files, and checks which keys survive,
 * what is logged and that no key value reaches the log. A table drives one loop: a row's text goes
 * into a fresh folder, log capture starts, the file is read, and each key is compared with its
 * full value or with an empty string. A second test loads the default content folder and checks
 * the form of its keys.
 */
#include "content/ServicesReader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "content/ContentLoader.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace ws {
namespace {

// The length matters: 20 characters here and 22 in the next, as the reader's messages ask, so a
// row can spoil a key by dropping one character.
constexpr const char* kEvents = "WS7TESTKEY0EVENTS123";
constexpr const char* kAttribution = "wsTestAttribution0Key1";
constexpr const char* kRewarded = "ws-test-ad-1234567890123456/9876543210";

// Every way services.json can go wrong leaves the start going, names the keys it lost, and
// never writes a value into the log.
TEST(ServicesReader, KeepsGoodKeysAndNamesTheLostOnesWithoutTheirValues) {
    // The three flags say which keys must survive, and logged holds parts of messages, not whole
    // lines.
    struct Case {
        const char* what;
        std::string text;  // empty: no file
        bool events, attribution, rewarded;
        std::vector<std::string> logged;
    };
    const std::string good = std::string("{\"eventLogKey\": \"") + kEvents + "\", \"attributionKey\": \"" +
                             kAttribution + "\", \"RewardedId\": \"" + kRewarded + "\"}";
    // In the wrong forms row the event key loses its first character and has 19, the attribution
    // key is given the 20 characters of the event key, and the rewarded id is a number instead of
    // text.
    const std::vector<Case> cases = {
        {"all three", good, true, true, true, {}},
        {"no file", "", false, false, false, {"services.json: the file is missing", "eventLogKey", "RewardedId"}},
        // The parser quotes what it last read: here, an unclosed key.
        {"broken JSON inside a key", std::string("{\"attributionKey\": \"") + kAttribution + "\", \"eventLogKey\": \"" + kEvents,
         false, false, false, {"not valid JSON", "attributionKey"}},
        {"a list", "[]", false, false, false, {"must be an object"}},
        {"one missing",
         std::string("{\"eventLogKey\": \"") + kEvents + "\", \"RewardedId\": \"" + kRewarded + "\"}", true, false, true,
         {"\"attributionKey\" is missing; the attribution service is off"}},
        {"wrong forms",
         std::string("{\"eventLogKey\": \"") + std::string(kEvents).substr(1) + "\", \"attributionKey\": \"" + kEvents +
             "\", \"RewardedId\": 12}",
         false, false, false,
         {"\"eventLogKey\" must be 20 upper-case letters and digits", "\"attributionKey\" must be 22",
          "\"RewardedId\" must be"}},
        {"a typo beside good keys",
         std::string("{\"eventLogKey\": \"") + kEvents + "\", \"attributionKey\": \"" + kAttribution +
             "\", \"RewardedID\": \"" + kRewarded + "\"}",
         true, true, false, {"\"RewardedID\" is not a service key; did you mean \"RewardedId\"?", "\"RewardedId\" is missing"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder each time round, so the row without a file can't find the one written
        // before it.
        test::TempFolder folder;
        const auto path = folder.path() / ServicesReader::kFile;
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // Read opens the file.
        if (!c.text.empty()) std::ofstream(path) << c.text;
        test::LogCapture log;
        const ServiceKeys keys = ServicesReader::Read(path);
        EXPECT_EQ(keys.eventLogKey, c.events ? kEvents : "");
        EXPECT_EQ(keys.attributionKey, c.attribution ? kAttribution : "");
        EXPECT_EQ(keys.rewardedId, c.rewarded ? kRewarded : "");
        for (const std::string& part : c.logged) EXPECT_TRUE(log.Logged(part)) << part;
        // A row that expects no message demands silence, so a needless warning about a good file
        // fails too.
        if (c.logged.empty()) {
            EXPECT_TRUE(log.lines().empty());
        }
        for (const std::string& line : log.lines()) {
            // The last entry is the shortened key of the wrong forms row; a search for the full
            // key would miss it in a line.
            for (const std::string& secret : {std::string(kEvents), std::string(kAttribution), std::string(kRewarded),
                                              std::string(kEvents).substr(1)})
                EXPECT_EQ(line.find(secret), std::string::npos) << line;
        }
    }
}

TEST(ServicesReader, TheShippedKeysAreAllThere) {
    // Capture has to begin before the load, or a complaint about the file would go unseen by the
    // last check.
    test::LogCapture log;
    const GameContent content = ContentLoader::Load(ContentLoader::DefaultFolder());
    EXPECT_TRUE(ServiceKeys::IsEventLogKey(content.services.eventLogKey));
    EXPECT_TRUE(ServiceKeys::IsAttributionKey(content.services.attributionKey));
    EXPECT_TRUE(ServiceKeys::IsRewardedId(content.services.rewardedId));
    EXPECT_FALSE(log.Logged("services.json"));
}

}  // namespace
}  // namespace ws

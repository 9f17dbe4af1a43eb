/*
 * Runs one table of sample strings through the three format checks for service keys. Rejected
 * samples mostly stay close to an accepted one, changing the length, letter case or a single
 * character, so a failure points at the rule that broke.
 */
#include "core/ServiceKeys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ws {
namespace {

TEST(ServiceKeys, EachKeyHasItsForm) {
    struct Case {
        bool (*valid)(std::string_view);
        // Owns its text, so the view handed to the check stays valid during the call.
        std::string key;
        bool expected;
    };
    // Accepted forms are 20, 22 and 38 characters long. The sample with the slash one place early
    // has 15 digits before it and 11 after, which keeps the total at 38, so a length check alone
    // would let it through.
    const std::vector<Case> cases = {
        {&ServiceKeys::IsEventLogKey, "WS7TESTKEY0EVENTS123", true},
        {&ServiceKeys::IsEventLogKey, "WS7TESTKEY0EVENTS12", false},    // 19
        {&ServiceKeys::IsEventLogKey, "WS7TESTKEY0EVENTS1234", false},  // 21
        {&ServiceKeys::IsEventLogKey, "WS7TESTKEY0EVENTs123", false},   // lower case
        {&ServiceKeys::IsEventLogKey, "WS7TESTKEY0EVENTS-23", false},
        {&ServiceKeys::IsEventLogKey, "", false},
        {&ServiceKeys::IsAttributionKey, "wsTestAttribution0Key1", true},
        {&ServiceKeys::IsAttributionKey, "WSTESTATTRIBUTION0KEY1", true},
        {&ServiceKeys::IsAttributionKey, "wsTestAttribution0Key", false},    // 21
        {&ServiceKeys::IsAttributionKey, "wsTestAttribution0Key12", false},  // 23
        {&ServiceKeys::IsAttributionKey, "wsTestAttribution_Key1", false},
        {&ServiceKeys::IsAttributionKey, "wsTestAttributïon0Key", false},  // 22 bytes, one of them not ASCII
        {&ServiceKeys::IsRewardedId, "ws-test-ad-1234567890123456/9876543210", true},
        {&ServiceKeys::IsRewardedId, "ws-Test-ad-1234567890123456/9876543210", false},  // upper case in the prefix
        {&ServiceKeys::IsRewardedId, "ws-test-ad-123456789012345/98765432100", false},  // "/" one early
        {&ServiceKeys::IsRewardedId, "ws-test-ad-1234567890123456-9876543210", false},
        {&ServiceKeys::IsRewardedId, "ws-test-ad-1234567890123456/987654321", false},  // 37
        {&ServiceKeys::IsRewardedId, "ws-test-ad-12345678901234x6/9876543210", false},
        {&ServiceKeys::IsRewardedId, "ws-test-ad-1234567890123456/98765432109", false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.valid(c.key), c.expected) << c.key;
}

}  // namespace
}  // namespace ws

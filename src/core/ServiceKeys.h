#pragma once

#include <string>
#include <string_view>

namespace ws {

/// The outside services' keys: settings read from content/services.json, never written in code
/// and never logged. An empty key leaves its service off.
struct ServiceKeys {
    /// The second analytics service's API key.
    std::string eventLogKey;
    /// The attribution service's developer key.
    std::string attributionKey;
    /// The rewarded ad unit's identifier.
    std::string rewardedId;

    /// 20 upper-case letters and digits.
    static bool IsEventLogKey(std::string_view key);
    /// 22 letters of either case and digits.
    static bool IsAttributionKey(std::string_view key);
    /// 38 characters: an 11-character prefix of lower-case letters and hyphens, 16 digits, "/", 10 digits.
    static bool IsRewardedId(std::string_view id);
};

}  // namespace ws

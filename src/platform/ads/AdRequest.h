#pragma once

#include <map>
#include <string>
#include <vector>

namespace ws {

/// What a load asks the network for. The game sends the default one: no targeting, no extras.
struct AdRequest {
    /// Words about the content around the ad, for targeting.
    std::vector<std::string> keywords;
    /// Network-specific parameters, by name.
    std::map<std::string, std::string> extras;

    /// A request with no targeting and no extras.
    static AdRequest Default() { return {}; }
};

}  // namespace ws

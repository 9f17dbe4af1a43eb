#pragma once

#include <string>

namespace ws {

/// What a rewarded ad's unit grants, as the network configures it.
struct AdReward {
    std::string type = "Reward";
    int amount = 1;
};

}  // namespace ws

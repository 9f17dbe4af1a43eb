#pragma once

#include <string_view>

namespace ws {

/// Where the player is in a level; the numbers are part of the game's design.
enum class PlayerStage : int {
    Grind = 0,
    Sharpen = 1,
    Cut = 2,
    Win = 3,
    Gift = 4,
    Set = 5,
    Upgrade = 6,
    BonusChest = 7,
};

/// "Grind", "Sharpen", ...: the name logged at each level start.
std::string_view ToString(PlayerStage stage);

}  // namespace ws

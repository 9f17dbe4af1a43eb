/*
 * Maps each stage to its enumerator's name, in a switch without a default so that compilers can
 * warn when a new stage is not handled.
 */
#include "core/PlayerStage.h"

namespace ws {

std::string_view ToString(PlayerStage stage) {
    switch (stage) {
        case PlayerStage::Grind: return "Grind";
        case PlayerStage::Sharpen: return "Sharpen";
        case PlayerStage::Cut: return "Cut";
        case PlayerStage::Win: return "Win";
        case PlayerStage::Gift: return "Gift";
        case PlayerStage::Set: return "Set";
        case PlayerStage::Upgrade: return "Upgrade";
        case PlayerStage::BonusChest: return "BonusChest";
    }
    // Reached when a number outside 0 to 7 has been cast to the enum.
    return "Unknown";
}

}  // namespace ws

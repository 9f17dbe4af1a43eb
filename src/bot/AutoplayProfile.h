#pragma once

namespace ws {

/// How the bot plays: exactly, with a new player's erring hand, or as a player with no technique
/// at all, who pushes the blade up a little at a time and sweeps it from end to end.
enum class AutoplayProfile { Exact, Novice, Sweeper };

}  // namespace ws

#pragma once

#include <vector>

namespace ws {

/// What the interface's root takes from content/hud.json.
struct HudDesign {
    /// The level numbers on which the rate prompt is offered, in the file's order; empty offers it never.
    std::vector<int> rateLevels;
};

}  // namespace ws

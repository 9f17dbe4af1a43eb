#pragma once

#include <string>
#include <vector>

#include "content/looks/BackgroundLook.h"
#include "content/weapons/WeaponDesign.h"

namespace ws {

/// One weapon set as content/sets.json describes it: what the scene builder makes a `Set` of.
struct SetDesign {
    /// Shown by the sets screen.
    std::string title;
    BackgroundLook background;
    /// In play order; never empty once loaded.
    std::vector<WeaponDesign> weapons;
};

}  // namespace ws

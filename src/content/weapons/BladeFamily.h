#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "content/weapons/BladeOutline.h"

namespace ws {

struct WeaponDesign;

/// The blade shapes the generator knows, each drawn from a design's length, width, curve and
/// seed: knives, swords, axes and the shuriken. The double axe always has its two heads, the
/// shuriken 3 or 4 points as the design asks; a dagger's, a broadsword's or a spear's further
/// layers stand around the weapon's axis (a cross of blades, or a star of fins); the rest have one.
class BladeFamily {
public:
    /// Every family name, in the order a player would meet them.
    static const std::vector<std::string>& names();
    static bool Has(std::string_view family);
    /// The family's outline for `design`; an unknown family is logged and drawn as the first one.
    static BladeOutline Outline(const WeaponDesign& design);
};

}  // namespace ws

#pragma once

#include <string>

namespace ws {

/// What a weapon's handle is to fit: its kind from the blade family, its style from the design,
/// and the measures of the blade it holds, all in the weapon's frame (y along the weapon).
struct HandleFit {
    enum class Kind {
        Slab,    // a kitchen handle: two scales either side of a tang, a bolster at the blade
        Sword,   // a cross guard, a turned grip, a pommel
        Katana,  // a round guard, a long wrapped grip, an end cap
        Grip,    // a turned grip with a ferrule at the blade and a flared end, no guard
        Axe,     // a haft through the head's eye, a knob at its foot
        Spear,   // a long shaft with a socket collar
        Star,    // the ring at a shuriken's centre
    };

    Kind kind = Kind::Sword;
    /// "round", "wrapped", "octagon", "ring" or "none"; slab handles and the star take no style.
    std::string style = "round";
    /// How far the grip (or haft) reaches below y = 0.
    float gripLength = 0.4f;
    /// The blade's base across x: the guard or bolster covers it.
    float baseLeft = -0.1f;
    float baseRight = 0.1f;
    /// Half the thickness the guard has to hold (the whole layer stack for several layers).
    float thickness = 0.01f;
    /// Axes: the head's span up the haft; the haft ends a little above `headTop`.
    float headBottom = 0.0f;
    float headTop = 0.0f;
    /// The star: the ring's outer radius.
    float ringRadius = 0.12f;
    /// How many layers of the blade stand around the weapon's axis: more than one needs a round guard.
    int around = 1;
};

}  // namespace ws

#pragma once

#include "platform/math/Vec3.h"

namespace ws {

/// What a grinding sample or a wheel's pass did to a blade, for the caller to act on.
struct GrindOutcome {
    /// Width removed: at the sample's point (0 for the breaking one), or the mean per line
    /// segment of a wheel's pass up to the break.
    float removed = 0.0f;
    /// The blade was ground in two; grinding stops there.
    bool broke = false;
    /// Where it broke, in world space: the left edge's vertex at that point.
    Vec3 breakPoint;
};

}  // namespace ws

#pragma once

#include "platform/math/Vec3.h"

namespace ws {

/// One point where two colliders touch, in world space.
struct ContactPoint {
    Vec3 point;
    /// Points from the other collider towards the one receiving the contact.
    Vec3 normal;
    /// Negative when the colliders overlap.
    float separation = 0.0f;
};

}  // namespace ws

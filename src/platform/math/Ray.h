#pragma once

#include "platform/math/Vec3.h"

namespace ws {

/// A half-line from `origin` along a unit `direction`.
struct Ray {
    Vec3 origin;
    Vec3 direction = Vec3::forward();

    Ray() = default;
    /// Normalises `direction` (a zero direction stays zero).
    Ray(Vec3 origin, Vec3 direction) : origin(origin), direction(direction.normalized()) {}

    /// The point `distance` units along the ray.
    constexpr Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace ws

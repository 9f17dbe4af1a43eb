#pragma once

#include "platform/math/Ray.h"
#include "platform/math/Vec3.h"

namespace ws {

/// The points p with Dot(normal, p) + distance = 0; `normal` is unit length.
struct Plane {
    Vec3 normal = Vec3::up();
    float distance = 0;

    constexpr Plane() = default;
    /// Through `point`, facing `normal` (normalised here).
    Plane(Vec3 normal, Vec3 point);
    /// Facing `normal` (normalised here), `distance` as in the equation above.
    Plane(Vec3 normal, float distance);
    /// Through three points that wind clockwise when seen from the side the normal points to.
    Plane(Vec3 a, Vec3 b, Vec3 c);

    /// Signed: positive on the side the normal points to.
    constexpr float GetDistanceToPoint(Vec3 point) const { return Vec3::Dot(normal, point) + distance; }
    /// True on the side the normal points to.
    constexpr bool GetSide(Vec3 point) const { return GetDistanceToPoint(point) > 0.0f; }
    constexpr bool SameSide(Vec3 a, Vec3 b) const { return GetSide(a) == GetSide(b); }
    constexpr Vec3 ClosestPointOnPlane(Vec3 point) const { return point - normal * GetDistanceToPoint(point); }
    /// True when the ray hits the plane ahead of its origin; `enter` is the distance along the
    /// ray (negative when the plane lies behind, 0 when the ray runs parallel).
    bool Raycast(const Ray& ray, float& enter) const;
    /// Faces the other way; the points stay the same.
    constexpr void Flip() {
        normal = -normal;
        distance = -distance;
    }
    constexpr Plane flipped() const {
        Plane p = *this;
        p.Flip();
        return p;
    }
};

}  // namespace ws

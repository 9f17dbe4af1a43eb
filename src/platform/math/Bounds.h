#pragma once

#include "platform/math/Ray.h"
#include "platform/math/Vec3.h"

namespace ws {

/// An axis-aligned box given by its centre and its full size. Faces count as inside.
struct Bounds {
    Vec3 center;
    Vec3 size;

    constexpr Bounds() = default;
    constexpr Bounds(Vec3 center, Vec3 size) : center(center), size(size) {}

    /// Half the size.
    constexpr Vec3 extents() const { return size * 0.5f; }
    constexpr void extents(Vec3 value) { size = value * 2.0f; }
    constexpr Vec3 min() const { return center - extents(); }
    constexpr Vec3 max() const { return center + extents(); }
    void SetMinMax(Vec3 min, Vec3 max) {
        size = max - min;
        center = min + size * 0.5f;
    }

    /// Grows to take in the point.
    void Encapsulate(Vec3 point);
    /// Grows to take in the other box.
    void Encapsulate(const Bounds& other);
    /// Adds `amount` to the size on every axis (half of it on each side).
    void Expand(float amount) { size += Vec3{amount, amount, amount}; }
    void Expand(Vec3 amount) { size += amount; }

    bool Contains(Vec3 point) const;
    /// True when the boxes overlap or touch.
    bool Intersects(const Bounds& other) const;
    /// Distance along the ray to where it enters the box, 0 when it starts inside.
    bool IntersectRay(const Ray& ray, float& distance) const;
    /// The point of the box nearest to `point` (the point itself when inside).
    Vec3 ClosestPoint(Vec3 point) const;
    /// Squared distance from the box to `point`, 0 inside.
    float SqrDistance(Vec3 point) const;

    friend constexpr bool operator==(const Bounds& a, const Bounds& b) { return a.center == b.center && a.size == b.size; }
    friend constexpr bool operator!=(const Bounds& a, const Bounds& b) { return !(a == b); }
};

}  // namespace ws

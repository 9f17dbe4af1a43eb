/*
 * Answers box queries through the two corners, which are derived from centre and size on each
 * call. Growing goes the other way: the new corners pass through SetMinMax, which restores centre
 * and size. The distance query rests on the closest point.
 */
#include "platform/math/Bounds.h"

#include <algorithm>
#include <cmath>

namespace ws {

void Bounds::Encapsulate(Vec3 point) { SetMinMax(Vec3::Min(min(), point), Vec3::Max(max(), point)); }

void Bounds::Encapsulate(const Bounds& other) {
    SetMinMax(Vec3::Min(min(), other.min()), Vec3::Max(max(), other.max()));
}

bool Bounds::Contains(Vec3 p) const {
    const Vec3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& other) const {
    const Vec3 lo = min(), hi = max(), otherLo = other.min(), otherHi = other.max();
    return lo.x <= otherHi.x && hi.x >= otherLo.x && lo.y <= otherHi.y && hi.y >= otherLo.y &&
           lo.z <= otherHi.z && hi.z >= otherLo.z;
}

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
    // Slabs: the ray is inside the box between the latest entry and the earliest exit.
    const Vec3 lo = min(), hi = max();
    float enter = -Mathf::kInfinity;
    float exit = Mathf::kInfinity;
    for (int axis = 0; axis < 3; ++axis) {
        const float origin = ray.origin[axis];
        const float direction = ray.direction[axis];
        // A ray parallel to these faces either misses or sets no limit here; dividing could give 0
        // / 0.
        if (direction == 0.0f) {
            if (origin < lo[axis] || origin > hi[axis]) return false;
            continue;
        }
        float t0 = (lo[axis] - origin) / direction;
        float t1 = (hi[axis] - origin) / direction;
        // A negative direction meets the high face first.
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        exit = std::min(exit, t1);
        if (enter > exit) return false;
    }
    if (exit < 0.0f) return false;
    // In multiples of the direction's length. For a box from 2 to 4 along the ray, origin 0 gives
    // 2; origin 3 gives enter -1, so 0.
    distance = std::max(enter, 0.0f);
    return true;
}

Vec3 Bounds::ClosestPoint(Vec3 p) const {
    const Vec3 lo = min(), hi = max();
    // std::clamp requires lo <= hi, so no size may be negative.
    return {std::clamp(p.x, lo.x, hi.x), std::clamp(p.y, lo.y, hi.y), std::clamp(p.z, lo.z, hi.z)};
}

float Bounds::SqrDistance(Vec3 p) const { return (ClosestPoint(p) - p).sqrMagnitude(); }

}  // namespace ws

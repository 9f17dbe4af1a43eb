/*
 * Computes 3D vector steps, angles, projections and interpolations by value. Angles come from
 * atan2 of the cross product's length and the dot product, a form SlerpUnclamped repeats in
 * radians. It falls back to straight interpolation when an input is too short or the directions
 * already agree.
 */
#include "platform/math/Vec3.h"

#include <cmath>

#include "platform/math/VectorSmoothDamp.h"

namespace ws {

Vec3 Vec3::normalized() const {
    const float length = magnitude();
    return length > 1e-5f ? *this / length : zero();
}

Vec3 Vec3::MoveTowards(Vec3 current, Vec3 target, float maxDistance) {
    const Vec3 delta = target - current;
    const float sqrDistance = delta.sqrMagnitude();
    if (sqrDistance == 0.0f || (maxDistance >= 0.0f && sqrDistance <= maxDistance * maxDistance)) return target;
    return current + delta / std::sqrt(sqrDistance) * maxDistance;
}

float Vec3::Angle(Vec3 from, Vec3 to) {
    // atan2 keeps precision near 0 and 180 degrees, where acos of the dot does not.
    const float cross = Cross(from, to).magnitude();
    const float dot = Dot(from, to);
    if (cross == 0.0f && dot == 0.0f) return 0.0f;
    return std::atan2(cross, dot) * Mathf::kRad2Deg;
}

float Vec3::SignedAngle(Vec3 from, Vec3 to, Vec3 axis) {
    const float angle = Angle(from, to);
    // The size is the full angle between the vectors, not one measured around the axis, which only
    // picks the sign; a zero dot stays positive.
    return Dot(axis, Cross(from, to)) < 0.0f ? -angle : angle;
}

Vec3 Vec3::ClampMagnitude(Vec3 v, float maxLength) {
    const float sqrLength = v.sqrMagnitude();
    if (sqrLength <= maxLength * maxLength) return v;
    return v / std::sqrt(sqrLength) * maxLength;
}

Vec3 Vec3::Project(Vec3 v, Vec3 onNormal) {
    const float sqrLength = onNormal.sqrMagnitude();
    if (sqrLength < 1e-30f) return zero();
    // Dividing by the squared length cancels the length of onNormal: (3, 4, 0) on (2, 0, 0) gives
    // 6 / 4 = 1.5, hence (3, 0, 0).
    return onNormal * (Dot(v, onNormal) / sqrLength);
}

Vec3 Vec3::Slerp(Vec3 a, Vec3 b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vec3 Vec3::SlerpUnclamped(Vec3 a, Vec3 b, float t) {
    const float lengthA = a.magnitude();
    const float lengthB = b.magnitude();
    if (lengthA < 1e-5f || lengthB < 1e-5f) return LerpUnclamped(a, b, t);
    const Vec3 from = a / lengthA;
    const Vec3 to = b / lengthB;
    const float angle = std::atan2(Cross(from, to).magnitude(), Dot(from, to));

    // Turn within the plane of the two directions; opposite ones have no such plane, so any
    // perpendicular will do.
    Vec3 across = to - from * Dot(from, to);
    if (across.sqrMagnitude() < 1e-12f) {
        if (Dot(from, to) > 0.0f) return LerpUnclamped(a, b, t);
        // Crossing with an axis not nearly parallel to the start direction keeps the result well
        // away from zero length, which the division below needs.
        across = Cross(from, std::fabs(from.x) < 0.9f ? right() : up());
    }
    across /= across.magnitude();
    const float turn = angle * t;
    // With a = (2, 0, 0), b = (0, 4, 0) and t = 0.5, the turn is 45 degrees and the length 3,
    // giving about (2.12, 2.12, 0).
    const Vec3 direction = from * std::cos(turn) + across * std::sin(turn);
    return direction * Mathf::LerpUnclamped(lengthA, lengthB, t);
}

Vec3 Vec3::SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime,
                      float maxSpeed) {
    return VectorSmoothDamp(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

}  // namespace ws

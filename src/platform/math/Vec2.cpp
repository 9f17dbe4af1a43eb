/*
 * Computes 2D vector lengths, steps and angles by value, with MoveTowards and ClampMagnitude
 * comparing squared lengths first so that they take a square root only to rescale.
 */
#include "platform/math/Vec2.h"

#include <cmath>

#include "platform/math/VectorSmoothDamp.h"

namespace ws {

Vec2 Vec2::normalized() const {
    const float length = magnitude();
    return length > 1e-5f ? *this / length : zero();
}

Vec2 Vec2::MoveTowards(Vec2 current, Vec2 target, float maxDistance) {
    const Vec2 delta = target - current;
    const float sqrDistance = delta.sqrMagnitude();
    // Squaring loses the sign, so without the check a maxDistance of -2 would snap to a target 1
    // away; as written it moves 2 units further from it.
    if (sqrDistance == 0.0f || (maxDistance >= 0.0f && sqrDistance <= maxDistance * maxDistance)) return target;
    return current + delta / std::sqrt(sqrDistance) * maxDistance;
}

float Vec2::Angle(Vec2 from, Vec2 to) {
    // atan2 keeps precision near 0 and 180 degrees, where acos of the dot does not.
    const float cross = from.x * to.y - from.y * to.x;
    const float dot = Dot(from, to);
    if (cross == 0.0f && dot == 0.0f) return 0.0f;
    return std::atan2(std::fabs(cross), dot) * Mathf::kRad2Deg;
}

float Vec2::SignedAngle(Vec2 from, Vec2 to) {
    const float cross = from.x * to.y - from.y * to.x;
    // From right to up the cross is 1, giving 90; up to right gives -90, and exact opposites give
    // +180.
    return cross < 0.0f ? -Angle(from, to) : Angle(from, to);
}

Vec2 Vec2::ClampMagnitude(Vec2 v, float maxLength) {
    const float sqrLength = v.sqrMagnitude();
    if (sqrLength <= maxLength * maxLength) return v;
    return v / std::sqrt(sqrLength) * maxLength;
}

Vec2 Vec2::SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float deltaTime,
                      float maxSpeed) {
    return VectorSmoothDamp(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

}  // namespace ws

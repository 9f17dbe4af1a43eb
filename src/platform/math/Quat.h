#pragma once

#include "platform/math/Vec3.h"

namespace ws {

/// A rotation as a unit quaternion. Angles are degrees. Left-handed: a positive turn is clockwise
/// seen from the tip of its axis, so AngleAxis(90, up) * forward = right and
/// AngleAxis(90, forward) * up = left.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quat() = default;
    constexpr Quat(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    static constexpr Quat identity() { return {0, 0, 0, 1}; }

    /// Turns about z, then x, then y: AngleAxis(y, up) * AngleAxis(x, right) * AngleAxis(z, forward).
    static Quat Euler(float x, float y, float z);
    static Quat Euler(Vec3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    /// The Euler angles that rebuild this rotation, each in [0, 360). At x = 90 or 270, z reads 0.
    Vec3 eulerAngles() const;

    /// A turn of `degrees` about `axis` (any length; zero gives identity).
    static Quat AngleAxis(float degrees, Vec3 axis);
    /// Angle in [0, 360] and unit axis; identity reads 0 about right.
    void ToAngleAxis(float& degrees, Vec3& axis) const;
    /// Rotation whose forward is `forward` and whose up is as close to `upwards` as it can be.
    /// A zero forward gives identity; a forward parallel to `upwards` still gives a valid turn.
    static Quat LookRotation(Vec3 forward, Vec3 upwards = Vec3::up());
    /// The shortest turn taking direction `from` to direction `to`.
    static Quat FromToRotation(Vec3 from, Vec3 to);

    static Quat Inverse(Quat q);
    static constexpr float Dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    /// Angle in degrees between two rotations, in [0, 180].
    static float Angle(Quat a, Quat b);

    /// Spherical interpolation the short way round; t clamped to [0, 1].
    static Quat Slerp(Quat a, Quat b, float t);
    static Quat SlerpUnclamped(Quat a, Quat b, float t);
    /// Normalised linear interpolation the short way round; t clamped.
    static Quat Lerp(Quat a, Quat b, float t);
    static Quat LerpUnclamped(Quat a, Quat b, float t);
    /// Turns `from` towards `to` by at most `maxDegrees`, without passing it.
    static Quat RotateTowards(Quat from, Quat to, float maxDegrees);

    /// Unit length copy; a zero quaternion gives identity.
    Quat normalized() const;
    void Normalize() { *this = normalized(); }

    /// Applies `b` first, then `a`.
    friend constexpr Quat operator*(Quat a, Quat b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
                a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
                a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    /// Rotates the vector (expects a unit quaternion).
    friend constexpr Vec3 operator*(Quat q, Vec3 v) {
        const Vec3 u{q.x, q.y, q.z};
        const Vec3 t = 2.0f * Vec3::Cross(u, v);
        return v + q.w * t + Vec3::Cross(u, t);
    }
    /// Exact comparison of components; use Approximately for "same rotation".
    friend constexpr bool operator==(Quat a, Quat b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }
    friend constexpr bool operator!=(Quat a, Quat b) { return !(a == b); }

    /// Same rotation within about 0.16 degrees; q and -q count as equal.
    static bool Approximately(Quat a, Quat b);
};

}  // namespace ws

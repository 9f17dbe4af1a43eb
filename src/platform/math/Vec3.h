#pragma once

#include <cassert>
#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/math/Vec2.h"

namespace ws {

/// A 3D vector (or point) of floats. Left-handed: x right, y up, z forward.
struct Vec3 {
    float x = 0, y = 0, z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float x, float y, float z) : x(x), y(y), z(z) {}
    /// z = 0.
    constexpr explicit Vec3(Vec2 v) : x(v.x), y(v.y) {}
    constexpr Vec2 xy() const { return {x, y}; }

    static constexpr Vec3 zero() { return {0, 0, 0}; }
    static constexpr Vec3 one() { return {1, 1, 1}; }
    static constexpr Vec3 up() { return {0, 1, 0}; }
    static constexpr Vec3 down() { return {0, -1, 0}; }
    static constexpr Vec3 left() { return {-1, 0, 0}; }
    static constexpr Vec3 right() { return {1, 0, 0}; }
    static constexpr Vec3 forward() { return {0, 0, 1}; }
    static constexpr Vec3 back() { return {0, 0, -1}; }

    /// Component by index: 0 is x, 1 is y, 2 is z.
    constexpr float& operator[](int i) {
        assert(i >= 0 && i < 3 && "Vec3 index out of range");
        return i == 0 ? x : i == 1 ? y : z;
    }
    constexpr float operator[](int i) const {
        assert(i >= 0 && i < 3 && "Vec3 index out of range");
        return i == 0 ? x : i == 1 ? y : z;
    }

    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    /// Unit length copy; vectors shorter than 1e-5 give zero.
    Vec3 normalized() const;
    void Normalize() { *this = normalized(); }

    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr Vec3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
    friend constexpr Vec3 operator+(Vec3 a, Vec3 b) { return a += b; }
    friend constexpr Vec3 operator-(Vec3 a, Vec3 b) { return a -= b; }
    friend constexpr Vec3 operator*(Vec3 v, float s) { return v *= s; }
    friend constexpr Vec3 operator*(float s, Vec3 v) { return v *= s; }
    friend constexpr Vec3 operator/(Vec3 v, float s) { return v /= s; }
    /// Exact comparison; use Approximately for computed values.
    friend constexpr bool operator==(Vec3 a, Vec3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
    friend constexpr bool operator!=(Vec3 a, Vec3 b) { return !(a == b); }

    static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    /// Left-handed: Cross(right, up) = forward, Cross(up, forward) = right.
    static constexpr Vec3 Cross(Vec3 a, Vec3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).magnitude(); }
    static Vec3 Lerp(Vec3 a, Vec3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static constexpr Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    /// Turns `a` towards `b` as directions and interpolates their lengths; t clamped.
    static Vec3 Slerp(Vec3 a, Vec3 b, float t);
    static Vec3 SlerpUnclamped(Vec3 a, Vec3 b, float t);
    /// Steps towards `target` by at most `maxDistance` without passing it.
    static Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistance);
    /// Component-wise product.
    static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    /// Unsigned angle between the two, degrees in [0, 180]; 0 if either is zero.
    static float Angle(Vec3 from, Vec3 to);
    /// Angle in degrees, positive when turning `from` to `to` is a positive rotation about `axis`.
    static float SignedAngle(Vec3 from, Vec3 to, Vec3 axis);
    static Vec3 Min(Vec3 a, Vec3 b) { return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z)}; }
    static Vec3 Max(Vec3 a, Vec3 b) { return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z)}; }
    /// The same direction, no longer than `maxLength`.
    static Vec3 ClampMagnitude(Vec3 v, float maxLength);
    /// The part of `v` along `onNormal` (any length); zero for a zero normal.
    static Vec3 Project(Vec3 v, Vec3 onNormal);
    /// The part of `v` perpendicular to `planeNormal` (any length).
    static Vec3 ProjectOnPlane(Vec3 v, Vec3 planeNormal) { return v - Project(v, planeNormal); }
    /// Mirrors `direction` off a surface with unit `normal`.
    static constexpr Vec3 Reflect(Vec3 direction, Vec3 normal) {
        return direction - 2.0f * Dot(normal, direction) * normal;
    }
    /// Mathf::SmoothDamp on all components, never overshooting the target point.
    static Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime,
                           float maxSpeed = Mathf::kInfinity);
    /// Mathf::Approximately on each component.
    static bool Approximately(Vec3 a, Vec3 b) {
        return Mathf::Approximately(a.x, b.x) && Mathf::Approximately(a.y, b.y) && Mathf::Approximately(a.z, b.z);
    }
};

}  // namespace ws

#pragma once

#include <cassert>
#include <cmath>

#include "platform/math/Mathf.h"

namespace ws {

/// A 2D vector (or point) of floats.
struct Vec2 {
    float x = 0, y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x, float y) : x(x), y(y) {}

    static constexpr Vec2 zero() { return {0, 0}; }
    static constexpr Vec2 one() { return {1, 1}; }
    static constexpr Vec2 up() { return {0, 1}; }
    static constexpr Vec2 down() { return {0, -1}; }
    static constexpr Vec2 left() { return {-1, 0}; }
    static constexpr Vec2 right() { return {1, 0}; }

    /// Component by index: 0 is x, 1 is y.
    constexpr float& operator[](int i) {
        assert(i >= 0 && i < 2 && "Vec2 index out of range");
        return i == 0 ? x : y;
    }
    constexpr float operator[](int i) const {
        assert(i >= 0 && i < 2 && "Vec2 index out of range");
        return i == 0 ? x : y;
    }

    float magnitude() const { return std::sqrt(x * x + y * y); }
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    /// Unit length copy; vectors shorter than 1e-5 give zero.
    Vec2 normalized() const;
    void Normalize() { *this = normalized(); }

    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr Vec2& operator/=(float s) { x /= s; y /= s; return *this; }
    friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return a += b; }
    friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return a -= b; }
    friend constexpr Vec2 operator*(Vec2 v, float s) { return v *= s; }
    friend constexpr Vec2 operator*(float s, Vec2 v) { return v *= s; }
    friend constexpr Vec2 operator/(Vec2 v, float s) { return v /= s; }
    /// Exact comparison; use Approximately for computed values.
    friend constexpr bool operator==(Vec2 a, Vec2 b) { return a.x == b.x && a.y == b.y; }
    friend constexpr bool operator!=(Vec2 a, Vec2 b) { return !(a == b); }

    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).magnitude(); }
    static Vec2 Lerp(Vec2 a, Vec2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static constexpr Vec2 LerpUnclamped(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
    /// Steps towards `target` by at most `maxDistance` without passing it.
    static Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDistance);
    /// Component-wise product.
    static constexpr Vec2 Scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
    /// Unsigned angle between the two, degrees in [0, 180]; 0 if either is zero.
    static float Angle(Vec2 from, Vec2 to);
    /// Signed angle in degrees, positive counter-clockwise (from right towards up).
    static float SignedAngle(Vec2 from, Vec2 to);
    static Vec2 Min(Vec2 a, Vec2 b) { return {std::fmin(a.x, b.x), std::fmin(a.y, b.y)}; }
    static Vec2 Max(Vec2 a, Vec2 b) { return {std::fmax(a.x, b.x), std::fmax(a.y, b.y)}; }
    /// The same direction, no longer than `maxLength`.
    static Vec2 ClampMagnitude(Vec2 v, float maxLength);
    static Vec2 Reflect(Vec2 direction, Vec2 normal) { return direction - 2.0f * Dot(normal, direction) * normal; }
    /// Mathf::SmoothDamp on both components, never overshooting the target point.
    static Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float deltaTime,
                           float maxSpeed = Mathf::kInfinity);
    /// Mathf::Approximately on each component.
    static bool Approximately(Vec2 a, Vec2 b) {
        return Mathf::Approximately(a.x, b.x) && Mathf::Approximately(a.y, b.y);
    }
};

}  // namespace ws

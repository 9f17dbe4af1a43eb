#pragma once

#include <cstdint>

#include "platform/math/Mathf.h"

namespace ws {

/// A linear RGBA colour, each channel nominally in [0, 1].
struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1.0f) : r(r), g(g), b(b), a(a) {}

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    /// The warm yellow artists expect, not pure (1, 1, 0).
    static constexpr Color yellow() { return {1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }

    /// 0xRRGGBBAA, each byte mapped to [0, 1].
    static constexpr Color FromHex(uint32_t rrggbbaa) {
        return {Byte(rrggbbaa >> 24), Byte(rrggbbaa >> 16), Byte(rrggbbaa >> 8), Byte(rrggbbaa)};
    }
    /// 0xRRGGBB, opaque.
    static constexpr Color FromRgb(uint32_t rrggbb) { return FromHex((rrggbb << 8) | 0xFFu); }

    /// Hue, saturation and value, each in [0, 1]; alpha is not involved.
    static void RGBToHSV(Color rgb, float& h, float& s, float& v);
    /// The opaque colour for hue (wrapped into [0, 1)), saturation and value in [0, 1].
    static Color HSVToRGB(float h, float s, float v);

    constexpr Color& operator+=(Color o) { r += o.r; g += o.g; b += o.b; a += o.a; return *this; }
    constexpr Color& operator-=(Color o) { r -= o.r; g -= o.g; b -= o.b; a -= o.a; return *this; }
    constexpr Color& operator*=(float s) { r *= s; g *= s; b *= s; a *= s; return *this; }
    constexpr Color& operator*=(Color o) { r *= o.r; g *= o.g; b *= o.b; a *= o.a; return *this; }
    constexpr Color& operator/=(float s) { r /= s; g /= s; b /= s; a /= s; return *this; }
    friend constexpr Color operator+(Color x, Color y) { return x += y; }
    friend constexpr Color operator-(Color x, Color y) { return x -= y; }
    /// Scales all four channels, alpha included.
    friend constexpr Color operator*(Color c, float s) { return c *= s; }
    friend constexpr Color operator*(float s, Color c) { return c *= s; }
    /// Channel by channel (tinting).
    friend constexpr Color operator*(Color x, Color y) { return x *= y; }
    friend constexpr Color operator/(Color c, float s) { return c /= s; }
    friend constexpr bool operator==(Color x, Color y) { return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a; }
    friend constexpr bool operator!=(Color x, Color y) { return !(x == y); }

    /// Interpolates all four channels; t clamped.
    static Color Lerp(Color x, Color y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }
    static constexpr Color LerpUnclamped(Color x, Color y, float t) { return x + (y - x) * t; }
    /// Mathf::Approximately on each channel.
    static bool Approximately(Color x, Color y) {
        return Mathf::Approximately(x.r, y.r) && Mathf::Approximately(x.g, y.g) && Mathf::Approximately(x.b, y.b) &&
               Mathf::Approximately(x.a, y.a);
    }

private:
    static constexpr float Byte(uint32_t value) { return static_cast<float>(value & 0xFFu) / 255.0f; }
};

}  // namespace ws

#pragma once

#include "platform/math/Vec2.h"

namespace ws {

/// A 2D axis-aligned rectangle from its minimum corner (x, y) and its size.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}
    constexpr Rect(Vec2 position, Vec2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}
    static constexpr Rect MinMaxRect(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    /// Setting one edge keeps the opposite edge where it was.
    constexpr void xMin(float value) { width = xMax() - value; x = value; }
    constexpr void yMin(float value) { height = yMax() - value; y = value; }
    constexpr void xMax(float value) { width = value - x; }
    constexpr void yMax(float value) { height = value - y; }

    constexpr Vec2 position() const { return {x, y}; }
    constexpr void position(Vec2 value) { x = value.x; y = value.y; }
    constexpr Vec2 size() const { return {width, height}; }
    constexpr void size(Vec2 value) { width = value.x; height = value.y; }
    constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    /// Moves the rectangle; the size stays.
    constexpr void center(Vec2 value) { x = value.x - width * 0.5f; y = value.y - height * 0.5f; }

    /// Minimum edges inside, maximum edges outside, so tiled rects never share a point.
    constexpr bool Contains(Vec2 p) const { return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax(); }
    /// True when the interiors overlap; rects that only touch do not.
    constexpr bool Overlaps(const Rect& o) const {
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }

    friend constexpr bool operator==(const Rect& a, const Rect& b) {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    }
    friend constexpr bool operator!=(const Rect& a, const Rect& b) { return !(a == b); }
};

}  // namespace ws

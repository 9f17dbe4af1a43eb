#pragma once

#include <memory>
#include <vector>

#include "platform/math/Rect.h"
#include "platform/math/Vec2.h"

namespace ws {

/// A flat silhouette given by its signed distance: negative inside, positive outside, zero on
/// the outline, in the units its points are given in (a `SpritePainter`'s pixels, y up).
/// Shapes are values: combining or moving one makes a new shape and leaves the parts as they were.
/// Each carries a box it lies in, worked out as it is built, so far points cost almost nothing.
class Shape {
public:
    /// The empty shape: every point is far outside.
    Shape() = default;

    static Shape Circle(Vec2 centre, float radius);
    /// A band `thickness` wide whose middle runs at `radius` from the centre.
    static Shape Ring(Vec2 centre, float radius, float thickness);
    /// An axis-aligned box of `size`, its corners rounded by `cornerRadius` (at most half the shorter side).
    static Shape Box(Vec2 centre, Vec2 size, float cornerRadius = 0);
    /// Every point within `radius` of the segment from `a` to `b`: a stroke with round ends.
    static Shape Capsule(Vec2 a, Vec2 b, float radius);
    /// A closed outline through `points` in order, either winding; concave outlines are fine.
    static Shape Polygon(std::vector<Vec2> points);
    /// A star of `points` tips at `outerRadius` with notches at `innerRadius`; the first tip at `rotationDegrees`.
    static Shape Star(Vec2 centre, int points, float outerRadius, float innerRadius, float rotationDegrees = 90);
    /// A slice of a disc from `fromDegrees` counter-clockwise to `toDegrees` (0 points right).
    static Shape Pie(Vec2 centre, float radius, float fromDegrees, float toDegrees);
    /// The part of a ring between two angles, as in `Pie`; the ends are cut straight along the radius.
    static Shape Arc(Vec2 centre, float radius, float thickness, float fromDegrees, float toDegrees);

    static Shape Union(const Shape& a, const Shape& b);
    /// `a` with `b` taken out.
    static Shape Subtract(const Shape& a, const Shape& b);
    static Shape Intersect(const Shape& a, const Shape& b);

    /// Grown by `distance` (shrunk when negative); growing rounds the corners.
    Shape Offset(float distance) const;
    /// A band `thickness` wide centred on the outline.
    Shape Outline(float thickness) const;
    Shape Translated(Vec2 offset) const;
    /// Turned counter-clockwise about `pivot`.
    Shape Rotated(float degrees, Vec2 pivot) const;
    /// Scaled about `pivot` by a positive factor.
    Shape Scaled(float factor, Vec2 pivot) const;
    /// Mirrored across the vertical line through `x`.
    Shape MirroredX(float x) const;

    /// Signed distance from `point` to the outline (exact for the primitives, a bound for combinations).
    float Distance(Vec2 point) const;
    /// `Distance` for a caller that only needs to know whether `point` is `farEnough` away: at
    /// least `farEnough` wherever `Distance` is, often read off the bounds alone; `Distance` elsewhere.
    float Distance(Vec2 point, float farEnough) const;
    bool Contains(Vec2 point) const { return Distance(point) <= 0; }

    /// A box holding the whole shape, from which `Distance` is never nearer than the box itself;
    /// infinite when nothing bounds it (a box of negative size), zero-sized for the empty shape.
    Rect bounds() const;

private:
    struct Node;
    explicit Shape(std::shared_ptr<const Node> node) : node_(std::move(node)) {}
    std::shared_ptr<const Node> node_;  // null for the empty shape
};

}  // namespace ws

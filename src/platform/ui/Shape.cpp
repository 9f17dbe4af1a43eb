#include "platform/ui/Shape.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace ws {

namespace {

constexpr float kFar = 1e9f;

Vec2 Direction(float degrees) {
    const float radians = degrees * Mathf::kDeg2Rad;
    return {std::cos(radians), std::sin(radians)};
}

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float lengthSquared = ab.sqrMagnitude();
    const float t = lengthSquared > 0 ? Mathf::Clamp01(Vec2::Dot(p - a, ab) / lengthSquared) : 0.0f;
    return Vec2::Distance(p, a + ab * t);
}

// The angular sector between two directions, far beyond any radius the caller uses: a polygon
// whose edges stay outside a disc of `reach`, so intersecting it with a disc cuts only along the radii.
Shape Wedge(Vec2 centre, float reach, float fromDegrees, float toDegrees) {
    float sweep = toDegrees - fromDegrees;
    sweep -= 360.0f * std::floor(sweep / 360.0f);
    if (sweep == 0) sweep = 360.0f;
    if (sweep >= 360.0f) return Shape::Circle(centre, reach * 2);
    const int steps = std::max(1, static_cast<int>(std::ceil(sweep / 30.0f)));
    const float far = reach * 1.5f;  // chords of at most 30 degrees stay beyond `reach`
    std::vector<Vec2> points{centre};
    for (int i = 0; i <= steps; ++i) points.push_back(centre + Direction(fromDegrees + sweep * i / steps) * far);
    return Shape::Polygon(std::move(points));
}

}  // namespace

Shape::Shape() : distance_([](Vec2) { return kFar; }) {}

Shape Shape::Circle(Vec2 centre, float radius) {
    return Shape([=](Vec2 p) { return Vec2::Distance(p, centre) - radius; });
}

Shape Shape::Ring(Vec2 centre, float radius, float thickness) {
    return Shape([=](Vec2 p) { return std::fabs(Vec2::Distance(p, centre) - radius) - thickness * 0.5f; });
}

Shape Shape::Box(Vec2 centre, Vec2 size, float cornerRadius) {
    const Vec2 half = size * 0.5f;
    const float r = Mathf::Clamp(cornerRadius, 0.0f, std::min(half.x, half.y));
    return Shape([=](Vec2 p) {
        const Vec2 q{std::fabs(p.x - centre.x) - half.x + r, std::fabs(p.y - centre.y) - half.y + r};
        const Vec2 outside = Vec2::Max(q, Vec2::zero());
        return outside.magnitude() + std::min(std::max(q.x, q.y), 0.0f) - r;
    });
}

Shape Shape::Capsule(Vec2 a, Vec2 b, float radius) {
    return Shape([=](Vec2 p) { return SegmentDistance(p, a, b) - radius; });
}

Shape Shape::Polygon(std::vector<Vec2> points) {
    if (points.size() < 3) return Shape();
    const auto outline = std::make_shared<const std::vector<Vec2>>(std::move(points));
    return Shape([outline](Vec2 p) {
        const std::vector<Vec2>& v = *outline;
        float nearest = kFar;
        bool inside = false;
        for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
            nearest = std::min(nearest, SegmentDistance(p, v[j], v[i]));
            // Even-odd crossings of a ray to the right.
            if ((v[i].y > p.y) != (v[j].y > p.y) &&
                p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
                inside = !inside;
        }
        return inside ? -nearest : nearest;
    });
}

Shape Shape::Star(Vec2 centre, int points, float outerRadius, float innerRadius, float rotationDegrees) {
    points = std::max(points, 2);
    std::vector<Vec2> outline;
    const float step = 180.0f / static_cast<float>(points);
    for (int i = 0; i < points * 2; ++i)
        outline.push_back(centre + Direction(rotationDegrees + step * i) * (i % 2 == 0 ? outerRadius : innerRadius));
    return Polygon(std::move(outline));
}

Shape Shape::Pie(Vec2 centre, float radius, float fromDegrees, float toDegrees) {
    return Intersect(Circle(centre, radius), Wedge(centre, radius, fromDegrees, toDegrees));
}

Shape Shape::Arc(Vec2 centre, float radius, float thickness, float fromDegrees, float toDegrees) {
    return Intersect(Ring(centre, radius, thickness), Wedge(centre, radius + thickness, fromDegrees, toDegrees));
}

Shape Shape::Union(const Shape& a, const Shape& b) {
    return Shape([a, b](Vec2 p) { return std::min(a.Distance(p), b.Distance(p)); });
}

Shape Shape::Subtract(const Shape& a, const Shape& b) {
    return Shape([a, b](Vec2 p) { return std::max(a.Distance(p), -b.Distance(p)); });
}

Shape Shape::Intersect(const Shape& a, const Shape& b) {
    return Shape([a, b](Vec2 p) { return std::max(a.Distance(p), b.Distance(p)); });
}

Shape Shape::Offset(float distance) const {
    return Shape([shape = *this, distance](Vec2 p) { return shape.Distance(p) - distance; });
}

Shape Shape::Outline(float thickness) const {
    return Shape([shape = *this, thickness](Vec2 p) { return std::fabs(shape.Distance(p)) - thickness * 0.5f; });
}

Shape Shape::Translated(Vec2 offset) const {
    return Shape([shape = *this, offset](Vec2 p) { return shape.Distance(p - offset); });
}

Shape Shape::Rotated(float degrees, Vec2 pivot) const {
    const Vec2 turn = Direction(-degrees);  // points are turned back into the shape's own frame
    return Shape([shape = *this, turn, pivot](Vec2 p) {
        const Vec2 d = p - pivot;
        return shape.Distance(pivot + Vec2(d.x * turn.x - d.y * turn.y, d.x * turn.y + d.y * turn.x));
    });
}

Shape Shape::Scaled(float factor, Vec2 pivot) const {
    if (!(factor > 0)) return Shape();
    return Shape([shape = *this, factor, pivot](Vec2 p) { return shape.Distance(pivot + (p - pivot) / factor) * factor; });
}

Shape Shape::MirroredX(float x) const {
    return Shape([shape = *this, x](Vec2 p) { return shape.Distance(Vec2(2 * x - p.x, p.y)); });
}

}  // namespace ws

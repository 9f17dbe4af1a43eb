#include "platform/ui/Shape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ws {

namespace {

constexpr float kFar = 1e9f;
constexpr float kInfinity = std::numeric_limits<float>::infinity();

Vec2 Direction(float degrees) {
    const float radians = degrees * Mathf::kDeg2Rad;
    return {std::cos(radians), std::sin(radians)};
}

// Local, so that the distance loops inline it.
float Clamp01(float value) { return value < 0.0f ? 0.0f : value > 1.0f ? 1.0f : value; }

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float lengthSquared = ab.sqrMagnitude();
    const float t = lengthSquared > 0 ? Clamp01(Vec2::Dot(p - a, ab) / lengthSquared) : 0.0f;
    return Vec2::Distance(p, a + ab * t);
}

// An axis-aligned box by its corners; infinite corners for a shape nothing bounds.
struct Extent {
    Vec2 min, max;

    static Extent Around(Vec2 centre, Vec2 half) { return {centre - half, centre + half}; }
    static Extent Unbounded() { return {{-kInfinity, -kInfinity}, {kInfinity, kInfinity}}; }
    bool unbounded() const { return !std::isfinite(min.x) || !std::isfinite(min.y) || !std::isfinite(max.x) || !std::isfinite(max.y); }
    float area() const { return unbounded() ? kInfinity : (max.x - min.x) * (max.y - min.y); }
    Extent Grown(float by) const { return {min - Vec2(by, by), max + Vec2(by, by)}; }
    static Extent Union(const Extent& a, const Extent& b) { return {Vec2::Min(a.min, b.min), Vec2::Max(a.max, b.max)}; }
    // The squared distance from `p` to the box, 0 inside it.
    float SquaredGap(Vec2 p) const {
        const float dx = std::max(std::max(min.x - p.x, p.x - max.x), 0.0f);
        const float dy = std::max(std::max(min.y - p.y, p.y - max.y), 0.0f);
        return dx * dx + dy * dy;
    }
};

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

// One step of a shape's tree. Every node's value outside its box is at least the distance to
// the box, which lets `Distance` answer far points from the box and lets combinations skip parts.
struct Shape::Node {
    enum class Kind { Circle, Ring, Box, Capsule, Polygon, Union, Subtract, Intersect, Offset, Outline, Translated, Rotated, Scaled, MirroredX };

    // A polygon's edge with what its distance needs worked out beforehand.
    struct Edge {
        Vec2 from, to;
        Vec2 along;                  // to - from
        float inverseLengthSquared;  // 0 for an edge of no length
        float slope;                 // dx / dy, for the crossing test; unused when dy is 0
    };

    Kind kind;
    Extent box;
    Vec2 a, b;           // centre and half size, segment ends, offset, pivot and turn
    float r = 0, s = 0;  // radius, corner, thickness, distance, factor, mirror line
    std::vector<Shape> parts;  // what a combination combines, in order, or the one shape a modifier changes
    std::vector<Edge> edges;

    Node(Kind kind, Extent box) : kind(kind), box(box) {}

    // The value at `p`, answered from the box alone when `p` is at least `far` from it: there
    // the box's distance is a lower bound, which is all a far point needs.
    float Distance(Vec2 p, float far) const {
        if (far < kInfinity) {
            const float gap = box.SquaredGap(p);
            if (gap > 0 && (far <= 0 || gap >= far * far)) return std::max(std::sqrt(gap), far);
        }
        return Evaluate(p, far);
    }
    float Evaluate(Vec2 p, float far) const;
    const Node& Part(size_t i) const { return *parts[i].node_; }

    float PolygonDistance(Vec2 p) const {
        float nearest = kInfinity;  // squared, rooted once at the end
        bool inside = false;
        for (const Edge& e : edges) {
            const Vec2 d = p - e.from;
            const float t = Clamp01(Vec2::Dot(d, e.along) * e.inverseLengthSquared);
            const Vec2 off = d - e.along * t;
            nearest = std::min(nearest, Vec2::Dot(off, off));
            // Even-odd crossings of a ray to the right.
            if ((e.to.y > p.y) != (e.from.y > p.y) && p.x < (p.y - e.to.y) * e.slope + e.to.x) inside = !inside;
        }
        const float distance = std::sqrt(nearest);
        return inside ? -distance : distance;
    }
};

float Shape::Node::Evaluate(Vec2 p, float far) const {
    switch (kind) {
        case Kind::Circle: return Vec2::Distance(p, a) - r;
        case Kind::Ring: return std::fabs(Vec2::Distance(p, a) - r) - s * 0.5f;
        case Kind::Box: {
            const Vec2 q{std::fabs(p.x - a.x) - b.x + r, std::fabs(p.y - a.y) - b.y + r};
            const Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
            return outside.magnitude() + std::min(std::max(q.x, q.y), 0.0f) - r;
        }
        case Kind::Capsule: return SegmentDistance(p, a, b) - r;
        case Kind::Polygon: return PolygonDistance(p);
        case Kind::Union: {
            float nearest = Part(0).Distance(p, far);
            // A later part only matters where it comes nearer than the ones before.
            for (size_t i = 1; i < parts.size(); ++i) nearest = std::min(nearest, Part(i).Distance(p, std::min(far, nearest)));
            return nearest;
        }
        case Kind::Subtract: {
            const float kept = Part(0).Distance(p, far);
            if (kept >= far) return kept;
            // The hole only matters where its inside runs deeper than `kept`.
            return std::max(kept, -Part(1).Distance(p, -kept));
        }
        case Kind::Intersect: {
            const float one = Part(0).Distance(p, far);
            if (one >= far) return one;
            return std::max(one, Part(1).Distance(p, far));
        }
        case Kind::Offset: return Part(0).Distance(p, far + r) - r;
        case Kind::Outline: return std::fabs(Part(0).Distance(p, far + s * 0.5f)) - s * 0.5f;
        case Kind::Translated: return Part(0).Distance(p - a, far);
        case Kind::Rotated: {
            const Vec2 d = p - a;
            return Part(0).Distance(a + Vec2(d.x * b.x - d.y * b.y, d.x * b.y + d.y * b.x), far);
        }
        case Kind::Scaled: return Part(0).Distance(a + (p - a) / r, far / r) * r;
        case Kind::MirroredX: return Part(0).Distance(Vec2(2 * r - p.x, p.y), far);
    }
    return kFar;
}

float Shape::Distance(Vec2 point) const { return node_ ? node_->Distance(point, kInfinity) : kFar; }

float Shape::Distance(Vec2 point, float farEnough) const { return node_ ? node_->Distance(point, farEnough) : kFar; }

Rect Shape::bounds() const {
    if (!node_) return {};
    const Extent& box = node_->box;
    return Rect::MinMaxRect(box.min.x, box.min.y, box.max.x, box.max.y);
}

Shape Shape::Circle(Vec2 centre, float radius) {
    const float reach = std::max(radius, 0.0f);
    auto node = std::make_shared<Node>(Node::Kind::Circle, Extent::Around(centre, {reach, reach}));
    node->a = centre;
    node->r = radius;
    return Shape(std::move(node));
}

Shape Shape::Ring(Vec2 centre, float radius, float thickness) {
    const float reach = std::fabs(radius) + std::max(thickness, 0.0f) * 0.5f;
    auto node = std::make_shared<Node>(Node::Kind::Ring, Extent::Around(centre, {reach, reach}));
    node->a = centre;
    node->r = radius;
    node->s = thickness;
    return Shape(std::move(node));
}

Shape Shape::Box(Vec2 centre, Vec2 size, float cornerRadius) {
    const Vec2 half = size * 0.5f;
    // A box turned inside out has a field no box bounds.
    const bool turned = half.x < 0 || half.y < 0;
    auto node = std::make_shared<Node>(Node::Kind::Box, turned ? Extent::Unbounded() : Extent::Around(centre, half));
    node->a = centre;
    node->b = half;
    node->r = Mathf::Clamp(cornerRadius, 0.0f, std::min(half.x, half.y));
    return Shape(std::move(node));
}

Shape Shape::Capsule(Vec2 a, Vec2 b, float radius) {
    const float reach = std::max(radius, 0.0f);
    auto node = std::make_shared<Node>(Node::Kind::Capsule, Extent{Vec2::Min(a, b), Vec2::Max(a, b)}.Grown(reach));
    node->a = a;
    node->b = b;
    node->r = radius;
    return Shape(std::move(node));
}

Shape Shape::Polygon(std::vector<Vec2> points) {
    if (points.size() < 3) return Shape();
    Extent box{points[0], points[0]};
    for (Vec2 point : points) box = Extent::Union(box, {point, point});
    auto node = std::make_shared<Node>(Node::Kind::Polygon, box);
    node->edges.reserve(points.size());
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const Vec2 from = points[j], to = points[i];
        const Vec2 along = to - from;
        const float lengthSquared = along.sqrMagnitude();
        const float dy = from.y - to.y;
        node->edges.push_back({from, to, along, lengthSquared > 0 ? 1.0f / lengthSquared : 0.0f, dy != 0 ? (from.x - to.x) / dy : 0.0f});
    }
    return Shape(std::move(node));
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
    if (!a.node_) return b;
    if (!b.node_) return a;
    auto node = std::make_shared<Node>(Node::Kind::Union, Extent::Union(a.node_->box, b.node_->box));
    // Unions of unions are kept as one flat list: the same minimum, fewer steps.
    for (const Shape* side : {&a, &b}) {
        if (side->node_->kind == Node::Kind::Union)
            node->parts.insert(node->parts.end(), side->node_->parts.begin(), side->node_->parts.end());
        else
            node->parts.push_back(*side);
    }
    return Shape(std::move(node));
}

Shape Shape::Subtract(const Shape& a, const Shape& b) {
    if (!a.node_ || !b.node_) return a;
    auto node = std::make_shared<Node>(Node::Kind::Subtract, a.node_->box);
    node->parts = {a, b};
    return Shape(std::move(node));
}

Shape Shape::Intersect(const Shape& a, const Shape& b) {
    if (!a.node_ || !b.node_) return Shape();
    // The value is at least each part's, so either part's box bounds it; the smaller prunes more.
    // (The overlap of the two boxes would not do: a point can be near both parts yet far from both at once.)
    const Extent& box = b.node_->box.area() < a.node_->box.area() ? b.node_->box : a.node_->box;
    auto node = std::make_shared<Node>(Node::Kind::Intersect, box);
    node->parts = {a, b};
    return Shape(std::move(node));
}

Shape Shape::Offset(float distance) const {
    if (!node_) return Shape();
    auto node = std::make_shared<Node>(Node::Kind::Offset, distance > 0 ? node_->box.Grown(distance) : node_->box);
    node->parts = {*this};
    node->r = distance;
    return Shape(std::move(node));
}

Shape Shape::Outline(float thickness) const {
    if (!node_) return Shape();
    auto node = std::make_shared<Node>(Node::Kind::Outline, node_->box.Grown(std::max(thickness, 0.0f) * 0.5f));
    node->parts = {*this};
    node->s = thickness;
    return Shape(std::move(node));
}

Shape Shape::Translated(Vec2 offset) const {
    if (!node_) return Shape();
    auto node = std::make_shared<Node>(Node::Kind::Translated, Extent{node_->box.min + offset, node_->box.max + offset});
    node->parts = {*this};
    node->a = offset;
    return Shape(std::move(node));
}

Shape Shape::Rotated(float degrees, Vec2 pivot) const {
    if (!node_) return Shape();
    const Vec2 turn = Direction(-degrees);  // points are turned back into the shape's own frame
    Extent box = Extent::Unbounded();
    if (!node_->box.unbounded()) {
        const Extent& own = node_->box;
        const Vec2 corners[] = {own.min, {own.max.x, own.min.y}, own.max, {own.min.x, own.max.y}};
        box = {Vec2(kInfinity, kInfinity), Vec2(-kInfinity, -kInfinity)};
        for (Vec2 corner : corners) {
            const Vec2 d = corner - pivot;
            const Vec2 turned = pivot + Vec2(d.x * turn.x + d.y * turn.y, d.y * turn.x - d.x * turn.y);
            box = Extent::Union(box, {turned, turned});
        }
        // A hair of slack for the rounding of the turn both ways.
        box = box.Grown(1e-4f * (1.0f + std::max(box.max.x - box.min.x, box.max.y - box.min.y)));
    }
    auto node = std::make_shared<Node>(Node::Kind::Rotated, box);
    node->parts = {*this};
    node->a = pivot;
    node->b = turn;
    return Shape(std::move(node));
}

Shape Shape::Scaled(float factor, Vec2 pivot) const {
    if (!node_ || !(factor > 0)) return Shape();
    const Extent& own = node_->box;
    auto node = std::make_shared<Node>(Node::Kind::Scaled, Extent{pivot + (own.min - pivot) * factor, pivot + (own.max - pivot) * factor});
    node->parts = {*this};
    node->a = pivot;
    node->r = factor;
    return Shape(std::move(node));
}

Shape Shape::MirroredX(float x) const {
    if (!node_) return Shape();
    const Extent& own = node_->box;
    auto node = std::make_shared<Node>(Node::Kind::MirroredX, Extent{{2 * x - own.max.x, own.min.y}, {2 * x - own.min.x, own.max.y}});
    node->parts = {*this};
    node->r = x;
    return Shape(std::move(node));
}

}  // namespace ws

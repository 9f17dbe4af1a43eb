/*
 * Turns a list of points into a strip of triangles that faces the viewer. Append first drops
 * points that nearly coincide, then walks the rest, finding a sideways axis for the segments
 * before and after a point and blending them into one offset, and finally joins neighbouring
 * vertex pairs with indices. View supplies the sight line that those axes depend on, so a strip
 * must be rebuilt when the camera moves.
 */
#include "platform/render/RibbonBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/render/Camera.h"
#include "platform/scene/Transform.h"

namespace ws {
namespace {

constexpr float kMinSegment = 1e-5f;  // below this Vec3::normalized gives zero

// Unit length, or zero for a vector too short to have a direction; inline, as the strips are hot.
inline Vec3 Unit(Vec3 v) {
    const float squared = v.sqrMagnitude();
    return squared > 1e-20f ? v * (1.0f / std::sqrt(squared)) : Vec3::zero();
}

// The strip's sideways axis for one segment; a segment seen end-on picks any perpendicular.
Vec3 Side(Vec3 direction, Vec3 view) {
    // The cross product shrinks to zero as the segment lines up with the view. World up then
    // stands in, and right covers a segment that is itself vertical.
    Vec3 side = Vec3::Cross(direction, view);
    if (side.sqrMagnitude() < 1e-12f) side = Vec3::Cross(direction, Vec3::up());
    if (side.sqrMagnitude() < 1e-12f) side = Vec3::Cross(direction, Vec3::right());
    return Unit(side);
}

}  // namespace

RibbonBuilder::View RibbonBuilder::View::Of(const Camera& camera) {
    const Transform& eye = camera.transform();
    return {eye.position(), eye.forward(), camera.orthographic()};
}

Vec3 RibbonBuilder::View::DirectionTo(Vec3 point) const {
    if (orthographic) return forward;
    const Vec3 direction = point - position;
    // A point at the eye has no direction of its own, so the forward axis is used.
    return direction.sqrMagnitude() < 1e-12f ? forward : Unit(direction);
}

void RibbonBuilder::Append(std::span<const Point> points, bool loop, const View& view, Geometry& out) {
    kept_.clear();
    // Distance is measured from the last kept point, not the last input point, so many tiny steps
    // still add up to a new point.
    for (const Point& point : points)
        if (kept_.empty() || Vec3::Distance(point.position, kept_.back().position) > kMinSegment)
            kept_.push_back(point);
    const size_t n = kept_.size();
    if (n < 2) return;
    const bool closed = loop && n >= 3 && Vec3::Distance(kept_.front().position, kept_.back().position) <= kMinSegment;

    // Indices count from the vertices already in `out`, which lets several strips share one
    // Geometry.
    const auto first = static_cast<uint32_t>(out.vertices.size());
    // On a closed strip the first and last points are the same joint.
    Vec3 incoming = closed ? Unit(kept_[n - 1].position - kept_[n - 2].position) : Vec3::zero();
    for (size_t i = 0; i < n; ++i) {
        const Point& point = kept_[i];
        const Vec3 sight = view.DirectionTo(point.position);
        const bool hasIn = i > 0 || closed;
        const bool hasOut = i + 1 < n || closed;
        const Vec3 onward = i + 1 < n ? Unit(kept_[i + 1].position - point.position)
                                    : (closed ? Unit(kept_[1].position - kept_[0].position) : Vec3::zero());
        // Both sides use this point's own sight line, as under perspective it differs from the one
        // at the segment's other end.
        const Vec3 sideIn = hasIn ? Side(incoming, sight) : Vec3::zero();
        const Vec3 sideOut = hasOut ? Side(onward, sight) : Vec3::zero();
        incoming = onward;

        Vec3 offset = hasIn ? sideIn : sideOut;
        float stretch = 1.0f;
        if (hasIn && hasOut) {
            const Vec3 mitre = sideIn + sideOut;
            if (mitre.sqrMagnitude() > 1e-8f) {
                offset = Unit(mitre);
                const float cosine = Vec3::Dot(offset, sideIn);
                // The cosine is that of half the turn. A 90 degree turn gives 0.707 and a stretch
                // of 1.414, which keeps the strip's width constant; from 120 degrees on the cap of
                // 2 applies.
                stretch = cosine > 1.0f / kMitreLimit ? 1.0f / cosine : kMitreLimit;
            } else {
                stretch = kMitreLimit;  // a full turn back: no mitre direction exists
            }
        }
        const Vec3 half = offset * (point.width * 0.5f * stretch);
        out.vertices.push_back({point.position - half, point.color, {point.u, 0.0f}});
        out.vertices.push_back({point.position + half, point.color, {point.u, 1.0f}});
    }
    for (uint32_t i = 0; i + 1 < n; ++i) {
        // Point i owns vertices a and a + 1, and the next point a + 2 and a + 3. With first = 4
        // and i = 1 the triangles are 6, 7, 9 and 6, 9, 8.
        const uint32_t a = first + 2 * i;
        for (uint32_t index : {a, a + 1, a + 3, a, a + 3, a + 2}) out.indices.push_back(index);
    }
}

}  // namespace ws

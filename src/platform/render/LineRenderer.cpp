/*
 * Turns a list of points into a ribbon facing the camera. BuildGeometry first measures the
 * distance along the line, then converts it to a fraction that drives width, colour and texture
 * coordinate, and finally lets the ribbon builder make the triangles.
 */
#include "platform/render/LineRenderer.h"

#include <algorithm>
#include <string>

#include "platform/scene/Transform.h"
#include "platform/system/Log.h"

namespace ws {

LineRenderer::LineRenderer() : material_(Material::Create("Unlit")) { material_->transparent(true); }

void LineRenderer::positionCount(int count) { positions_.resize(static_cast<size_t>(std::max(count, 0))); }

void LineRenderer::SetPosition(int index, Vec3 position) {
    if (index < 0 || index >= positionCount()) {
        Log::Warning("LineRenderer::SetPosition: index " + std::to_string(index) + " is outside the " +
                     std::to_string(positionCount()) + " positions");
        return;
    }
    positions_[static_cast<size_t>(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions_[static_cast<size_t>(index)] : Vec3::zero();
}

void LineRenderer::BuildGeometry(const Camera& camera, std::vector<Geometry>& out) {
    if (!material_ || positions_.size() < 2) return;
    // Clearing keeps the vector's capacity for the next frame.
    points_.clear();
    float length = 0.0f;
    auto add = [&](Vec3 local) {
        const Vec3 world = useWorldSpace_ ? local : transform().TransformPoint(local);
        // The length is updated before the point is stored, so each point's u holds the distance
        // travelled up to and including it. Distances are measured in world space, after any
        // transform.
        if (!points_.empty()) length += Vec3::Distance(points_.back().position, world);
        points_.push_back({world, 0.0f, Color::white(), length});
    };
    for (const Vec3& position : positions_) add(position);
    // The first point is repeated at the end so that the closing segment counts towards the length
    // and the fraction reaches 1 there.
    if (loop_) add(positions_.front());
    // Points that all coincide give no length, and the division below would be by zero.
    if (length <= 0.0f) return;
    for (auto& point : points_) {
        // Distances 0, 3 and 4 become 0, 0.75 and 1, so widths from 0.2 to 0.6 give 0.5 at the
        // middle point.
        const float t = point.u / length;
        point.u = t;
        point.width = Mathf::LerpUnclamped(startWidth_, endWidth_, t);
        point.color = Color::LerpUnclamped(startColor_, endColor_, t);
    }
    Geometry geometry{material_, {}, {}};
    ribbon_.Append(points_, loop_, RibbonBuilder::View::Of(camera), geometry);
    if (!geometry.empty()) out.push_back(std::move(geometry));
}

}  // namespace ws

/*
 * Records where an object has been and draws the path as a ribbon that ages away. Update advances
 * the trail's own clock, drops expired points and then may record a new one; BuildGeometry reads
 * those points without changing them, ordering them from the head back. Ages are measured on that
 * clock, so they grow only when Update runs.
 */
#include "platform/render/TrailRenderer.h"

#include <algorithm>

#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

namespace ws {

TrailRenderer::TrailRenderer() : material_(Material::Create("Unlit")) { material_->transparent(true); }

// The points and clock are left at their defaults. wasEmitting_ takes the value of emitting_, so a
// copy that isn't emitting doesn't record a closing point on its first Update.
TrailRenderer::TrailRenderer(const TrailRenderer& other)
    : Behaviour(other),
      time_(other.time_),
      minVertexDistance_(other.minVertexDistance_),
      startWidth_(other.startWidth_),
      endWidth_(other.endWidth_),
      startColor_(other.startColor_),
      endColor_(other.endColor_),
      widthCurve_(other.widthCurve_),
      alphaCurve_(other.alphaCurve_),
      emitting_(other.emitting_),
      wasEmitting_(other.emitting_),
      material_(other.material_) {}

Vec3 TrailRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? points_[static_cast<size_t>(index)].position : Vec3::zero();
}

void TrailRenderer::Record(Vec3 position) {
    // With a minimum distance of 0 a resting object passes the test in Update every frame; this
    // stops the repeats piling up.
    if (!points_.empty() && Vec3::Distance(points_.back().position, position) <= 0.0f) return;
    points_.push_back({position, clock_});
}

void TrailRenderer::OnEnable() {
    GeometryRenderer::OnEnable();
    Clear();
}

void TrailRenderer::Update() {
    clock_ += Time::deltaTime();
    // Points are stored oldest first, so the expired ones form a prefix. With a time of 0.5 and
    // the clock at 2.0, a point born at 1.5 goes and one born at 1.6 ends the search.
    const auto expired = std::find_if(points_.begin(), points_.end(),
                                      [&](const TrailPoint& point) { return clock_ - point.born < time_; });
    points_.erase(points_.begin(), expired);
    const Vec3 here = transform().position();
    if (!emitting_) {
        // Where the object stood when emitting stopped ends the trail.
        if (wasEmitting_) Record(here);
        wasEmitting_ = false;
        return;
    }
    wasEmitting_ = true;
    if (points_.empty() || Vec3::Distance(points_.back().position, here) >= minVertexDistance_) Record(here);
}

void TrailRenderer::BuildGeometry(const Camera& camera, std::vector<Geometry>& out) {
    if (!material_ || points_.empty() || time_ <= 0.0f) return;
    ribbonPoints_.clear();
    auto add = [&](Vec3 position, float age) {
        // The early return above keeps time_ over 0 here. At age 0.25 of 0.5, t is 0.5, and a
        // width going from 0.1 to 0 is 0.05.
        const float t = std::clamp(age / time_, 0.0f, 1.0f);
        ribbonPoints_.push_back({position, Mathf::LerpUnclamped(startWidth_, endWidth_, t),
                                 Color::LerpUnclamped(startColor_, endColor_, t), 0.0f});
    };
    if (emitting_) add(transform().position(), 0.0f);
    for (auto point = points_.rbegin(); point != points_.rend(); ++point) add(point->position, clock_ - point->born);
    // uv.x runs 0 at the head to 1 at the tail, by distance.
    float length = 0.0f;
    for (size_t i = 1; i < ribbonPoints_.size(); ++i) {
        length += Vec3::Distance(ribbonPoints_[i - 1].position, ribbonPoints_[i].position);
        ribbonPoints_[i].u = length;
    }
    // A lone point or a trail that hasn't moved has no length to divide by, and nothing to draw.
    if (length <= 0.0f) return;
    for (auto& point : ribbonPoints_) {
        // Points at distances 0, 1 and 4 get u 0, 0.25 and 1; the curves need this fraction, so
        // they wait for the total length.
        point.u /= length;
        point.width *= widthCurve_.Evaluate(point.u);
        point.color.a *= alphaCurve_.Evaluate(point.u);
    }
    Geometry geometry{material_, {}, {}};
    ribbon_.Append(ribbonPoints_, false, RibbonBuilder::View::Of(camera), geometry);
    if (!geometry.empty()) out.push_back(std::move(geometry));
}

}  // namespace ws

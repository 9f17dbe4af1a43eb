#pragma once

#include <algorithm>
#include <memory>
#include <utility>  // std::move for the curves
#include <vector>

#include "platform/math/AnimationCurve.h"
#include "platform/math/Color.h"
#include "platform/math/Vec3.h"
#include "platform/render/GeometryRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/RibbonBuilder.h"

namespace ws {

/// A camera-facing ribbon behind a moving object. Each Update records the object's world
/// position once it has moved `minVertexDistance` from the last point, and drops points older
/// than `time` game seconds; the ribbon's head always follows the object. Width and colour go
/// from the start values (age 0) to the end values (age `time`), so the default end alpha of 0
/// fades the tail out; two curves along the ribbon's length then shape it (a taper, a fade).
class TrailRenderer : public Behaviour<TrailRenderer, GeometryRenderer> {
public:
    /// Starts with a transparent "Unlit" material of its own.
    TrailRenderer();
    /// A copy shares the material and starts with no points.
    TrailRenderer(const TrailRenderer& other);

    /// How long a point lives, game seconds; negative counts as 0.
    float time() const { return time_; }
    void time(float seconds) { time_ = std::max(seconds, 0.0f); }
    /// World units the object moves before a new point is recorded.
    float minVertexDistance() const { return minVertexDistance_; }
    void minVertexDistance(float distance) { minVertexDistance_ = std::max(distance, 0.0f); }

    /// World units.
    float startWidth() const { return startWidth_; }
    void startWidth(float width) { startWidth_ = width; }
    float endWidth() const { return endWidth_; }
    void endWidth(float width) { endWidth_ = width; }
    Color startColor() const { return startColor_; }
    void startColor(Color color) { startColor_ = color; }
    /// Clear white by default.
    Color endColor() const { return endColor_; }
    void endColor(Color color) { endColor_ = color; }

    /// Multiplies the width by the fraction of the ribbon's length from the head (0) to the tail
    /// (1), on top of the change with age; 1 all along by default.
    const AnimationCurve& widthCurve() const { return widthCurve_; }
    void widthCurve(AnimationCurve curve) { widthCurve_ = std::move(curve); }
    /// Multiplies the alpha the same way, so a trail can fade along its length as well as with age.
    const AnimationCurve& alphaCurve() const { return alphaCurve_; }
    void alphaCurve(AnimationCurve curve) { alphaCurve_ = std::move(curve); }

    /// While false no points are added and the head stays where emitting stopped; the rest fade out.
    bool emitting() const { return emitting_; }
    void emitting(bool emitting) { emitting_ = emitting; }
    /// Drops every point at once.
    void Clear() { points_.clear(); }

    /// Recorded points, oldest first (the moving head not counted).
    int positionCount() const { return static_cast<int>(points_.size()); }
    /// World position of recorded point `index`; the origin when out of range.
    Vec3 GetPosition(int index) const;

    /// Shared as given; null draws nothing.
    const std::shared_ptr<Material>& material() const { return material_; }
    void material(std::shared_ptr<Material> material) { material_ = std::move(material); }

    void BuildGeometry(const Camera& camera, std::vector<Geometry>& out) override;

protected:
    /// Starts afresh, so a reused trail doesn't streak from where it was last.
    void OnEnable() override;
    void Update() override;

private:
    struct TrailPoint {
        Vec3 position;
        float born;  // on clock_
    };

    void Record(Vec3 position);

    float time_ = 0.5f;
    float minVertexDistance_ = 0.1f;
    float startWidth_ = 0.1f;
    float endWidth_ = 0.0f;
    Color startColor_ = Color::white();
    Color endColor_ = Color(1, 1, 1, 0);
    AnimationCurve widthCurve_ = AnimationCurve::Constant(1.0f);
    AnimationCurve alphaCurve_ = AnimationCurve::Constant(1.0f);
    bool emitting_ = true;
    bool wasEmitting_ = true;
    std::shared_ptr<Material> material_;
    float clock_ = 0.0f;  // game seconds this trail has been updated for
    std::vector<TrailPoint> points_;  // oldest first
    std::vector<RibbonBuilder::Point> ribbonPoints_;  // scratch
    RibbonBuilder ribbon_;
};

}  // namespace ws

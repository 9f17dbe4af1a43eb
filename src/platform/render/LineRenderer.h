#pragma once

#include <memory>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vec3.h"
#include "platform/render/GeometryRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/RibbonBuilder.h"

namespace ws {

/// A camera-facing ribbon through a list of points. Width and colour are interpolated from the
/// start to the end by the distance travelled along the line; uv.x runs 0..1 the same way.
class LineRenderer : public Behaviour<LineRenderer, GeometryRenderer> {
public:
    /// Starts with a transparent "Unlit" material of its own.
    LineRenderer();
    /// A copy shares the material.
    LineRenderer(const LineRenderer& other) = default;

    const std::vector<Vec3>& positions() const { return positions_; }
    void positions(std::vector<Vec3> positions) { positions_ = std::move(positions); }
    int positionCount() const { return static_cast<int>(positions_.size()); }
    /// Grows with points at the origin or drops points from the end; negative counts as 0.
    void positionCount(int count);
    /// Out of range is refused with a warning.
    void SetPosition(int index, Vec3 position);
    /// The origin when out of range.
    Vec3 GetPosition(int index) const;

    /// World units when set (the default); else positions are local to the transform.
    bool useWorldSpace() const { return useWorldSpace_; }
    void useWorldSpace(bool world) { useWorldSpace_ = world; }
    /// Joins the last point back to the first.
    bool loop() const { return loop_; }
    void loop(bool loop) { loop_ = loop; }

    /// World units.
    float startWidth() const { return startWidth_; }
    void startWidth(float width) { startWidth_ = width; }
    float endWidth() const { return endWidth_; }
    void endWidth(float width) { endWidth_ = width; }
    /// Sets both ends.
    void width(float width) { startWidth_ = endWidth_ = width; }
    Color startColor() const { return startColor_; }
    void startColor(Color color) { startColor_ = color; }
    Color endColor() const { return endColor_; }
    void endColor(Color color) { endColor_ = color; }

    /// Shared as given; null draws nothing.
    const std::shared_ptr<Material>& material() const { return material_; }
    void material(std::shared_ptr<Material> material) { material_ = std::move(material); }

    void BuildGeometry(const Camera& camera, std::vector<Geometry>& out) override;

private:
    std::vector<Vec3> positions_;
    bool useWorldSpace_ = true;
    bool loop_ = false;
    float startWidth_ = 0.1f;
    float endWidth_ = 0.1f;
    Color startColor_ = Color::white();
    Color endColor_ = Color::white();
    std::shared_ptr<Material> material_;
    std::vector<RibbonBuilder::Point> points_;  // scratch, kept to avoid allocating each frame
    RibbonBuilder ribbon_;
};

}  // namespace ws

#pragma once

#include <memory>
#include <vector>

#include "content/BladePlan.h"
#include "platform/math/Vec3.h"
#include "platform/render/Mesh.h"

namespace ws {

struct WeaponDesign;

/// Turns a design into a blade that grinding can finish: the family's outline fitted into a
/// brick, a point every `kStep` along it, stages from coarse to fine on the edges that need
/// them, each with a wheel that can cut its target (the last target of an edge is the outline
/// as that wheel cuts it), the bevels and thickness of the finished blade, and the brick's
/// starting deviation.
class BladeGenerator {
public:
    /// Spacing of the blade's points along its length.
    static constexpr float kStep = 0.05f;
    /// With the weapon at the top of its clamp, a wheel sample hanging d below the axis reaches
    /// blade-local x = kReachTop − d.
    static constexpr float kReachTop = 0.10f;
    /// A stage wheel's samples hang between kReachTop + size.x + kLeastClearance and
    /// kReachTop + size.x + kMostClearance below its axis.
    static constexpr float kLeastClearance = 0.05f;
    static constexpr float kMostClearance = 0.45f;
    /// The brick's half-width never exceeds this.
    static constexpr float kMaxHalfWidth = 0.25f;
    /// The narrowest a blade gets anywhere, its tip included.
    static constexpr float kMinWidth = 0.012f;
    /// The brick stands at least this far out of the finished outline.
    static constexpr float kBrickMargin = 0.015f;

    /// The whole blade of `design`; throws std::invalid_argument for an unknown family.
    static BladePlan Generate(const WeaponDesign& design);

    /// The finished blade's mesh: the plan's 6 × P vertices, uv = (x, y), the flats in submesh 0
    /// and the bevels (and a spine's wall) in submesh 1.
    static std::shared_ptr<Mesh> BladeMesh(const BladePlan& plan);
    /// The stage strip's layout: 2 × P vertices of no width, just outside the back of the layer stack.
    static std::shared_ptr<Mesh> StripMesh(const BladePlan& plan);
    /// How far the brick `Blade::MakeBrick` makes stands from the plan's target edges, summed
    /// over every point of rows 0 and 5.
    static float BrickDeviation(const BladePlan& plan);
};

}  // namespace ws

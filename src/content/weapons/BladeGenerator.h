#pragma once

#include <memory>
#include <vector>

#include "content/weapons/BladePlan.h"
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
    /// Spacing of a stage wheel's samples: one per blade point, so a wheel held still grinds
    /// every point beneath it, not every other one.
    static constexpr float kWheelStep = 0.05f;
    /// With the weapon at the top of its drag, a wheel sample hanging d below the axis reaches
    /// blade-local x = kReachTop − d (the scene hangs the wheels there).
    static constexpr float kReachTop = 0.05f;
    /// How far the drag lifts the blade from where a stage puts it to the top of the drag, and
    /// how far it reaches either side of the wheel's centre on a 9:16 screen (world units).
    static constexpr float kDragTravel = 1.4856f;
    static constexpr float kDragSide = 0.77f;
    /// A first push straight up from where a stage puts the blade, 300 px of a 960 px screen:
    /// it grinds through nothing, with kFirstMoveRoom to spare.
    static constexpr float kFirstMove = 1.0825f;
    static constexpr float kFirstMoveRoom = 0.1f;
    /// Every target point can be ground to its line with the blade at least this far inside the
    /// drag's bounds, up and sideways.
    static constexpr float kReachRoom = 0.1f;
    /// Where a wheel hangs lower than its hardest line needs, the drag's top comes down to this
    /// far past that line: a push to the top stops there, close to every line.
    static constexpr float kStopRoom = 0.06f;
    /// A stage wheel's deepest sample hangs no lower than this below its axis.
    static constexpr float kMostDepth = 0.55f;
    /// The brick's half-width never exceeds this.
    static constexpr float kMaxHalfWidth = 0.25f;
    /// The narrowest a blade gets at its tip, and anywhere short of it: grinding past a line
    /// by less than kBreakRoom never grinds through.
    static constexpr float kMinWidth = 0.012f;
    static constexpr float kBreakRoom = 0.17f;
    /// Wherever the drag's top lets a straight push grind through, it first goes at least this
    /// far past the first target line under the wheel.
    static constexpr float kBreakGap = 0.08f;
    /// The brick stands at least this far out of the finished outline.
    static constexpr float kBrickMargin = 0.015f;

    /// The whole blade of `design`; throws std::invalid_argument for an unknown family.
    static BladePlan Generate(const WeaponDesign& design);

    /// The finished blade's mesh: the plan's 6 × P vertices, uv = (x, y), the flats in submesh 0
    /// and the bevels (and a spine's wall) in submesh 1.
    static std::shared_ptr<Mesh> BladeMesh(const BladePlan& plan);
    /// The stage strip's layout: 2 × P vertices of no width, just outside the back of the layer stack.
    static std::shared_ptr<Mesh> StripMesh(const BladePlan& plan);
    /// Where a hand's push may start and end for this wheel on this edge: the least and the
    /// most room a target point has, and the room the first push leaves before grinding through.
    /// `breakRoom` is how much farther than the strip under the wheel a straight push has to go
    /// to grind through, at the worst place along the drag where the drag's top lets it break
    /// (infinity where it stops every break short); `breakable` says whether any place does.
    struct Comfort {
        float leastReachRoom = 0.0f;
        float firstMoveRoom = 0.0f;
        bool everyPointReached = false;
        float breakRoom = 0.0f;
        bool breakable = false;
    };
    static Comfort Measure(const BladePlan& plan, size_t stage);
    /// How far the brick `Blade::MakeBrick` makes stands from the plan's target edges, summed
    /// over every point of rows 0 and 5.
    static float BrickDeviation(const BladePlan& plan);
};

}  // namespace ws

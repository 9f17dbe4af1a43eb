#pragma once

#include <memory>
#include <vector>

#include "geometry/GrindOutcome.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/Vec3.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"

namespace ws {

class Blade;

/// A spinning wheel whose surface is its profile curve swept around its local x axis. Each
/// grinding stage of a blade has one; the player holds one more as the sharpener. The wheel
/// probes the blade at its sample points and lets the blade remove material there.
class Grinder : public Behaviour<Grinder> {
public:
    /// Rebuild whenever a setting changes (the content builder calls `Generate` itself).
    bool autoGenerate = true;
    /// Radius factor along the axis, t in [0, 1] from one end to the other.
    AnimationCurve curve = AnimationCurve::Constant(1.0f);
    /// x: length along the axis; y: radius scale (and the sharpener's half column height).
    Vec3 size{1.0f, 1.0f, 1.0f};
    /// Spacing of the profile points (and of the sharpener's samples).
    float step = 0.1f;
    /// Rings around the axis, the closing ring at 360° included.
    int edges = 10;
    /// Degrees per second about the local x axis.
    float rotationSpeed = 360.0f;
    /// While this wheel grinds, the drag stops this much lower than its usual top: just past
    /// where the hardest point of its line is met, so a push to the top stays near the line.
    float dragDrop = 0.0f;
    // Made by Generate.
    int pointsCount = 0;
    std::vector<Vec3> line;
    std::shared_ptr<Mesh> mesh;

    /// Rebuilds `pointsCount`, `line` and `mesh` from the settings and shows the mesh.
    void Generate();
    /// A closed surface of revolution from `layersCount` rings of `pointsCount` vertices.
    static std::shared_ptr<Mesh> RoundMesh(const std::vector<Vec3>& vertices, int layersCount, int pointsCount);

    /// One grinding contact pass: the mean removal per line segment, and whether and where it
    /// broke the blade (the pass stops there; the caller acts on the break).
    GrindOutcome Grind(Blade& blade);
    /// One sharpening contact pass; `velocity` only turns the sparks.
    float Sharpen(Blade& blade, Vec3 velocity);

protected:
    void Update() override;
};

}  // namespace ws

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/math/Quat.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/render/Mesh.h"

namespace ws {

/// Closed meshes made from 2D drawings, for handles, guards and pommels: a profile turned
/// around the y axis, or an outline given depth with bevelled rims. Every mesh has normals, uv
/// in [0, 1] and its front faces outwards.
class MeshShapes {
public:
    /// A profile of (radius, y) points turned around the y axis, `sides` facets around. Walk
    /// the profile with the solid on its left (up the outside, in over the top); a profile that
    /// starts or ends on the axis is closed there. A turn sharper than about 40° stays a crease.
    /// `faceted` keeps each facet flat (an octagonal grip). u runs around, v along the profile.
    static std::shared_ptr<Mesh> Lathe(const std::vector<Vec2>& profile, int sides, bool faceted = false,
                                       std::string name = "lathe");
    /// A closed outline in the x–y plane (either winding) made `halfDepth` thick on each side of
    /// z = 0, its rims bevelled `bevel` wide (0 for square rims). uv is the outline's box.
    static std::shared_ptr<Mesh> Extrude(const std::vector<Vec2>& outline, float halfDepth, float bevel,
                                         std::string name = "extrusion");
    /// A ring around the z axis: a tube of radius `tube` around a circle of radius `radius`.
    static std::shared_ptr<Mesh> Ring(float radius, float tube, int segments = 32, int sides = 12);

    /// The area a closed outline encloses: positive when it winds anticlockwise.
    static float SignedArea(const std::vector<Vec2>& outline);
    /// The mesh moved by `rotation` then `offset`, normals turned with it.
    static std::shared_ptr<Mesh> Transformed(const Mesh& mesh, Quat rotation, Vec3 offset);
    /// One mesh holding all of `parts` (each part's submesh 0 only).
    static std::shared_ptr<Mesh> Merge(const std::vector<std::shared_ptr<Mesh>>& parts, std::string name);
};

}  // namespace ws

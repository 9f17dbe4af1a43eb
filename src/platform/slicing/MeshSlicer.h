#pragma once

#include <memory>
#include <optional>

#include "platform/math/Plane.h"
#include "platform/math/Vec3.h"
#include "platform/slicing/SlicedHull.h"

namespace ws {

class GameObject;
class Material;
class Mesh;

/// Cuts closed meshes in two along a plane. Each half keeps the original's submeshes (their
/// triangles split where the plane crosses them, positions, uv, normals and colours
/// interpolated along the cut) and gets a cap over the cut: the outline loops of the section,
/// holes included, triangulated by ear clipping, with planar uv over the section's extent and
/// flat normals facing out of that half. The plane through a vertex, along an edge or in a
/// face gives a clean result or a miss, never a crack.
class MeshSlicer {
public:
    /// Cuts `mesh` by `plane` (in the mesh's own space). The caps' triangles go into submesh
    /// `capSubmesh`: an existing one gets them added, `subMeshCount()` (or more) makes them a
    /// new last submesh. Nothing when the plane misses the mesh or leaves one side with no
    /// triangle.
    static std::optional<SlicedHull> Slice(const Mesh& mesh, const Plane& plane, int capSubmesh);

    /// Cuts the mesh of `object`'s `MeshFilter` by the world-space plane through `point` with
    /// `normal`. The caps are drawn with `capMaterial`: they join the submesh that the object's
    /// `MeshRenderer` draws with it when it has that material in a slot, else they form a new
    /// last submesh (for the slot the caller adds). Nothing without a mesh, a zero normal or a miss.
    static std::optional<SlicedHull> Slice(const GameObject& object, Vec3 point, Vec3 normal,
                                           const std::shared_ptr<Material>& capMaterial);
};

}  // namespace ws

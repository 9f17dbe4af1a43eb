#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/math/Color.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/render/ChangeStamp.h"

namespace ws {

/// Triangle geometry for the renderer and the colliders: positions with optional per-vertex
/// uv, normals and colours, and index lists in submeshes (submesh i is drawn with material
/// slot i). A value type; the scene shares one through `std::shared_ptr<Mesh>`.
/// Invariants the GPU relies on: every index is below `vertexCount()`, every list holds whole
/// triangles, and each attribute is either empty or one entry per vertex. Changes that would
/// break them are refused with an error line and leave the mesh as it was.
/// Front faces wind clockwise seen from the side their normal points to (left-handed space).
class Mesh {
public:
    static std::shared_ptr<Mesh> Create() { return std::make_shared<Mesh>(); }
    /// An independent copy under a new pointer; it starts at the same versions as the original.
    std::shared_ptr<Mesh> Copy() const { return std::make_shared<Mesh>(*this); }

    const std::string& name() const { return name_; }
    void name(std::string name) { name_ = std::move(name); }

    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    const std::vector<Vec3>& vertices() const { return vertices_; }
    /// Replaces the positions and recomputes the bounds. Attributes already set are resized to
    /// the new count (new entries zero). Refused when a triangle indexes past the new count.
    bool vertices(std::vector<Vec3> positions);
    /// The same, copied into the mesh's own storage: no allocation once it has the room.
    bool SetVertices(const std::vector<Vec3>& positions);

    const std::vector<Vec2>& uv() const { return uv_; }
    /// Empty, or one entry per vertex; anything else is refused.
    bool uv(std::vector<Vec2> uv);
    bool SetUVs(const std::vector<Vec2>& uv);
    const std::vector<Vec3>& normals() const { return normals_; }
    bool normals(std::vector<Vec3> normals);
    /// Per-vertex colours; empty means the material alone decides.
    const std::vector<Color>& colors() const { return colors_; }
    bool colors(std::vector<Color> colors);

    int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    /// Adds empty submeshes or drops the last ones; a negative count is refused.
    void subMeshCount(int count);
    /// The index list of one submesh; out of range gives an empty list and an error line.
    const std::vector<int>& GetTriangles(int submesh) const;
    /// Replaces one submesh's indices; the submesh must exist (see `subMeshCount(count)`).
    bool SetTriangles(std::vector<int> indices, int submesh);
    /// Every submesh's indices, concatenated in submesh order.
    std::vector<int> triangles() const;
    /// Makes the mesh a single submesh with these indices.
    bool triangles(std::vector<int> indices);

    /// Smooth normals: each vertex gets the area-weighted blend of the faces that use it;
    /// faces of zero area count for nothing, and a vertex used by none gets zero.
    void RecalculateNormals();
    /// The box around every vertex (referenced or not); zero size at the origin for no vertices.
    void RecalculateBounds();
    /// Local-space box, kept in step by `vertices(positions)` (worked out when next read, so a
    /// mesh edited several times a frame pays for it once).
    const Bounds& bounds() const {
        if (boundsStale_) RefreshBounds();
        return bounds_;
    }
    /// Overrides the box (a mesh animated in a shader, say) until the positions change.
    void bounds(const Bounds& bounds);

    /// Removes vertices, attributes and every submesh; the name stays.
    void Clear();

    /// Changes with every change of the mesh; never 0. Versions are unique across meshes.
    uint64_t version() const { return version_; }
    /// Changes with positions and attributes only: the vertex buffer needs an upload.
    uint64_t verticesVersion() const { return verticesVersion_; }
    /// Changes with the index lists only: the index buffer needs an upload.
    uint64_t trianglesVersion() const { return trianglesVersion_; }

private:
    template <class T>
    bool SetAttribute(std::vector<T>& attribute, std::vector<T> values, const char* what);
    bool AcceptsVertexCount(int count) const;
    void AfterVerticesSet();
    bool ValidTriangles(const std::vector<int>& indices, int submesh, int vertexCount) const;
    void VerticesChanged();
    void TrianglesChanged();

    std::string name_;
    std::vector<Vec3> vertices_;
    std::vector<Vec2> uv_;
    std::vector<Vec3> normals_;
    std::vector<Color> colors_;
    std::vector<std::vector<int>> subMeshes_;
    void RefreshBounds() const;

    mutable Bounds bounds_;
    mutable bool boundsStale_ = false;
    uint64_t version_ = ChangeStamp::Next();
    uint64_t verticesVersion_ = version_;
    uint64_t trianglesVersion_ = version_;
};

}  // namespace ws

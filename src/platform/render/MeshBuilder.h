#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/render/Mesh.h"

namespace ws {

/// Collects vertices and triangles for a mesh made in code, and keeps every triangle facing
/// the way its vertices' normals (or a given outward direction) say, so a generator never has
/// to think about winding.
class MeshBuilder {
public:
    /// Returns the new vertex's index.
    int Add(Vec3 position, Vec3 normal, Vec2 uv = {});
    /// A triangle whose front faces along its vertices' normals.
    void Triangle(int a, int b, int c);
    /// A triangle whose front faces along `outward`.
    void Triangle(int a, int b, int c, Vec3 outward);
    /// Two triangles, a b c and a c d, facing along the normals (or `outward` when given).
    void Quad(int a, int b, int c, int d);
    void Quad(int a, int b, int c, int d, Vec3 outward);

    /// Triangles added from now on go to submesh `index` (drawn with material slot `index`);
    /// the mesh gets as many submeshes as the highest index used. Submesh 0 until then.
    void submesh(int index);

    int vertexCount() const { return static_cast<int>(positions_.size()); }
    /// Builds the mesh; with `recalculateNormals` the given normals only decided the facing.
    std::shared_ptr<Mesh> Finish(std::string name, bool recalculateNormals = false);

private:
    std::vector<Vec3> positions_;
    std::vector<Vec3> normals_;
    std::vector<Vec2> uvs_;
    std::vector<std::vector<int>> submeshes_{1};
    size_t current_ = 0;
};

}  // namespace ws

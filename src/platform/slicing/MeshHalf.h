#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/render/Mesh.h"

namespace ws {

/// One side of a mesh being cut: the source vertices it uses (renumbered in the order they are
/// first used, so the half holds only what it draws), the new vertices along the cut and the
/// cap's, and its triangles per submesh. Carries the attributes the source has, and only those.
class MeshHalf {
public:
    /// A vertex that is not in the source: on a cut edge, or on the cap.
    struct Point {
        Vec3 position;
        Vec2 uv;
        Vec3 normal;
        Color color = Color::white();
    };

    /// `source` must outlive the half; `submeshCount` lists are made, all empty.
    MeshHalf(const Mesh& source, int submeshCount);

    /// Room for this many vertices and, per submesh, indices, so filling never reallocates.
    void Reserve(int vertices, const std::vector<int>& indicesPerSubmesh);
    /// The half's index of source vertex `index`, added the first time it is asked for.
    int Vertex(int index);
    /// The half's index of source vertex `index`, or -1 while the half does not use it.
    int IndexOf(int index) const { return remap_[static_cast<size_t>(index)]; }
    int Add(const Point& point);
    /// Puts a vertex elsewhere (onto the cap's point it meets).
    void Move(int index, Vec3 position) { positions_[static_cast<size_t>(index)] = position; }
    void Triangle(int submesh, int a, int b, int c);

    /// The point a fraction `t` of the way from source vertex `from` to `to`; the normal is
    /// renormalised.
    static Point Between(const Mesh& source, int from, int to, float t);

    const Vec3& position(int index) const { return positions_[static_cast<size_t>(index)]; }
    bool hasColors() const { return !source_.colors().empty(); }
    int triangleCount() const;

    /// Moves everything into a new mesh named `name`; the half is empty afterwards.
    std::shared_ptr<Mesh> Finish(const std::string& name);

private:
    const Mesh& source_;
    std::vector<int> remap_;  // source vertex -> index here, -1 while unused
    std::vector<Vec3> positions_;
    std::vector<Vec2> uv_;
    std::vector<Vec3> normals_;
    std::vector<Color> colors_;
    std::vector<std::vector<int>> submeshes_;
};

}  // namespace ws

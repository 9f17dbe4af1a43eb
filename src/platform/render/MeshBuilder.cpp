/*
 * Gathers vertices in parallel arrays and indices in one list per submesh, then hands them all to
 * a Mesh. Add returns the index that Triangle and Quad take, so vertices go in before the
 * triangles that use them. Each triangle is turned the wanted way before it is stored. Finish
 * moves the arrays out and resets the builder for another mesh.
 */
#include "platform/render/MeshBuilder.h"

#include <algorithm>
#include <utility>

namespace ws {

int MeshBuilder::Add(Vec3 position, Vec3 normal, Vec2 uv) {
    positions_.push_back(position);
    normals_.push_back(normal);
    uvs_.push_back(uv);
    return vertexCount() - 1;
}

void MeshBuilder::Triangle(int a, int b, int c) { Triangle(a, b, c, normals_[a] + normals_[b] + normals_[c]); }

void MeshBuilder::Triangle(int a, int b, int c, Vec3 outward) {
    // Front faces wind clockwise seen from outside, which puts cross(b - a, c - a) outwards.
    const Vec3 face = Vec3::Cross(positions_[b] - positions_[a], positions_[c] - positions_[a]);
    // A negative dot product means the face looks the wrong way, so 0 1 2 is stored as 0 2 1.
    // Exactly zero keeps the given order.
    if (Vec3::Dot(face, outward) < 0) std::swap(b, c);
    submeshes_[current_].insert(submeshes_[current_].end(), {a, b, c});
}

void MeshBuilder::Quad(int a, int b, int c, int d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
}

void MeshBuilder::Quad(int a, int b, int c, int d, Vec3 outward) {
    Triangle(a, b, c, outward);
    Triangle(a, c, d, outward);
}

void MeshBuilder::submesh(int index) {
    current_ = static_cast<size_t>(std::max(index, 0));
    if (submeshes_.size() <= current_) submeshes_.resize(current_ + 1);
}

std::shared_ptr<Mesh> MeshBuilder::Finish(std::string name, bool recalculateNormals) {
    auto mesh = Mesh::Create();
    mesh->name(std::move(name));
    // Positions go first because the mesh checks attribute sizes and indices against its vertex
    // count.
    mesh->vertices(std::move(positions_));
    mesh->uv(std::move(uvs_));
    mesh->subMeshCount(static_cast<int>(submeshes_.size()));
    for (size_t i = 0; i < submeshes_.size(); ++i) mesh->SetTriangles(std::move(submeshes_[i]), static_cast<int>(i));
    if (recalculateNormals) {
        mesh->RecalculateNormals();
    } else {
        mesh->normals(std::move(normals_));
    }
    *this = MeshBuilder();
    return mesh;
}

}  // namespace ws

/*
 * Collects one side of a cut as parallel vertex arrays plus an index list per submesh. Source
 * vertices enter through Vertex, which uses remap_ to copy each one once, and new ones through
 * Add; Triangle then takes the indices these return. Finish moves the arrays into a Mesh, so it
 * comes last.
 */
#include "platform/slicing/MeshHalf.h"

#include <cmath>
#include <utility>

namespace ws {

MeshHalf::MeshHalf(const Mesh& source, int submeshCount)
    : source_(source), remap_(source.vertices().size(), -1), submeshes_(static_cast<size_t>(submeshCount)) {}

void MeshHalf::Reserve(int vertices, const std::vector<int>& indicesPerSubmesh) {
    const auto count = static_cast<size_t>(vertices);
    positions_.reserve(count);
    // An attribute the source lacks stays empty here and in Vertex and Add, so each array is
    // either empty or as long as positions_.
    if (!source_.uv().empty()) uv_.reserve(count);
    if (!source_.normals().empty()) normals_.reserve(count);
    if (!source_.colors().empty()) colors_.reserve(count);
    for (size_t s = 0; s < submeshes_.size() && s < indicesPerSubmesh.size(); ++s)
        submeshes_[s].reserve(static_cast<size_t>(indicesPerSubmesh[s]));
}

int MeshHalf::Vertex(int index) {
    // A reference into remap_, so setting it below records the new index for later calls.
    int& mapped = remap_[static_cast<size_t>(index)];
    if (mapped >= 0) return mapped;
    const auto i = static_cast<size_t>(index);
    mapped = static_cast<int>(positions_.size());
    positions_.push_back(source_.vertices()[i]);
    if (!source_.uv().empty()) uv_.push_back(source_.uv()[i]);
    if (!source_.normals().empty()) normals_.push_back(source_.normals()[i]);
    if (!source_.colors().empty()) colors_.push_back(source_.colors()[i]);
    return mapped;
}

// Each call makes a new vertex, even at a position already present; callers that share one must
// keep the returned index.
int MeshHalf::Add(const Point& point) {
    const int index = static_cast<int>(positions_.size());
    positions_.push_back(point.position);
    if (!source_.uv().empty()) uv_.push_back(point.uv);
    if (!source_.normals().empty()) normals_.push_back(point.normal);
    if (!source_.colors().empty()) colors_.push_back(point.color);
    return index;
}

void MeshHalf::Triangle(int submesh, int a, int b, int c) {
    std::vector<int>& list = submeshes_[static_cast<size_t>(submesh)];
    list.push_back(a);
    list.push_back(b);
    list.push_back(c);
}

MeshHalf::Point MeshHalf::Between(const Mesh& source, int from, int to, float t) {
    const auto a = static_cast<size_t>(from), b = static_cast<size_t>(to);
    Point p;
    p.position = Vec3::LerpUnclamped(source.vertices()[a], source.vertices()[b], t);
    if (!source.uv().empty()) p.uv = Vec2::LerpUnclamped(source.uv()[a], source.uv()[b], t);
    if (!source.normals().empty()) {
        // Halfway between (1,0,0) and (0,1,0) lies (0.5,0.5,0), of length about 0.707, which the
        // division stretches back to 1. Exact opposites cancel to zero there, and the normal of
        // `from` is used instead.
        const Vec3 n = Vec3::LerpUnclamped(source.normals()[a], source.normals()[b], t);
        // By hand: Vec3::normalized gives zero for short vectors, which two nearly opposite normals make.
        const float length = n.magnitude();
        p.normal = length > 0.0f ? n / length : source.normals()[a];
    }
    if (!source.colors().empty()) p.color = Color::LerpUnclamped(source.colors()[a], source.colors()[b], t);
    return p;
}

int MeshHalf::triangleCount() const {
    size_t indices = 0;
    for (const auto& list : submeshes_) indices += list.size();
    // Triangle appends three indices at a time, so the division is exact.
    return static_cast<int>(indices / 3);
}

std::shared_ptr<Mesh> MeshHalf::Finish(const std::string& name) {
    auto mesh = Mesh::Create();
    mesh->name(name);
    mesh->vertices(std::move(positions_));
    mesh->uv(std::move(uv_));
    mesh->normals(std::move(normals_));
    mesh->colors(std::move(colors_));
    mesh->subMeshCount(static_cast<int>(submeshes_.size()));
    for (size_t s = 0; s < submeshes_.size(); ++s) mesh->SetTriangles(std::move(submeshes_[s]), static_cast<int>(s));
    // Drops the moved-from lists, so triangleCount gives 0 from here on.
    submeshes_.clear();
    return mesh;
}

}  // namespace ws

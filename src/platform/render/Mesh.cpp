/*
 * Guards every change to positions, attributes and triangles with a check, then records what
 * changed. These setters test their input first and return false with the mesh untouched, so a
 * refused call needs no undo. Accepted changes end in VerticesChanged or TrianglesChanged, whose
 * fresh stamps tell a reader which buffer is out of date. A position change only marks the box
 * stale, and the next read works it out. Triangles are checked against the current vertex count,
 * so positions must be set before the triangles that use them.
 */
#include "platform/render/Mesh.h"

#include <string>

#include "platform/system/Log.h"

namespace ws {

namespace {

std::string Describe(const std::string& name) { return "Mesh '" + name + "'"; }

// Plain comparisons: this runs for every mesh edited each frame.
Bounds BoxAround(const std::vector<Vec3>& vertices) {
    Bounds box;
    if (vertices.empty()) return box;
    // Starting from the first vertex, not from zero, keeps the origin out of the box: vertices at
    // x 5 and 7 give 5 to 7, not 0 to 7.
    Vec3 lo = vertices.front(), hi = vertices.front();
    for (const Vec3& v : vertices) {
        lo.x = v.x < lo.x ? v.x : lo.x;
        lo.y = v.y < lo.y ? v.y : lo.y;
        lo.z = v.z < lo.z ? v.z : lo.z;
        hi.x = v.x > hi.x ? v.x : hi.x;
        hi.y = v.y > hi.y ? v.y : hi.y;
        hi.z = v.z > hi.z ? v.z : hi.z;
    }
    box.SetMinMax(lo, hi);
    return box;
}

}  // namespace

bool Mesh::vertices(std::vector<Vec3> positions) {
    if (!AcceptsVertexCount(static_cast<int>(positions.size()))) return false;
    vertices_ = std::move(positions);
    AfterVerticesSet();
    return true;
}

bool Mesh::SetVertices(const std::vector<Vec3>& positions) {
    if (!AcceptsVertexCount(static_cast<int>(positions.size()))) return false;
    vertices_.assign(positions.begin(), positions.end());
    AfterVerticesSet();
    return true;
}

// A mesh of 8 vertices with a triangle 0 1 5 may shrink to 6 vertices but not to 4, because 5
// would then point past the end. Growing or keeping the count passes without a scan.
bool Mesh::AcceptsVertexCount(int count) const {
    // Indices were valid for the old count, so only a shrink needs a look.
    if (count < vertexCount())
        for (int s = 0; s < subMeshCount(); ++s)
            for (const int index : subMeshes_[static_cast<size_t>(s)])
                if (index >= count) {
                    Log::Error(Describe(name_) + ": " + std::to_string(count) + " vertices refused: submesh " +
                               std::to_string(s) + " uses vertex " + std::to_string(index) +
                               "; set the triangles first or Clear()");
                    return false;
                }
    return true;
}

void Mesh::AfterVerticesSet() {
    // An empty attribute means "not set", so it stays empty; resizing it would turn it into a full
    // array of entries.
    if (!normals_.empty()) normals_.resize(vertices_.size());
    if (!uv_.empty()) uv_.resize(vertices_.size());
    if (!colors_.empty()) colors_.resize(vertices_.size());
    // This also ends a box set by hand: the next bounds() call replaces it with one around the new
    // positions.
    boundsStale_ = true;
    VerticesChanged();
}

template <class T>
bool Mesh::SetAttribute(std::vector<T>& attribute, std::vector<T> values, const char* what) {
    // An empty list passes whatever the vertex count is, which is how an attribute is taken off
    // again.
    if (!values.empty() && values.size() != vertices_.size()) {
        Log::Error(Describe(name_) + ": " + std::to_string(values.size()) + " " + what + " refused for " +
                   std::to_string(vertices_.size()) + " vertices (give one per vertex, or none)");
        return false;
    }
    attribute = std::move(values);
    VerticesChanged();
    return true;
}

bool Mesh::uv(std::vector<Vec2> uv) { return SetAttribute(uv_, std::move(uv), "uv"); }

bool Mesh::SetUVs(const std::vector<Vec2>& uv) {
    if (!uv.empty() && uv.size() != vertices_.size()) return SetAttribute(uv_, uv, "uv");  // refused, with its message
    // Copying here instead of going through SetAttribute reuses the room uv_ already has, where a
    // by-value parameter would need a new vector on each call.
    uv_.assign(uv.begin(), uv.end());
    VerticesChanged();
    return true;
}

bool Mesh::normals(std::vector<Vec3> normals) { return SetAttribute(normals_, std::move(normals), "normals"); }

bool Mesh::colors(std::vector<Color> colors) { return SetAttribute(colors_, std::move(colors), "colours"); }

void Mesh::subMeshCount(int count) {
    if (count < 0) {
        Log::Error(Describe(name_) + ": submesh count " + std::to_string(count) + " refused");
        return;
    }
    // Asking for the present count leaves the stamps alone, so it causes no index upload.
    if (count == subMeshCount()) return;
    subMeshes_.resize(static_cast<size_t>(count));
    TrianglesChanged();
}

const std::vector<int>& Mesh::GetTriangles(int submesh) const {
    // The method returns a reference, so the failure case needs a list that outlives the call.
    static const std::vector<int> none;
    if (submesh < 0 || submesh >= subMeshCount()) {
        Log::Error(Describe(name_) + ": no submesh " + std::to_string(submesh) + " (it has " +
                   std::to_string(subMeshCount()) + ")");
        return none;
    }
    return subMeshes_[static_cast<size_t>(submesh)];
}

bool Mesh::ValidTriangles(const std::vector<int>& indices, int submesh, int vertexCount) const {
    const std::string refused = Describe(name_) + ": triangles for submesh " + std::to_string(submesh) + " refused: ";
    if (indices.size() % 3 != 0) {
        Log::Error(refused + std::to_string(indices.size()) + " indices is not a multiple of 3");
        return false;
    }
    for (const int index : indices)
        if (index < 0 || index >= vertexCount) {
            Log::Error(refused + "index " + std::to_string(index) + " is out of range for " +
                       std::to_string(vertexCount) + " vertices");
            return false;
        }
    return true;
}

bool Mesh::SetTriangles(std::vector<int> indices, int submesh) {
    if (submesh < 0 || submesh >= subMeshCount()) {
        Log::Error(Describe(name_) + ": triangles for submesh " + std::to_string(submesh) + " refused: the mesh has " +
                   std::to_string(subMeshCount()) + " submeshes (raise subMeshCount first)");
        return false;
    }
    if (!ValidTriangles(indices, submesh, vertexCount())) return false;
    subMeshes_[static_cast<size_t>(submesh)] = std::move(indices);
    TrianglesChanged();
    return true;
}

std::vector<int> Mesh::triangles() const {
    // Adding up the sizes first lets the joined list be allocated once.
    size_t total = 0;
    for (const auto& list : subMeshes_) total += list.size();
    std::vector<int> all;
    all.reserve(total);
    for (const auto& list : subMeshes_) all.insert(all.end(), list.begin(), list.end());
    return all;
}

bool Mesh::triangles(std::vector<int> indices) {
    // The 0 only names the submesh in an error message. It need not exist yet, so this also works
    // on a mesh with no submeshes, where SetTriangles would refuse.
    if (!ValidTriangles(indices, 0, vertexCount())) return false;
    subMeshes_.assign(1, std::move(indices));
    TrianglesChanged();
    return true;
}

void Mesh::RecalculateNormals() {
    // The cross product's length is twice the triangle's area: summing it weighs by area.
    // The sums build up in the normals' own storage, so a mesh edited every frame allocates nothing.
    std::vector<Vec3>& sums = normals_;
    // Each vertex starts from a zero sum whatever normals were there before, so calling this twice
    // gives the same result.
    sums.assign(vertices_.size(), Vec3::zero());
    const Vec3* v = vertices_.data();
    Vec3* n = sums.data();
    for (const auto& list : subMeshes_) {
        const int* index = list.data();
        // Rounds down to whole triangles so that index[i + 2] stays inside the list; 7 indices
        // would be read as 6.
        const size_t count = list.size() - list.size() % 3;
        // A face of zero area adds a zero vector: no branch needed to leave it out.
        for (size_t i = 0; i < count; i += 3) {
            const int a = index[i], b = index[i + 1], c = index[i + 2];
            // With a at the origin, b at (0, 0, 1) and c at (1, 0, 0) this is (0, 1, 0). Doubling
            // both edges makes its length 4, so that face pulls four times as hard on the shared
            // normals.
            const Vec3 face = Vec3::Cross(v[b] - v[a], v[c] - v[a]);
            n[a] += face;
            n[b] += face;
            n[c] += face;
        }
    }
    // Normalised by hand: Vec3::normalized gives zero below 1e-5, which small triangles reach.
    for (Vec3& normal : sums) {
        const float length = normal.magnitude();
        // A vertex used by no face has a zero sum; dividing by its length would fill the normal
        // with NaN.
        if (length > 0.0f) normal *= 1.0f / length;
    }
    VerticesChanged();
}

void Mesh::RecalculateBounds() {
    boundsStale_ = false;
    // Going through the setter means version_ moves only if the box really differs.
    bounds(BoxAround(vertices_));
}

void Mesh::RefreshBounds() const {
    // Reached from the const bounds(), so even a read may write these mutable fields. No new stamp
    // is needed, as the position change that made the box stale already took one.
    bounds_ = BoxAround(vertices_);
    boundsStale_ = false;
}

void Mesh::bounds(const Bounds& bounds) {
    boundsStale_ = false;
    if (bounds == bounds_) return;
    bounds_ = bounds;
    // Only the overall version moves: the box is in neither buffer, so a new one asks for no
    // upload.
    version_ = ChangeStamp::Next();
}
void Mesh::Clear() {
    vertices_.clear();
    uv_.clear();
    normals_.clear();
    colors_.clear();
    // No submesh is left afterwards, not even submesh 0, so SetTriangles is refused until
    // subMeshCount(count) or triangles(indices) makes one.
    subMeshes_.clear();
    bounds(Bounds());
    VerticesChanged();
    TrianglesChanged();
}

void Mesh::VerticesChanged() { version_ = verticesVersion_ = ChangeStamp::Next(); }

void Mesh::TrianglesChanged() { version_ = trianglesVersion_ = ChangeStamp::Next(); }

}  // namespace ws

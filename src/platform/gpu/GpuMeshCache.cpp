/*
 * Turns meshes into GPU buffers on request and refreshes them when version numbers differ. Get
 * finds or makes the entry, creates its buffers and vertex layout once, then sends vertices and
 * triangles separately. Triangles also affect vertices when normals had to be computed, so the two
 * checks are linked. Each request stamps the entry with the frame number, which Evict later
 * compares.
 */
#include "platform/gpu/GpuMeshCache.h"

#include <GLES3/gl3.h>

#include <cstddef>   // offsetof
#include <iterator>  // std::next

#include "platform/gpu/Shaders.h"
#include "platform/render/Mesh.h"

namespace ws {

namespace {

// Twelve tightly packed floats, 48 bytes: position at byte 0, normal at 12, uv at 24, colour at
// 32. CreateBuffers takes its stride and offsets from this struct.
struct MeshVertex {
    float position[3];
    float normal[3];
    float uv[2];
    float color[4];
};

void UploadVertices(const Mesh& mesh, GpuMesh& gpu) {
    const auto& positions = mesh.vertices();
    const auto& uv = mesh.uv();
    const auto& colors = mesh.colors();
    gpu.computedNormals = mesh.normals().empty() && !positions.empty();
    std::vector<Vec3> smooth;
    if (gpu.computedNormals) {
        // The mesh's own rule, on a scratch copy, so the mesh itself is left as it was.
        Mesh scratch = mesh;
        scratch.RecalculateNormals();
        smooth = scratch.normals();
    }
    const auto& normals = gpu.computedNormals ? smooth : mesh.normals();

    std::vector<MeshVertex> interleaved(positions.size());
    for (size_t i = 0; i < positions.size(); ++i) {
        MeshVertex& v = interleaved[i];
        v.position[0] = positions[i].x, v.position[1] = positions[i].y, v.position[2] = positions[i].z;
        // Attribute arrays may be shorter than the positions: missing normals and uvs become zero,
        // missing colours white.
        const Vec3 n = i < normals.size() ? normals[i] : Vec3::zero();
        v.normal[0] = n.x, v.normal[1] = n.y, v.normal[2] = n.z;
        const Vec2 t = i < uv.size() ? uv[i] : Vec2::zero();
        v.uv[0] = t.x, v.uv[1] = t.y;
        const Color c = i < colors.size() ? colors[i] : Color::white();
        v.color[0] = c.r, v.color[1] = c.g, v.color[2] = c.b, v.color[3] = c.a;
    }
    // The vertex array recorded this buffer's name in CreateBuffers, so new storage under the same
    // name needs no new attribute setup.
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices.id());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(MeshVertex)),
                 interleaved.data(), GL_STATIC_DRAW);
    gpu.verticesVersion = mesh.verticesVersion();
}

void UploadTriangles(const Mesh& mesh, GpuMesh& gpu) {
    std::vector<uint32_t> indices;
    gpu.submeshes.assign(static_cast<size_t>(mesh.subMeshCount()), {});
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        const auto& list = mesh.GetTriangles(s);
        // The drawn count is cut to whole triangles, but every index is still appended. A list of
        // 8 gives a count of 6, and the next submesh starts at 8.
        gpu.submeshes[static_cast<size_t>(s)] = {static_cast<uint32_t>(indices.size()),
                                                 static_cast<uint32_t>(list.size() - list.size() % 3)};
        for (int index : list) indices.push_back(static_cast<uint32_t>(index));
    }
    // The index buffer binding belongs to the bound vertex array, so the mesh's own must be bound
    // first, or another's would be changed.
    glBindVertexArray(gpu.vertexArray.id());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices.id());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
    gpu.trianglesVersion = mesh.trianglesVersion();
}

void CreateBuffers(GpuMesh& gpu) {
    gpu.vertexArray = GlObject::Make(GlObject::Kind::VertexArray);
    gpu.vertices = GlObject::Make(GlObject::Kind::Buffer);
    gpu.indices = GlObject::Make(GlObject::Kind::Buffer);
    glBindVertexArray(gpu.vertexArray.id());
    // glVertexAttribPointer captures the array buffer bound at the time of the call, so this
    // binding has to come before the attribute loop.
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices.id());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices.id());
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    const auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
    const struct {
        unsigned location;
        int size;
        size_t offset;
    } attributes[] = {{Shaders::kPosition, 3, offsetof(MeshVertex, position)},
                      {Shaders::kNormal, 3, offsetof(MeshVertex, normal)},
                      {Shaders::kUv, 2, offsetof(MeshVertex, uv)},
                      {Shaders::kColor, 4, offsetof(MeshVertex, color)}};
    for (const auto& a : attributes) {
        glEnableVertexAttribArray(a.location);
        glVertexAttribPointer(a.location, a.size, GL_FLOAT, GL_FALSE, stride, at(a.offset));
    }
    glBindVertexArray(0);
}

}  // namespace

const GpuMesh& GpuMeshCache::Get(const Mesh& mesh, uint64_t frame, bool& uploaded) {
    GpuMesh& gpu = meshes_[&mesh];
    uploaded = false;
    if (!gpu.vertexArray) CreateBuffers(gpu);
    // Read before any upload, because UploadTriangles overwrites the stored version and computed
    // normals need to know about the change too.
    const bool trianglesChanged = gpu.trianglesVersion != mesh.trianglesVersion();
    if (gpu.verticesVersion != mesh.verticesVersion() || (gpu.computedNormals && trianglesChanged)) {
        UploadVertices(mesh, gpu);
        uploaded = true;
    }
    if (trianglesChanged) {
        UploadTriangles(mesh, gpu);
        uploaded = true;
    }
    gpu.lastUsedFrame = frame;
    return gpu;
}

void GpuMeshCache::Evict(uint64_t frame, uint64_t keepFrames) {
    // An entry exactly keepFrames old stays: at frame 400 with 300 to keep, one last used at 100
    // survives and one from 99 goes.
    for (auto it = meshes_.begin(); it != meshes_.end();)
        it = frame - it->second.lastUsedFrame > keepFrames ? meshes_.erase(it) : std::next(it);
}

}  // namespace ws

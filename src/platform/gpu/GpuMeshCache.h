#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/gpu/GlObject.h"

namespace ws {

class Mesh;

/// A mesh as the GPU holds it: interleaved vertices, every submesh's indices in one buffer.
struct GpuMesh {
    /// One submesh: its first index in the index buffer and how many there are.
    struct Range {
        uint32_t first = 0;
        uint32_t count = 0;
    };
    GlObject vertexArray;
    GlObject vertices;
    GlObject indices;
    std::vector<Range> submeshes;
    uint64_t verticesVersion = 0;
    uint64_t trianglesVersion = 0;
    bool computedNormals = false;  // the mesh had none: ours depend on its triangles too
    uint64_t lastUsedFrame = 0;
};

/// GPU copies of meshes keyed by address. A mesh is uploaded again only in the part whose
/// version changed (versions are unique across meshes, so a new mesh at a reused address is
/// never mistaken for the old one), and entries not drawn for a while are freed.
class GpuMeshCache {
public:
    /// The mesh's buffers, uploading what changed since it was last asked for; `uploaded` tells
    /// whether anything went up. The reference lives until the next `Evict` or `Clear`.
    const GpuMesh& Get(const Mesh& mesh, uint64_t frame, bool& uploaded);
    /// Frees every entry not asked for in the `keepFrames` frames before `frame`.
    void Evict(uint64_t frame, uint64_t keepFrames);
    void Clear() { meshes_.clear(); }
    /// Meshes held on the GPU.
    size_t size() const { return meshes_.size(); }

private:
    std::unordered_map<const Mesh*, GpuMesh> meshes_;
};

}  // namespace ws

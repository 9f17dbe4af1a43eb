#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gpu/GlObject.h"
#include "platform/render/Geometry.h"

namespace ws {

/// The vertex and index buffers frame geometry streams through: the whole frame's vertices and
/// 32-bit indices go up in one upload, each buffer reallocated (orphaned) first so the GPU
/// never waits for last frame's draws. Capacity grows in powers of two and is kept.
class DynamicBuffer {
public:
    /// Makes the buffers and the vertex layout (position, colour, uv; no normal).
    void Create();
    /// Replaces the contents; `indices` already point into `vertices` as a whole.
    void Upload(const std::vector<GeometryVertex>& vertices, const std::vector<uint32_t>& indices);
    /// Binds the vertex array (and with it the index buffer) for drawing.
    void Bind() const;

    /// Bytes held on the GPU by both buffers.
    size_t capacityBytes() const { return vertexCapacity_ + indexCapacity_; }

private:
    GlObject vertexArray_;
    GlObject vertices_;
    GlObject indices_;
    size_t vertexCapacity_ = 0;
    size_t indexCapacity_ = 0;
};

}  // namespace ws

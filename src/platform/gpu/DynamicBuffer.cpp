/*
 * Holds a frame's streamed vertices and indices in two GL buffers behind one vertex array. Create
 * must run first, as it makes the objects and records the attribute layout; after that, Upload
 * refills the buffers and Bind selects the vertex array for drawing. The buffer names stay the
 * same when storage grows, so the recorded layout remains valid.
 */
#include "platform/gpu/DynamicBuffer.h"

#include <GLES3/gl3.h>

#include <cstddef>  // offsetof

#include "platform/gpu/Shaders.h"

namespace ws {

namespace {

// Three position, four colour and two uv floats, with no padding between them.
static_assert(sizeof(GeometryVertex) == 9 * sizeof(float), "GeometryVertex is uploaded as it lies in memory");

// Capacity is in bytes and doubles until it fits: from 0, a need of 10000 goes 4096, 8192, 16384.
size_t Grown(size_t capacity, size_t needed) {
    size_t grown = capacity > 0 ? capacity : 4096;
    while (grown < needed) grown *= 2;
    return grown;
}

// Orphans the old storage when it must grow or when the frame rewrites it, then writes the new data.
void Stream(GLenum target, size_t& capacity, const void* data, size_t bytes) {
    if (bytes == 0) return;
    capacity = bytes > capacity ? Grown(capacity, bytes) : capacity;
    // Respecifying the storage even at an unchanged size lets the driver hand out fresh memory
    // instead of waiting for draws that still read the old data.
    glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace

void DynamicBuffer::Create() {
    vertexArray_ = GlObject::Make(GlObject::Kind::VertexArray);
    vertices_ = GlObject::Make(GlObject::Kind::Buffer);
    indices_ = GlObject::Make(GlObject::Kind::Buffer);
    // New buffers have no storage yet, so capacities from earlier ones must not carry over.
    vertexCapacity_ = indexCapacity_ = 0;
    glBindVertexArray(vertexArray_.id());
    glBindBuffer(GL_ARRAY_BUFFER, vertices_.id());
    // The vertex array remembers this index buffer binding, so it must be made while the array is
    // bound. Each attribute pointer likewise captures the buffer bound to GL_ARRAY_BUFFER at its
    // call.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.id());
    const auto stride = static_cast<GLsizei>(sizeof(GeometryVertex));
    const auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
    glEnableVertexAttribArray(Shaders::kPosition);
    glVertexAttribPointer(Shaders::kPosition, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(GeometryVertex, position)));
    glEnableVertexAttribArray(Shaders::kColor);
    glVertexAttribPointer(Shaders::kColor, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(GeometryVertex, color)));
    glEnableVertexAttribArray(Shaders::kUv);
    glVertexAttribPointer(Shaders::kUv, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(GeometryVertex, uv)));
    glDisableVertexAttribArray(Shaders::kNormal);
    glBindVertexArray(0);
}

void DynamicBuffer::Upload(const std::vector<GeometryVertex>& vertices, const std::vector<uint32_t>& indices) {
    // Index buffer bindings belong to the bound vertex array, so unbinding first keeps the
    // bindings below from changing whichever array was last in use.
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_.id());
    Stream(GL_ARRAY_BUFFER, vertexCapacity_, vertices.data(), vertices.size() * sizeof(GeometryVertex));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.id());
    Stream(GL_ELEMENT_ARRAY_BUFFER, indexCapacity_, indices.data(), indices.size() * sizeof(uint32_t));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void DynamicBuffer::Bind() const { glBindVertexArray(vertexArray_.id()); }

}  // namespace ws

#pragma once

#include <cstddef>
#include <cstdint>

namespace ws {

/// Owns one GL object name and deletes it with the matching call; move-only. The GL context it
/// was made in must be current when it is destroyed.
class GlObject {
public:
    enum class Kind : uint8_t { Buffer, Texture, Framebuffer, Renderbuffer, VertexArray, Program, Shader };

    GlObject() = default;
    /// A new name of `kind` (a shader is made as `shaderType`, GL_VERTEX_SHADER or GL_FRAGMENT_SHADER).
    static GlObject Make(Kind kind, unsigned shaderType = 0);
    ~GlObject() { Release(); }
    GlObject(GlObject&& other) noexcept : kind_(other.kind_), id_(other.id_) { other.id_ = 0; }
    GlObject& operator=(GlObject&& other) noexcept;
    GlObject(const GlObject&) = delete;
    GlObject& operator=(const GlObject&) = delete;

    /// The GL name; 0 when empty.
    unsigned id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }
    /// Deletes the object now; the holder is empty afterwards.
    void Release();
    /// GL names made through this class and not yet deleted, in every context: what a long run
    /// checks for leaks.
    static size_t live() { return live_; }

private:
    GlObject(Kind kind, unsigned id) : kind_(kind), id_(id) {}

    Kind kind_ = Kind::Buffer;
    unsigned id_ = 0;
    static inline size_t live_ = 0;
};

}  // namespace ws

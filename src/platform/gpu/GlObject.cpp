/*
 * Creates, transfers and deletes GL names while keeping one process-wide count of those still
 * alive. Make picks the generating call by kind, and Release picks the matching delete call.
 * Destruction and move assignment both go through Release, so the count drops in one place.
 */
#include "platform/gpu/GlObject.h"

#include <GLES3/gl3.h>

namespace ws {

GlObject GlObject::Make(Kind kind, unsigned shaderType) {
    GLuint id = 0;
    switch (kind) {
        case Kind::Buffer: glGenBuffers(1, &id); break;
        case Kind::Texture: glGenTextures(1, &id); break;
        case Kind::Framebuffer: glGenFramebuffers(1, &id); break;
        case Kind::Renderbuffer: glGenRenderbuffers(1, &id); break;
        case Kind::VertexArray: glGenVertexArrays(1, &id); break;
        case Kind::Program: id = glCreateProgram(); break;
        case Kind::Shader: id = glCreateShader(shaderType); break;
    }
    // A failed creation returns 0 and is not counted, matching Release, which skips id 0.
    if (id != 0) ++live_;
    return GlObject(kind, id);
}

GlObject& GlObject::operator=(GlObject&& other) noexcept {
    if (this != &other) {
        // The old name must go before id_ is overwritten, or nothing could delete it.
        Release();
        kind_ = other.kind_;
        id_ = other.id_;
        other.id_ = 0;
    }
    return *this;
}

void GlObject::Release() {
    if (id_ == 0) return;
    switch (kind_) {
        case Kind::Buffer: glDeleteBuffers(1, &id_); break;
        case Kind::Texture: glDeleteTextures(1, &id_); break;
        case Kind::Framebuffer: glDeleteFramebuffers(1, &id_); break;
        case Kind::Renderbuffer: glDeleteRenderbuffers(1, &id_); break;
        case Kind::VertexArray: glDeleteVertexArrays(1, &id_); break;
        case Kind::Program: glDeleteProgram(id_); break;
        case Kind::Shader: glDeleteShader(id_); break;
    }
    --live_;
    id_ = 0;
}

}  // namespace ws

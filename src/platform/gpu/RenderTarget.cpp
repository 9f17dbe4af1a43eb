/*
 * Keeps a framebuffer and its renderbuffers matched to the last size, sample count and depth asked
 * for. `Resize` returns early when nothing changed and otherwise rebuilds everything from empty.
 * The methods that bind a framebuffer leave it bound, so callers must bind their own afterwards.
 */
#include "platform/gpu/RenderTarget.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <string>

#include "platform/system/Log.h"

namespace ws {

namespace {

void Storage(GLuint renderbuffer, int samples, GLenum format, int width, int height) {
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    if (samples > 0)
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    else
        glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
}

}  // namespace

bool RenderTarget::Resize(int width, int height, int samples, bool depth) {
    // Compares with the samples asked for, not those used: asking for 8 where the limit is 4
    // stores 4 in `samples_`, and comparing with that would rebuild on every call. An incomplete
    // target is likewise not retried until an argument changes.
    if (framebuffer_ && width == width_ && height == height_ && samples == askedSamples_ && depth == hasDepth_)
        return complete_;
    Release();
    if (width <= 0 || height <= 0) {
        Log::Error("RenderTarget: size " + std::to_string(width) + " x " + std::to_string(height) + " refused");
        return false;
    }
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // With a limit of 4, asking for 8 gives 4, and asking for 1 or less gives 0.
    const int used = samples > 1 ? std::min(samples, static_cast<int>(maxSamples)) : 0;

    framebuffer_ = GlObject::Make(GlObject::Kind::Framebuffer);
    colour_ = GlObject::Make(GlObject::Kind::Renderbuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.id());
    Storage(colour_.id(), used > 1 ? used : 0, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_.id());
    if (depth) {
        depth_ = GlObject::Make(GlObject::Kind::Renderbuffer);
        Storage(depth_.id(), used > 1 ? used : 0, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_.id());
    }
    glBindRenderbuffer(GL_RENDERBUFFER, 0);

    width_ = width;
    height_ = height;
    samples_ = used > 1 ? used : 0;
    askedSamples_ = samples;
    hasDepth_ = depth;
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    complete_ = status == GL_FRAMEBUFFER_COMPLETE;
    if (!complete_)
        Log::Error("RenderTarget: framebuffer " + std::to_string(width) + " x " + std::to_string(height) + " with " +
                   std::to_string(samples_) + " samples is incomplete (status " + std::to_string(status) + ")");
    return complete_;
}

void RenderTarget::Release() {
    framebuffer_.Release();
    colour_.Release();
    depth_.Release();
    width_ = height_ = samples_ = 0;
    // No request for a real sample count equals -1, and the empty `framebuffer_` already forces
    // the next `Resize` to rebuild.
    askedSamples_ = -1;
    complete_ = false;
}

// Both rectangles are the same because GLES 3 refuses to resolve a multisampled source into a
// different one.
void RenderTarget::BlitTo(unsigned framebuffer) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_.id());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

// The contents are undefined afterwards, so discard colour only after `BlitTo`. Depth is skipped
// when the target has none.
void RenderTarget::Discard(bool colour, bool depth) const {
    GLenum attachments[2];
    GLsizei count = 0;
    if (colour) attachments[count++] = GL_COLOR_ATTACHMENT0;
    if (depth && depth_) attachments[count++] = GL_DEPTH_ATTACHMENT;
    if (count == 0) return;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.id());
    glInvalidateFramebuffer(GL_FRAMEBUFFER, count, attachments);
}

}  // namespace ws

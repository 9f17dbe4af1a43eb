#pragma once

#include "platform/gpu/GlObject.h"

namespace ws {

/// A framebuffer with an RGBA8 colour renderbuffer and, when asked, a 24-bit depth one,
/// single-sampled or multisampled. Its GL objects belong to the context current when it was sized.
class RenderTarget {
public:
    /// (Re)makes the attachments when the size, samples or depth change; `samples` <= 1 means
    /// single-sampled, and more are clamped to GL_MAX_SAMPLES. False (logged) when incomplete.
    bool Resize(int width, int height, int samples, bool depth);
    /// Frees the GL objects; the target reads as empty.
    void Release();

    unsigned framebuffer() const { return framebuffer_.id(); }
    int width() const { return width_; }
    int height() const { return height_; }
    /// The samples actually used; 0 when single-sampled.
    int samples() const { return samples_; }
    bool complete() const { return complete_; }

    /// Copies (resolving when multisampled) the whole colour into `framebuffer`, at the same size.
    void BlitTo(unsigned framebuffer) const;
    /// Tells the GPU the attachments need not be kept (tile memory stays on chip).
    void Discard(bool colour, bool depth) const;

private:
    GlObject framebuffer_;
    GlObject colour_;
    GlObject depth_;
    int width_ = 0;
    int height_ = 0;
    int samples_ = 0;
    int askedSamples_ = -1;
    bool hasDepth_ = false;
    bool complete_ = false;
};

}  // namespace ws

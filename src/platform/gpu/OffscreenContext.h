#pragma once

// Native only: tests, benchmarks and screenshots draw without a window; the browser always has its canvas.
#ifndef __EMSCRIPTEN__

#include <string>

namespace ws {

/// A GLES 3 context with no window, made current on this thread while it lives: Mesa's
/// surfaceless platform when there is one, else the default display with a 1x1 pbuffer.
/// Draw into your own framebuffer (`GpuRenderer` does). Move-only in spirit: not copyable.
class OffscreenContext {
public:
    OffscreenContext();
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    /// True when the context was made and is current.
    bool valid() const { return context_ != nullptr; }
    /// Why no context could be made; empty when valid.
    const std::string& error() const { return error_; }
    /// The GL renderer's name ("llvmpipe ..."), for logs and benchmark labels.
    std::string renderer() const;
    /// Makes this context current again (after another one was).
    bool MakeCurrent() const;

private:
    bool TryDisplay(void* display, bool pbuffer);

    // EGLDisplay, EGLSurface, EGLContext: EGL's headers stay out of this one.
    void* display_ = nullptr;
    void* surface_ = nullptr;
    void* context_ = nullptr;
    std::string error_;
};

}  // namespace ws

#endif

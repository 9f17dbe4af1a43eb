/*
 * Gets a GLES 3 context from EGL without a window. The constructor hands up to two displays to
 * `TryDisplay`, which takes one from initialisation to a current context and stores the three
 * handles only when every step has worked. A failed try leaves just its message in `error_`, so a
 * null `context_` tells the other methods there is nothing to use or free.
 */
#ifndef __EMSCRIPTEN__

#include "platform/gpu/OffscreenContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>  // the surfaceless platform and eglGetPlatformDisplayEXT
#include <GLES3/gl3.h>

#include <cstdio>
#include <cstring>

namespace ws {

namespace {

// `eglGetError` also resets the error, so call this straight after the failing call, before any
// clean-up through EGL.
std::string EglError(const char* what) {
    char line[96];
    std::snprintf(line, sizeof line, "%s failed (EGL error 0x%04X)", what, static_cast<unsigned>(eglGetError()));
    return line;
}

// Client extensions are asked for without a display; an EGL that can't answer returns null, which
// counts as not having it.
bool HasClientExtension(const char* name) {
    const char* all = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    return all && std::strstr(all, name) != nullptr;
}

}  // namespace

OffscreenContext::OffscreenContext() {
    if (HasClientExtension("EGL_MESA_platform_surfaceless")) {
        auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay &&
            TryDisplay(getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr), false))
            return;
    }
    // The second try overwrites or clears `error_`, so the first message is kept here to report
    // both.
    const std::string surfaceless = error_;
    if (TryDisplay(eglGetDisplay(EGL_DEFAULT_DISPLAY), true)) return;
    if (!surfaceless.empty()) error_ = surfaceless + "; default display: " + error_;
}

bool OffscreenContext::TryDisplay(void* handle, bool pbuffer) {
    auto display = static_cast<EGLDisplay>(handle);
    if (display == EGL_NO_DISPLAY) {
        error_ = "no EGL display";
        return false;
    }
    if (!eglInitialize(display, nullptr, nullptr)) {
        error_ = EglError("eglInitialize");
        return false;
    }
    // EGL assumes a window surface when `EGL_SURFACE_TYPE` is left out, so the surfaceless try
    // passes 0 to accept configs that support no surface.
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT,
                                       EGL_SURFACE_TYPE, pbuffer ? EGL_PBUFFER_BIT : 0,
                                       EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglBindAPI(EGL_OPENGL_ES_API) || !eglChooseConfig(display, configAttributes, &config, 1, &count) ||
        count == 0) {
        error_ = count == 0 ? std::string("no EGL config for GLES 3") : EglError("eglChooseConfig");
        eglTerminate(display);
        return false;
    }
    EGLSurface surface = EGL_NO_SURFACE;
    if (pbuffer) {
        const EGLint size[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
        surface = eglCreatePbufferSurface(display, config, size);
        if (surface == EGL_NO_SURFACE) {
            error_ = EglError("eglCreatePbufferSurface");
            eglTerminate(display);
            return false;
        }
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT || !eglMakeCurrent(display, surface, surface, context)) {
        // The message is built before the clean-up below, whose EGL calls would replace the error
        // code.
        error_ = EglError(context == EGL_NO_CONTEXT ? "eglCreateContext" : "eglMakeCurrent");
        if (context != EGL_NO_CONTEXT) eglDestroyContext(display, context);
        if (surface != EGL_NO_SURFACE) eglDestroySurface(display, surface);
        eglTerminate(display);
        return false;
    }
    display_ = display;
    surface_ = surface;
    context_ = context;
    error_.clear();
    return true;
}

OffscreenContext::~OffscreenContext() {
    if (!context_) return;
    // EGL puts off destroying a context that is still current, so it is unbound first.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display_, context_);
    if (surface_) eglDestroySurface(display_, surface_);
    eglTerminate(display_);
}

bool OffscreenContext::MakeCurrent() const {
    return context_ && eglMakeCurrent(display_, surface_, surface_, context_);
}

std::string OffscreenContext::renderer() const {
    if (!context_) return {};
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "";
}

}  // namespace ws

#endif

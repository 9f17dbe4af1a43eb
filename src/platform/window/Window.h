#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/input/Key.h"
#include "platform/input/QueuedInput.h"
#include "platform/math/Vec2.h"

struct GLFWwindow;

namespace ws {

/// The desktop window: GLFW with an OpenGL ES 3.0 context made through EGL, current on the
/// calling (main) thread. It keeps `Screen` at the drawable size in pixels (high-DPI aware) and
/// turns the left mouse button into the finger, in pixels of `Screen`'s play area from its bottom
/// left (beside the area, outside [0, width] x [0, height]).
class Window {
public:
    struct Settings {
        std::string title = "Whetstone";
        int width = 540;   // in screen coordinates (the window's size before DPI scaling)
        int height = 960;
        bool visible = true;
        bool vsync = true;
    };

    /// Null, with the reason in `error`, when there is no display or no GLES 3 context.
    static std::unique_ptr<Window> Open(const Settings& settings, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// The input source to install with `Input::use`; fed by this window's events.
    std::unique_ptr<InputSource> CreateInput() const;

    /// Handles the system's events (input, resize, close); call once per frame.
    void PollEvents();
    void SwapBuffers();
    bool closeRequested() const;

    /// The drawable size in pixels.
    int framebufferWidth() const { return framebufferWidth_; }
    int framebufferHeight() const { return framebufferHeight_; }
    /// Pixels per screen coordinate (2 on a typical high-DPI display).
    Vec2 contentScale() const;
    /// "vendor renderer, version" of the context, for the log.
    std::string rendererName() const;

private:
    Window() = default;
    void RefreshSize();
    void Push(const InputEvent& event) { queue_->push_back(event); }
    Vec2 ToScreen(double x, double y) const;
    void ReleaseEverything();

    static void OnCursor(GLFWwindow* handle, double x, double y);
    static void OnButton(GLFWwindow* handle, int button, int action, int mods);
    static void OnKey(GLFWwindow* handle, int key, int scancode, int action, int mods);
    static void OnFocus(GLFWwindow* handle, int focused);
    static void OnFramebufferSize(GLFWwindow* handle, int width, int height);

    GLFWwindow* handle_ = nullptr;  // owned: destroyed with the window
    std::shared_ptr<QueuedInput::Queue> queue_ = std::make_shared<QueuedInput::Queue>();
    int framebufferWidth_ = 0;
    int framebufferHeight_ = 0;
    bool pointerHeld_ = false;
    std::array<bool, kKeyCount> keysHeld_{};  // what this window reported pressed, by Key
    Vec2 lastPointer_;
};

}  // namespace ws

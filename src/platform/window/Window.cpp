/*
 * Opens a GLFW window with a GLES 3.0 context and turns its callbacks into `InputEvent`s. `Open`
 * stores the `Window` as the handle's user pointer, which is how the static callbacks find their
 * object. `PollEvents` lets GLFW call them, and they push into a queue shared with the source from
 * `CreateInput`. `RefreshSize` runs at opening and on each framebuffer change; the pointer
 * conversion relies on the size it stores.
 */
#include "platform/window/Window.h"

#define GLFW_INCLUDE_NONE  // the renderer includes the GLES 3 header itself
#include <GLFW/glfw3.h>
#include <GLES3/gl3.h>

#include <cstdlib>
#include <optional>

#include "platform/render/Screen.h"
#include "platform/system/Log.h"

namespace ws {
namespace {

Window* From(GLFWwindow* handle) { return static_cast<Window*>(glfwGetWindowUserPointer(handle)); }

// The ranges need `Key` to list the letters, digits and F1 to F12 without gaps, as GLFW does:
// GLFW_KEY_C is 2 past GLFW_KEY_A and gives the value 2 past `Key::A`. A key with no counterpart
// gives an empty result, and `OnKey` drops it.
std::optional<Key> KeyFromGlfw(int key) {
    if (key >= GLFW_KEY_A && key <= GLFW_KEY_Z) return static_cast<Key>(static_cast<int>(Key::A) + key - GLFW_KEY_A);
    if (key >= GLFW_KEY_0 && key <= GLFW_KEY_9)
        return static_cast<Key>(static_cast<int>(Key::Digit0) + key - GLFW_KEY_0);
    if (key >= GLFW_KEY_F1 && key <= GLFW_KEY_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + key - GLFW_KEY_F1);
    switch (key) {
        case GLFW_KEY_UP: return Key::Up;
        case GLFW_KEY_DOWN: return Key::Down;
        case GLFW_KEY_LEFT: return Key::Left;
        case GLFW_KEY_RIGHT: return Key::Right;
        case GLFW_KEY_ESCAPE: return Key::Escape;
        case GLFW_KEY_SPACE: return Key::Space;
        case GLFW_KEY_ENTER: return Key::Enter;
        case GLFW_KEY_KP_ENTER: return Key::Enter;
        case GLFW_KEY_BACKSPACE: return Key::Backspace;
        case GLFW_KEY_TAB: return Key::Tab;
        case GLFW_KEY_DELETE: return Key::Delete;
        case GLFW_KEY_LEFT_SHIFT: return Key::LeftShift;
        case GLFW_KEY_RIGHT_SHIFT: return Key::RightShift;
        case GLFW_KEY_LEFT_CONTROL: return Key::LeftControl;
        case GLFW_KEY_RIGHT_CONTROL: return Key::RightControl;
        case GLFW_KEY_LEFT_ALT: return Key::LeftAlt;
        case GLFW_KEY_RIGHT_ALT: return Key::RightAlt;
        default: return std::nullopt;
    }
}

// GLFW reports its errors through a callback; the latest one explains a failed call.
std::string& LastGlfwError() {
    static std::string message;
    return message;
}

void OnGlfwError(int, const char* description) { LastGlfwError() = description ? description : "unknown"; }

// GLFW is initialised once per process and ended at exit, after every window is gone.
bool InitGlfw(std::string& error) {
    // The result is kept: after a failed start, later calls fail too without trying again.
    static const bool ready = [] {
        // Set before `glfwInit`, which GLFW allows, so that a failing start already leaves its
        // reason in `LastGlfwError`.
        glfwSetErrorCallback(OnGlfwError);
        if (!glfwInit()) return false;
        std::atexit(glfwTerminate);
        return true;
    }();
    if (!ready) error = LastGlfwError();
    return ready;
}

// A variable that is set but empty counts as missing; either of the two is enough to go on.
bool NoDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (!x11 || !*x11) && (!wayland || !*wayland);
}

}  // namespace

std::unique_ptr<Window> Window::Open(const Settings& settings, std::string& error) {
    if (NoDisplay()) {
        error = "there is no display (DISPLAY is not set)";
        return nullptr;
    }
    if (!InitGlfw(error)) return nullptr;

    // Hints stay set in GLFW from one window to the next, so they are reset before this window's
    // own are given.
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_VISIBLE, settings.visible ? GLFW_TRUE : GLFW_FALSE);
    glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
    // The renderer draws into its own multisampled target; the window only receives the result.
    glfwWindowHint(GLFW_DEPTH_BITS, 0);
    glfwWindowHint(GLFW_SAMPLES, 0);

    GLFWwindow* handle = glfwCreateWindow(settings.width, settings.height, settings.title.c_str(), nullptr, nullptr);
    if (!handle) {
        // Some drivers offer GLES only through the native context API.
        glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_NATIVE_CONTEXT_API);
        // The other hints still hold, so the second try differs in the context API alone.
        handle = glfwCreateWindow(settings.width, settings.height, settings.title.c_str(), nullptr, nullptr);
    }
    if (!handle) {
        error = "cannot open an OpenGL ES 3.0 window: " + LastGlfwError();
        return nullptr;
    }

    std::unique_ptr<Window> window(new Window());
    window->handle_ = handle;
    // The callbacks read this pointer, so it is set before they are installed. The object lives on
    // the heap and cannot be copied, so its address holds while the handle exists.
    glfwSetWindowUserPointer(handle, window.get());
    glfwMakeContextCurrent(handle);
    // The swap interval applies to the current context, so `glfwMakeContextCurrent` must come
    // first.
    glfwSwapInterval(settings.vsync ? 1 : 0);
    glfwSetCursorPosCallback(handle, OnCursor);
    glfwSetMouseButtonCallback(handle, OnButton);
    glfwSetKeyCallback(handle, OnKey);
    glfwSetWindowFocusCallback(handle, OnFocus);
    glfwSetFramebufferSizeCallback(handle, OnFramebufferSize);
    // The callback reports later changes; the first size has to be asked for.
    window->RefreshSize();
    return window;
}

Window::~Window() {
    if (handle_) glfwDestroyWindow(handle_);
}

std::unique_ptr<InputSource> Window::CreateInput() const { return std::make_unique<QueuedInput>(queue_); }

void Window::PollEvents() { glfwPollEvents(); }

void Window::SwapBuffers() { glfwSwapBuffers(handle_); }

bool Window::closeRequested() const { return glfwWindowShouldClose(handle_); }

// Measured from the two sizes: a window 540 wide with a framebuffer 1080 wide gives 2. A window
// without area gives 1, which avoids dividing by zero.
Vec2 Window::contentScale() const {
    int width = 0, height = 0;
    glfwGetWindowSize(handle_, &width, &height);
    if (width <= 0 || height <= 0) return {1.0f, 1.0f};
    return {static_cast<float>(framebufferWidth_) / static_cast<float>(width),
            static_cast<float>(framebufferHeight_) / static_cast<float>(height)};
}

std::string Window::rendererName() const {
    const auto text = [](GLenum name) {
        const auto* value = reinterpret_cast<const char*>(glGetString(name));
        return std::string(value ? value : "?");
    };
    return text(GL_RENDERER) + ", " + text(GL_VERSION);
}

void Window::RefreshSize() {
    glfwGetFramebufferSize(handle_, &framebufferWidth_, &framebufferHeight_);
    // A minimised window reports 0 x 0: the screen keeps its last real size.
    if (framebufferWidth_ > 0 && framebufferHeight_ > 0) Screen::size(framebufferWidth_, framebufferHeight_);
    float scaleX = 1.0f, scaleY = 1.0f;
    glfwGetWindowContentScale(handle_, &scaleX, &scaleY);
    // A scale of 1 counts as 160 dpi, so a monitor at 1.5 gives 240.
    if (scaleX > 0.0f) Screen::dpi(160.0f * scaleX);
}

Vec2 Window::ToScreen(double x, double y) const {
    // GLFW gives screen coordinates from the top left; the game wants pixels from the play
    // area's bottom left, and a pointer beside the area lies outside the game's screen.
    const Vec2 scale = contentScale();
    // The y axis is flipped in framebuffer pixels: with a height of 1920 and a scale of 2, a
    // cursor at y 100 becomes 1920 - 200 = 1720 before `Screen` converts it.
    return Screen::WindowToScreen(
        {static_cast<float>(x) * scale.x, static_cast<float>(framebufferHeight_) - static_cast<float>(y) * scale.y});
}

// Sends a release for whatever was reported as pressed and clears the flags, so a real release
// that still arrives later finds nothing held and adds no second event.
void Window::ReleaseEverything() {
    if (pointerHeld_) Push(InputEvent::Release());
    pointerHeld_ = false;
    for (int i = 0; i < kKeyCount; ++i)
        if (keysHeld_[i]) Push(InputEvent::KeyUp(static_cast<Key>(i)));
    keysHeld_.fill(false);
}

void Window::OnCursor(GLFWwindow* handle, double x, double y) {
    Window* window = From(handle);
    window->lastPointer_ = window->ToScreen(x, y);
    window->Push(InputEvent::Move(window->lastPointer_));
}

void Window::OnButton(GLFWwindow* handle, int button, int action, int) {
    if (button != GLFW_MOUSE_BUTTON_LEFT) return;
    Window* window = From(handle);
    double x = 0, y = 0;
    // The button callback carries no position, so the cursor is asked for; the press is then right
    // even if no move came before it.
    glfwGetCursorPos(handle, &x, &y);
    window->lastPointer_ = window->ToScreen(x, y);
    if (action == GLFW_PRESS) {
        window->pointerHeld_ = true;
        window->Push(InputEvent::Press(window->lastPointer_));
    } else if (action == GLFW_RELEASE && window->pointerHeld_) {
        window->pointerHeld_ = false;
        window->Push(InputEvent::Release());
    }
}

void Window::OnKey(GLFWwindow* handle, int key, int, int action, int) {
    const std::optional<Key> mapped = KeyFromGlfw(key);
    // Repeats are dropped: a held key gives one `KeyDown` until it is let go.
    if (!mapped || action == GLFW_REPEAT) return;
    Window* window = From(handle);
    const auto index = static_cast<std::size_t>(*mapped);
    if (action == GLFW_PRESS) {
        window->keysHeld_[index] = true;
        window->Push(InputEvent::KeyDown(*mapped));
    } else if (window->keysHeld_[index]) {
        window->keysHeld_[index] = false;
        window->Push(InputEvent::KeyUp(*mapped));
    }
}

void Window::OnFocus(GLFWwindow* handle, int focused) {
    // Releases that happen while another window has focus never arrive, so they are sent now.
    if (!focused) From(handle)->ReleaseEverything();
}

void Window::OnFramebufferSize(GLFWwindow* handle, int, int) { From(handle)->RefreshSize(); }

}  // namespace ws

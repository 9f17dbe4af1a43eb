#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/input/QueuedInput.h"
#include "platform/math/Vec2.h"

struct EmscriptenTouchEvent;
struct EmscriptenMouseEvent;
struct EmscriptenVisibilityChangeEvent;
struct EmscriptenFocusEvent;

namespace ws {

/// The page's canvas ("#canvas") with a WebGL 2 context, current from `Open` on. It fills the
/// page, draws at the device's pixel ratio (at most `kMaxPixelRatio`) and keeps `Screen` at its
/// size in pixels. The first touch is the finger (others are ignored until it lifts), the left
/// mouse button too, held through drags that leave the canvas. Main thread only; one at a time.
class WebCanvas {
public:
    static constexpr const char* kSelector = "#canvas";
    static constexpr double kMaxPixelRatio = 2.0;

    /// Null, with the reason in `error`, when the browser gives no WebGL 2 context.
    static std::unique_ptr<WebCanvas> Open(std::string& error);
    ~WebCanvas();
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    /// The input source to install with `Input::use`; fed by this canvas's events.
    std::unique_ptr<InputSource> CreateInput() const;
    /// Called with false when the page is hidden and true when it is shown again.
    void visibility(std::function<void(bool visible)> changed) { visibilityChanged_ = std::move(changed); }
    /// Matches the canvas to the page's size and pixel ratio (the frame loop calls it each frame).
    void RefreshSize();
    /// "renderer, version" of the context, for the log.
    std::string rendererName() const;
    /// A point of the play area (pixels from its bottom left) in the page's CSS pixels (from the
    /// top left): where a finger would touch it.
    Vec2 ToPage(Vec2 screen) const;

private:
    WebCanvas() = default;
    // The finger's point: page CSS pixels to the play area's pixels, as `Screen` counts them.
    Vec2 ToScreen(double cssX, double cssY) const;
    void Push(const InputEvent& event) { queue_->push_back(event); }
    void ReleaseFinger();

    static int OnTouch(int type, const EmscriptenTouchEvent* event, void* canvas);
    static int OnMouse(int type, const EmscriptenMouseEvent* event, void* canvas);
    static int OnVisibility(int type, const EmscriptenVisibilityChangeEvent* event, void* canvas);
    static int OnBlur(int type, const EmscriptenFocusEvent* event, void* canvas);

    std::function<void(bool)> visibilityChanged_;
    int fingerTouch_ = -1;  // the identifier of the touch that is the finger; -1 when none is down
    bool mouseHeld_ = false;

    int context_ = 0;  // EMSCRIPTEN_WEBGL_CONTEXT_HANDLE
    std::shared_ptr<QueuedInput::Queue> queue_ = std::make_shared<QueuedInput::Queue>();
    int width_ = 0, height_ = 0;
    double cssWidth_ = 1.0, cssHeight_ = 1.0;
};

}  // namespace ws

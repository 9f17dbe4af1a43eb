/*
 * Opens a WebGL 2 context on the page's canvas, matches its pixel size to its displayed size and
 * turns browser events into the input of a single finger. Touch and mouse share that finger:
 * whichever presses first holds it until ReleaseFinger, and the other is ignored meanwhile. Points
 * pass through ToScreen before being queued, so they depend on the sizes RefreshSize stored last.
 */
#include "platform/web/WebCanvas.h"

#include <GLES3/gl3.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "platform/render/Screen.h"

namespace ws {

std::unique_ptr<WebCanvas> WebCanvas::Open(std::string& error) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    // The renderer draws into its own multisampled target; the canvas only receives the result.
    attributes.alpha = false;
    attributes.depth = false;
    attributes.antialias = false;
    // The browser may discard the canvas's contents once they are shown, so each frame has to be
    // drawn in full.
    attributes.preserveDrawingBuffer = false;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kSelector, &attributes);
    // Failure is reported as zero or a negative handle.
    if (context <= 0) {
        error = "this browser gives no WebGL 2 context";
        return nullptr;
    }
    emscripten_webgl_make_context_current(context);

    std::unique_ptr<WebCanvas> canvas(new WebCanvas());
    canvas->context_ = static_cast<int>(context);
    // The callbacks keep this raw address. Moving the unique_ptr does not change it, and the
    // destructor removes the listeners before the object goes.
    void* self = canvas.get();
    // Touches start on the canvas and stay its own until they end, wherever they move.
    emscripten_set_touchstart_callback(kSelector, self, true, OnTouch);
    emscripten_set_touchmove_callback(kSelector, self, true, OnTouch);
    emscripten_set_touchend_callback(kSelector, self, true, OnTouch);
    emscripten_set_touchcancel_callback(kSelector, self, true, OnTouch);
    // The mouse presses on the canvas; its moves and release are heard on the whole page.
    emscripten_set_mousedown_callback(kSelector, self, true, OnMouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, true,
                                      OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, true,
                                    OnMouse);
    emscripten_set_visibilitychange_callback(self, true,
                                             OnVisibility);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, true,
                                 OnBlur);
    // ToScreen divides by the CSS size, so it is read before the canvas is handed out.
    canvas->RefreshSize();
    return canvas;
}

WebCanvas::~WebCanvas() {
    // Removes every listener registered through Emscripten's HTML5 API on the page, not just those
    // of this canvas.
    emscripten_html5_remove_all_event_listeners();
    if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

std::unique_ptr<InputSource> WebCanvas::CreateInput() const { return std::make_unique<QueuedInput>(queue_); }

void WebCanvas::RefreshSize() {
    double cssWidth = 0.0, cssHeight = 0.0;
    emscripten_get_element_css_size(kSelector, &cssWidth, &cssHeight);
    if (cssWidth <= 0.0 || cssHeight <= 0.0) return;  // a collapsed page keeps its last real size
    // The upper limit bounds how many pixels a dense display asks for. At a ratio of 2, if the
    // limit allows it, 400 by 300 CSS pixels become 800 by 600.
    const double ratio = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, kMaxPixelRatio);
    const int width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
    const int height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
    // Stored even when the pixel size comes out unchanged, because ToScreen and ToPage scale by
    // it.
    cssWidth_ = cssWidth;
    cssHeight_ = cssHeight;
    // Setting a canvas's size clears it even when the value is the same, so unchanged sizes stop
    // here.
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    emscripten_set_canvas_element_size(kSelector, width, height);
    Screen::size(width, height);
    Screen::dpi(static_cast<float>(160.0 * ratio));
}

std::string WebCanvas::rendererName() const {
    const auto text = [](GLenum name) {
        // The string is null when no context is current.
        const auto* value = reinterpret_cast<const char*>(glGetString(name));
        return std::string(value ? value : "?");
    };
    return text(GL_RENDERER) + ", " + text(GL_VERSION);
}

// Scales CSS pixels to canvas pixels and flips y, which runs down on the page and up on the
// screen. With 400 by 300 CSS pixels shown as 800 by 600, (100, 50) becomes (200, 500) before
// WindowToScreen. Client coordinates count from the viewport's corner, so the canvas is taken to
// start there.
Vec2 WebCanvas::ToScreen(double cssX, double cssY) const {
    const double x = cssX * width_ / cssWidth_;
    const double y = height_ - cssY * height_ / cssHeight_;
    return Screen::WindowToScreen({static_cast<float>(x), static_cast<float>(y)});
}

Vec2 WebCanvas::ToPage(Vec2 screen) const {
    // The inverse of ToScreen: adding the area's origin gives window pixels, which are then
    // flipped and scaled back.
    const Screen::Area area = Screen::area();
    const double x = (screen.x + area.x) * cssWidth_ / width_;
    const double y = (height_ - (screen.y + area.y)) * cssHeight_ / height_;
    return {static_cast<float>(x), static_cast<float>(y)};
}

void WebCanvas::ReleaseFinger() {
    // Tested before the state is cleared, so a release is queued only for a held press and a
    // second call queues nothing.
    if (fingerTouch_ >= 0 || mouseHeld_) Push(InputEvent::Release());
    fingerTouch_ = -1;
    mouseHeld_ = false;
}

int WebCanvas::OnTouch(int type, const EmscriptenTouchEvent* data, void* self) {
    auto& canvas = *static_cast<WebCanvas*>(self);
    const EmscriptenTouchEvent& event = *data;
    for (int i = 0; i < event.numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event.touches[i];
        // The list also holds fingers that did not cause this event.
        if (!touch.isChanged) continue;
        const Vec2 point = canvas.ToScreen(touch.clientX, touch.clientY);
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            // Further fingers are ignored while one is held, so presses and releases stay paired.
            if (canvas.fingerTouch_ >= 0 || canvas.mouseHeld_) continue;
            canvas.fingerTouch_ = static_cast<int>(touch.identifier);
            canvas.Push(InputEvent::Press(point));
        } else if (touch.identifier == canvas.fingerTouch_) {
            if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
                canvas.Push(InputEvent::Move(point));
            } else {
                // A release carries no position, so the final point goes first as a move. A
                // cancelled touch ends the same way as a lifted one.
                canvas.Push(InputEvent::Move(point));
                canvas.ReleaseFinger();
            }
        }
    }
    return 1;  // no scrolling, zooming or mouse events made up from the touch
}

int WebCanvas::OnMouse(int type, const EmscriptenMouseEvent* data, void* self) {
    auto& canvas = *static_cast<WebCanvas*>(self);
    const EmscriptenMouseEvent& event = *data;
    if (canvas.fingerTouch_ >= 0) return 0;
    const Vec2 point = canvas.ToScreen(event.clientX, event.clientY);
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        // Only the main button presses; others keep the browser's own behaviour.
        if (event.button != 0) return 0;
        canvas.mouseHeld_ = true;
        canvas.Push(InputEvent::Press(point));
        return 1;
    }
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        // Moves are queued without a button held as well, so hovering is reported.
        canvas.Push(InputEvent::Move(point));
        return 0;
    }
    // The whole window reports releases, so one counts only if its press began on the canvas.
    if (event.button == 0 && canvas.mouseHeld_) canvas.ReleaseFinger();
    return 0;
}

int WebCanvas::OnVisibility(int, const EmscriptenVisibilityChangeEvent* data, void* self) {
    auto& canvas = *static_cast<WebCanvas*>(self);
    const EmscriptenVisibilityChangeEvent& event = *data;
    // A finger lifted while the page was away never reports its end.
    if (event.hidden) canvas.ReleaseFinger();
    // Runs after any release is queued, and is skipped when no callback is set.
    if (canvas.visibilityChanged_) canvas.visibilityChanged_(!event.hidden);
    return 0;
}

int WebCanvas::OnBlur(int, const EmscriptenFocusEvent*, void* self) {
    // A button let go while another window has the focus may never be reported here, so losing
    // focus ends the press.
    static_cast<WebCanvas*>(self)->ReleaseFinger();
    return 0;
}

}  // namespace ws

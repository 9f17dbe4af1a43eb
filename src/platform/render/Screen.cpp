/*
 * Keeps the window size, the play area inside it and the dpi in one process-wide state. A new
 * window size or new shape limits go through validation and then AreaIn, which refits the area, so
 * the stored area matches the stored window and limits. Rejected values log a warning and leave
 * the state as it was. Nothing here locks, so calls from several threads need outside ordering.
 */
#include "platform/render/Screen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/system/Log.h"

namespace ws {

namespace {

struct ScreenState {
    int windowWidth = 540;
    int windowHeight = 960;
    Screen::Area area{0, 0, 540, 960};
    float narrowest = 0.0f;
    float widest = 0.0f;
    float dpi = 160.0f;
};

ScreenState& State() {
    static ScreenState state;
    return state;
}

// Zero passes and means no limit; NaN fails the comparison and infinity fails isfinite.
bool ValidLimit(float aspect) { return aspect >= 0.0f && std::isfinite(aspect); }

}  // namespace

// Measures the play area, which can be smaller than the window.
int Screen::width() { return State().area.width; }

int Screen::height() { return State().area.height; }

void Screen::size(int width, int height) {
    ScreenState& state = State();
    if (width <= 0 || height <= 0) {
        Log::Warning("Screen: ignored size " + std::to_string(width) + "x" + std::to_string(height) + ", keeping " +
                     std::to_string(state.windowWidth) + "x" + std::to_string(state.windowHeight));
        return;
    }
    state.windowWidth = width;
    state.windowHeight = height;
    state.area = AreaIn(width, height);
}

int Screen::windowWidth() { return State().windowWidth; }

int Screen::windowHeight() { return State().windowHeight; }

Screen::Area Screen::area() { return State().area; }

// Computes the fit for a given window with the current limits and stores nothing. Sizes below 1
// are raised to 1, so the aspect never divides by zero.
Screen::Area Screen::AreaIn(int windowWidth, int windowHeight) {
    const ScreenState& state = State();
    Area area{0, 0, std::max(windowWidth, 1), std::max(windowHeight, 1)};
    const float aspect = static_cast<float>(area.width) / static_cast<float>(area.height);
    // Rounded to whole pixels and centred, the odd pixel going to the right or the top.
    if (state.widest > 0.0f && aspect > state.widest) {
        // A 1920x1080 window with widest 1.5 has aspect 1.78, so w is 1620 and x is 150. The clamp
        // keeps at least one pixel after rounding.
        const int w = std::clamp(static_cast<int>(std::lround(area.height * state.widest)), 1, area.width);
        area.x = (area.width - w) / 2;
        area.width = w;
    } else if (state.narrowest > 0.0f && aspect < state.narrowest) {
        // A 540x1200 window with narrowest 0.5 has aspect 0.45, so h is 1080 and y is 60.
        const int h = std::clamp(static_cast<int>(std::lround(area.width / state.narrowest)), 1, area.height);
        area.y = (area.height - h) / 2;
        area.height = h;
    }
    return area;
}

void Screen::areaShape(float narrowest, float widest) {
    if (!ValidLimit(narrowest) || !ValidLimit(widest) || (narrowest > 0.0f && widest > 0.0f && narrowest > widest)) {
        Log::Warning("Screen: ignored the play area's shape limits " + std::to_string(narrowest) + " to " +
                     std::to_string(widest) + " (width over height, 0 for none, the narrowest first)");
        return;
    }
    ScreenState& state = State();
    // Both limits must be stored before AreaIn runs, since it reads them from the state.
    state.narrowest = narrowest;
    state.widest = widest;
    state.area = AreaIn(state.windowWidth, state.windowHeight);
}

float Screen::narrowestAspect() { return State().narrowest; }

float Screen::widestAspect() { return State().widest; }

Vec2 Screen::WindowToScreen(Vec2 window) {
    const Area& area = State().area;
    // Not clamped: with area.x at 150, a window x of 100 gives -50.
    return {window.x - static_cast<float>(area.x), window.y - static_cast<float>(area.y)};
}

float Screen::dpi() { return State().dpi; }

void Screen::dpi(float dpi) {
    // Written as a negated comparison so that NaN is rejected too.
    if (!(dpi > 0.0f) || !std::isfinite(dpi)) {
        Log::Warning("Screen: ignored dpi " + std::to_string(dpi));
        return;
    }
    State().dpi = dpi;
}

void Screen::Reset() { State() = ScreenState{}; }

}  // namespace ws

#include "platform/render/Screen.h"

#include <cmath>
#include <string>

#include "platform/system/Log.h"

namespace ws {

namespace {

struct ScreenState {
    int width = 540;
    int height = 960;
    float dpi = 160.0f;
};

ScreenState& State() {
    static ScreenState state;
    return state;
}

}  // namespace

int Screen::width() { return State().width; }

int Screen::height() { return State().height; }

void Screen::size(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Warning("Screen: ignored size " + std::to_string(width) + "x" + std::to_string(height) +
                     ", keeping " + std::to_string(State().width) + "x" + std::to_string(State().height));
        return;
    }
    State().width = width;
    State().height = height;
}

float Screen::dpi() { return State().dpi; }

void Screen::dpi(float dpi) {
    if (!(dpi > 0.0f) || !std::isfinite(dpi)) {
        Log::Warning("Screen: ignored dpi " + std::to_string(dpi));
        return;
    }
    State().dpi = dpi;
}

}  // namespace ws

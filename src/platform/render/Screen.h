#pragma once

namespace ws {

/// The size of the screen (the window's drawable area, or the canvas) in pixels: a documented
/// singleton, set by the window backend or by a headless run. Portrait 540 x 960 until then.
class Screen {
public:
    static int width();
    static int height();
    /// Refuses (with a warning) a size that is not positive on both axes, as a minimised window reports.
    static void size(int width, int height);
    /// Width over height.
    static float aspect() { return static_cast<float>(width()) / static_cast<float>(height()); }

    /// Pixels per inch; 160 (the usual baseline density) when the backend knows no better.
    static float dpi();
    /// Refuses a value that is not positive and finite.
    static void dpi(float dpi);
};

}  // namespace ws

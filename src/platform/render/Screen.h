#pragma once

#include "platform/math/Vec2.h"

namespace ws {

/// The screen as the game sees it: the play area, a rectangle of the window (or the canvas) in
/// pixels. Cameras, the interface and the pointer all measure against the play area; only the
/// backdrop draws over the whole window. The area is the whole window unless a shape is asked
/// for: then it is the largest centred rectangle of that shape. A documented singleton, set by
/// the window backend or by a headless run; a 540 x 960 window until then.
class Screen {
public:
    /// A rectangle of the window in pixels, from the window's bottom left.
    struct Area {
        int x = 0, y = 0, width = 0, height = 0;
        friend bool operator==(const Area&, const Area&) = default;
    };

    /// The play area's size in pixels: what the game calls the screen.
    static int width();
    static int height();
    /// The play area's width over height.
    static float aspect() { return static_cast<float>(width()) / static_cast<float>(height()); }

    /// Sets the window's size in pixels, and the play area with it. Refuses (with a warning) a
    /// size that is not positive on both axes, as a minimised window reports.
    static void size(int width, int height);
    static int windowWidth();
    static int windowHeight();
    /// Where the play area lies in the window.
    static Area area();
    /// The play area a window of this size gets with the current shape limits.
    static Area AreaIn(int windowWidth, int windowHeight);

    /// Limits the play area's shape, width over height: a window wider than `widest` gets an area
    /// of that shape at its full height, one narrower than `narrowest` one of that shape at its full
    /// width. 0 lifts a limit; both are 0 until set. Refuses (with a warning) a negative or
    /// non-finite limit, or a narrowest above the widest.
    static void areaShape(float narrowest, float widest);
    static float narrowestAspect();
    static float widestAspect();

    /// A point in window pixels (from the bottom left) in the play area's pixels; a point outside
    /// the area falls outside [0, width] x [0, height].
    static Vec2 WindowToScreen(Vec2 window);

    /// Pixels per inch; 160 (the usual baseline density) when the backend knows no better.
    static float dpi();
    /// Refuses a value that is not positive and finite.
    static void dpi(float dpi);

    /// A 540 x 960 window, no shape limits, 160 dpi: for tests.
    static void Reset();
};

}  // namespace ws

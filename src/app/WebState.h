#pragma once

#include <string>

namespace ws {

class Scene;
class WebCanvas;

/// The game as the browser tests read it through `whetstone_state()`: one JSON object, taken
/// afresh at each call. Places are rectangles [left, top, width, height] in the page's CSS
/// pixels, where a finger touches them; a place the game has not on show is left out.
class WebState {
public:
    /// `frames` drawn so far; before the first only {"frames":0}. Keys: frames, time, level,
    /// stage, input (the finger steers), blade, wheel, sharpener, bars, release (the prompt to
    /// lift the finger shows), item and its pieces, screen (the play area's size in pixels).
    static std::string Json(const Scene& scene, const WebCanvas& canvas, int frames);
};

}  // namespace ws

#pragma once

#include <memory>

#include "platform/input/InputSource.h"
#include "platform/input/Key.h"
#include "platform/math/Vec2.h"

namespace ws {

class ScriptedInput;

/// The primary pointer (mouse or first finger) and the keys as the game reads them: levels and the
/// edges of this frame, updated once per frame by the frame loop. Main thread only.
/// Each control changes at most once per frame; a second change waits for the next frame, so a
/// press and release that arrive together give `down` in one frame and `up` in the next.
class Input {
public:
    /// Reads the source's events for `frame` and works out this frame's edges. Once per frame.
    static void Update(int frame);

    /// Pressed in this frame.
    static bool pointerDown();
    static bool pointerHeld();
    /// Released in this frame.
    static bool pointerUp();
    /// Pixels from the bottom left of the screen; the last known position while released.
    static Vec2 pointerPosition();

    /// The user interface took the press under way: until it is released, `pointerDown`,
    /// `pointerHeld` and `pointerUp` read false for the game. A fresh press clears it.
    static void CapturePointer();
    static bool pointerCaptured();
    /// The pointer as it is, captured or not: what the interface's event system reads.
    static bool rawPointerDown();
    static bool rawPointerHeld();
    static bool rawPointerUp();

    /// Held in this frame.
    static bool GetKey(Key key);
    /// Pressed in this frame.
    static bool GetKeyDown(Key key);
    /// Released in this frame.
    static bool GetKeyUp(Key key);

    /// Installs `source` (owned from now on); a null source installs a fresh script. What Input
    /// already read from the old one (held controls, edges still to show) carries over.
    static void use(std::unique_ptr<InputSource> source);
    /// The installed source; valid until the next `use` or `Reset`.
    static InputSource& source();
    /// The installed source if it is a script (the default), else null.
    static ScriptedInput* scripted();

    /// Nothing held, nothing pending, a fresh script as the source (tests start from here).
    static void Reset();
};

}  // namespace ws

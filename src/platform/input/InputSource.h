#pragma once

#include <vector>

#include "platform/input/Key.h"
#include "platform/math/Vec2.h"

namespace ws {

/// One thing that happened to the pointer or the keyboard, in pixels from the bottom left of the screen.
struct InputEvent {
    enum class Kind { PointerPress, PointerMove, PointerRelease, KeyPress, KeyRelease };

    Kind kind = Kind::PointerMove;
    Vec2 position;       // pointer events; a release keeps the last position
    Key key = Key::A;    // key events

    static InputEvent Press(Vec2 position) { return {Kind::PointerPress, position, Key::A}; }
    static InputEvent Move(Vec2 position) { return {Kind::PointerMove, position, Key::A}; }
    static InputEvent Release() { return {Kind::PointerRelease, {}, Key::A}; }
    static InputEvent KeyDown(Key key) { return {Kind::KeyPress, {}, key}; }
    static InputEvent KeyUp(Key key) { return {Kind::KeyRelease, {}, key}; }
};

/// What a backend (the window, a script) implements. It reports events in the order they happened
/// rather than levels, so a press and release between two frames is not lost: Input shows the press
/// in one frame and the release in the next. A source that loses focus reports releases for what it
/// holds.
class InputSource {
public:
    virtual ~InputSource() = default;

    /// Appends to `events`, in order, everything that happened since the last call. Called once per
    /// frame by Input::Update with that frame's number.
    virtual void Poll(int frame, std::vector<InputEvent>& events) = 0;
};

}  // namespace ws

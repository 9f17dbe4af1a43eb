#pragma once

#include <vector>

#include "platform/math/Vec2.h"

namespace ws {

class Graphic;
class Selectable;

/// Routes the pointer to the interface once per frame (the frame loop calls `Process` right
/// after time advances). A press that lands on a raycast-target graphic belongs to the
/// interface: the game's pointer is captured until release, and the press goes to the first
/// handler (selectable or event trigger) at or above the graphic. A press that lands elsewhere
/// belongs to the game, and the interface ignores it until it is released. Enter and exit
/// follow the finger only during an interface press (a touch screen has no hover). A documented
/// singleton, main thread only.
class EventSystem {
public:
    /// Reads `Input`'s raw pointer and sends this frame's pointer events.
    static void Process();

    /// The raycast-target graphics under a screen point, top-most first: higher canvases (by
    /// sorting order, then the later enabled) before lower ones, later-drawn before earlier.
    /// Pointers are valid until the scene next changes.
    static std::vector<Graphic*> RaycastAll(Vec2 screenPoint);
    /// Whether a press at the point would go to the interface.
    static bool IsPointerOverWidget(Vec2 screenPoint);

    /// The last selectable pressed or selected by code; null once gone or disabled.
    static Selectable* selected();
    static void selected(Selectable* selectable);

    /// Forgets the press under way, the hover and the selection (tests start from here).
    static void Reset();
};

}  // namespace ws

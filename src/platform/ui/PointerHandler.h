#pragma once

#include "platform/math/Vec2.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace ws {

/// What the event system knows of the pointer when it tells a handler something. Transient:
/// valid for the call only.
struct PointerEventData {
    /// Pixels from the bottom left of the screen, now and where the press began.
    Vec2 position;
    Vec2 pressPosition;
    /// Movement since the last event of this press, in pixels.
    Vec2 delta;
    /// The object whose handlers took the press; null once it is gone.
    Ref<GameObject> pressTarget;
};

/// The interface's pointer events, implemented by the components that react to them
/// (selectables, event triggers). The event system calls them on every enabled handler of the
/// object it picked; each does nothing unless overridden.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    /// A press released over the object it began on.
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnPointerEnter(const PointerEventData&) {}
    virtual void OnPointerExit(const PointerEventData&) {}
    /// The pointer moved while pressing this object, wherever it now is.
    virtual void OnDrag(const PointerEventData&) {}

protected:
    PointerHandler() = default;
    PointerHandler(const PointerHandler&) = default;
    PointerHandler& operator=(const PointerHandler&) = default;
};

}  // namespace ws

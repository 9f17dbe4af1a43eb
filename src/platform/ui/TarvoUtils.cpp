/*
 * Hooks a callback onto a selectable's object through an event trigger component of its own.
 */
#include "platform/ui/TarvoUtils.h"

#include <utility>

#include "platform/scene/GameObject.h"
#include "platform/ui/Selectable.h"

namespace ws {

EventTrigger& TarvoUtils::AddTriggersEvents(Selectable& theSelectable, EventTrigger::Type eventTriggerType,
                                            EventTrigger::Callback onTriggerAction) {
    EventTrigger& trigger = theSelectable.gameObject().AddComponent<EventTrigger>();
    // Checked before wrapping, since a lambda around an empty action would itself pass for a real
    // handler.
    if (!onTriggerAction) return trigger;
    trigger.AddEntry(eventTriggerType, [action = std::move(onTriggerAction)](const PointerEventData& data) { action(data); });
    return trigger;
}

}  // namespace ws

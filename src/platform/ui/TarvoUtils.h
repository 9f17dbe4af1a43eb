#pragma once

#include "platform/ui/EventTrigger.h"

namespace ws {

class Selectable;

/// Attaching pointer handlers to widgets from code. Stateless.
class TarvoUtils {
public:
    /// Adds a new event trigger to `theSelectable`'s object, with one entry that hands the event's
    /// data to `onTriggerAction` for events of `eventTriggerType` (none when the action is empty),
    /// and returns it. Every call adds its own trigger; nothing is shared or removed.
    static EventTrigger& AddTriggersEvents(Selectable& theSelectable, EventTrigger::Type eventTriggerType,
                                           EventTrigger::Callback onTriggerAction);
};

}  // namespace ws

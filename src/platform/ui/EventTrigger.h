#pragma once

#include <functional>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/ui/PointerHandler.h"

namespace ws {

/// Calls code for chosen pointer events on its object, for widgets that are not buttons (a
/// press-and-hold area, a drag strip). Its object takes presses like a button's does.
class EventTrigger : public Behaviour<EventTrigger>, public PointerHandler {
public:
    enum class Type { PointerDown, PointerUp, PointerClick, PointerEnter, PointerExit, Drag };
    using Callback = std::function<void(const PointerEventData&)>;
    struct Entry {
        Type type;
        Callback callback;
    };

    EventTrigger() = default;
    /// Entries are code added at run time and would act on the original, so a copy has none.
    EventTrigger(const EventTrigger& other) : Behaviour(other), PointerHandler(other) {}

    /// Entries run in the order added, every one of the event's type.
    void AddEntry(Type type, Callback callback);
    const std::vector<Entry>& entries() const { return entries_; }
    void ClearEntries() { entries_.clear(); }

    void OnPointerDown(const PointerEventData& event) override { Run(Type::PointerDown, event); }
    void OnPointerUp(const PointerEventData& event) override { Run(Type::PointerUp, event); }
    void OnPointerClick(const PointerEventData& event) override { Run(Type::PointerClick, event); }
    void OnPointerEnter(const PointerEventData& event) override { Run(Type::PointerEnter, event); }
    void OnPointerExit(const PointerEventData& event) override { Run(Type::PointerExit, event); }
    void OnDrag(const PointerEventData& event) override { Run(Type::Drag, event); }

private:
    void Run(Type type, const PointerEventData& event) const;

    std::vector<Entry> entries_;
};

}  // namespace ws

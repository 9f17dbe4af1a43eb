#include "platform/ui/EventTrigger.h"

namespace ws {

void EventTrigger::AddEntry(Type type, Callback callback) { entries_.push_back({type, std::move(callback)}); }

void EventTrigger::Run(Type type, const PointerEventData& event) const {
    // A copy: a callback may add entries or destroy this trigger.
    const auto entries = entries_;
    const auto life = this->life();
    for (const Entry& entry : entries) {
        if (life.expired()) return;
        if (entry.type == type && entry.callback) entry.callback(event);
    }
}

}  // namespace ws

/*
 * Tracks member toggles through references that may have gone null, and turns the others off when
 * one comes on. The toggle calls in here from Set, and the group answers through the toggles'
 * public setters; turning one off does not call back, so the exchange ends there. Dead references
 * are skipped when read and dropped whenever a toggle joins or leaves.
 */
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/ui/Toggle.h"

namespace ws {

void ToggleGroup::NotifyToggleOn(Toggle& toggle) {
    // A copy: turning a toggle off may run listeners that change the group.
    const auto toggles = toggles_;
    for (const Ref<Toggle>& other : toggles)
        if (Toggle* t = other.get(); t && t != &toggle && t->isOn()) t->isOn(false);
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Ref<Toggle>& t) { return t && t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (const Ref<Toggle>& t : toggles_)
        if (t && t->isOn()) on.push_back(t.get());
    return on;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    // Iterates a copy here too, as listeners may join or leave toggles midway. The allowSwitchOff
    // setting limits clicks, not this call.
    const auto toggles = toggles_;
    for (const Ref<Toggle>& t : toggles) {
        if (!t) continue;
        if (notify)
            t->isOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    toggles_.erase(std::remove_if(toggles_.begin(), toggles_.end(), [](const Ref<Toggle>& t) { return !t; }),
                   toggles_.end());
    // Registering again changes nothing, so a toggle can do it at every enable and keep its place
    // in the order.
    if (std::none_of(toggles_.begin(), toggles_.end(), [&](const Ref<Toggle>& t) { return t == &toggle; }))
        toggles_.emplace_back(&toggle);
}

void ToggleGroup::UnregisterToggle(const Toggle& toggle) {
    toggles_.erase(std::remove_if(toggles_.begin(), toggles_.end(),
                                  [&](const Ref<Toggle>& t) { return !t || t.get() == &toggle; }),
                   toggles_.end());
}

}  // namespace ws

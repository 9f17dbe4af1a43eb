/*
 * Holds one on/off state and passes each change on in a fixed order: the graphic, then the group,
 * then the listeners. Both public setters and clicks end in Set, while joining a group or being
 * enabled only registers the toggle and refreshes what is shown.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/ToggleGroup.h"

namespace ws {

Toggle::~Toggle() = default;

void Toggle::isOn(bool on) { Set(on, true); }

void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::graphic(Graphic* graphic) {
    graphic_ = graphic;
    ShowGraphic();
}

void Toggle::group(ToggleGroup* group) {
    // Leaves the old group first, so that a toggle is not listed in two.
    if (ToggleGroup* old = group_.get(); old && old != group) old->UnregisterToggle(*this);
    group_ = group;
    if (!group) return;
    group->RegisterToggle(*this);
    if (isOn_) group->NotifyToggleOn(*this);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (!IsInteractable()) return;
    if (isOn_ && group_ && !group_->allowSwitchOff()) return;
    isOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    // A copy's group reference may lead to a group that has not met it yet.
    if (ToggleGroup* g = group_.get()) g->RegisterToggle(*this);
    ShowGraphic();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.get()) g->UnregisterToggle(*this);
}

void Toggle::Set(bool on, bool notify) {
    // Setting the same value stops here, so listeners hear no repeats.
    if (on == isOn_) return;
    isOn_ = on;
    ShowGraphic();
    if (on)
        if (ToggleGroup* g = group_.get()) g->NotifyToggleOn(*this);
    if (notify) onValueChanged_.Invoke(isOn_);
}

void Toggle::ShowGraphic() const {
    Graphic* mark = graphic_.get();
    if (!mark) return;
    // Deactivating the shared object would switch off the toggle along with its mark.
    if (&mark->gameObject() == &gameObject())
        mark->enabled(isOn_);
    else if (mark->gameObject().activeSelf() != isOn_)
        mark->gameObject().SetActive(isOn_);
}

}  // namespace ws

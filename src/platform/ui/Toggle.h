#pragma once

#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Selectable.h"

namespace ws {

class ToggleGroup;

/// An on/off switch: a click flips it, and its `graphic` (a check mark) shows while it is on.
/// In a group at most one is on, and clicking the one that is on does nothing unless the group
/// allows switching off.
class Toggle : public Behaviour<Toggle, Selectable> {
public:
    Toggle() = default;
    Toggle(const Toggle& other) = default;
    ~Toggle() override;

    bool isOn() const { return isOn_; }
    /// Turns others of the group off when turned on; listeners hear every real change.
    void isOn(bool on);
    /// The same without telling the listeners of this toggle (those of the others still hear).
    void SetIsOnWithoutNotify(bool on);

    /// Shown while on: its object is activated, or (when it sits on the toggle's own object) the
    /// graphic is enabled.
    Graphic* graphic() const { return graphic_.get(); }
    void graphic(Graphic* graphic);

    ToggleGroup* group() const { return group_.get(); }
    /// Joins `group` (null leaves); joining while on turns the group's others off.
    void group(ToggleGroup* group);

    /// Listeners run in the order added; a copy starts with none.
    Event<bool>& onValueChanged() { return onValueChanged_; }

    void OnPointerClick(const PointerEventData& event) override;

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Set(bool on, bool notify);
    void ShowGraphic() const;

    bool isOn_ = false;
    Ref<Graphic> graphic_;
    Ref<ToggleGroup> group_;
    Event<bool> onValueChanged_;
};

}  // namespace ws

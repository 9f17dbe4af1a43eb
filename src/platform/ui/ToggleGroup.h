#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace ws {

class Toggle;

/// Keeps at most one of its toggles on. Toggles join through `Toggle::group`.
class ToggleGroup : public Behaviour<ToggleGroup> {
public:
    ToggleGroup() = default;
    ToggleGroup(const ToggleGroup& other) = default;

    /// Whether clicking the toggle that is on may turn it off (leaving none on); false by default.
    bool allowSwitchOff() const { return allowSwitchOff_; }
    void allowSwitchOff(bool allow) { allowSwitchOff_ = allow; }

    /// `toggle` came on: every other toggle of the group goes off (telling their listeners).
    void NotifyToggleOn(Toggle& toggle);
    bool AnyTogglesOn() const;
    /// The live toggles that are on, in the order they joined.
    std::vector<Toggle*> ActiveToggles() const;
    /// Every toggle off, telling their listeners unless asked not to.
    void SetAllTogglesOff(bool notify = true);

    /// Called by Toggle as it joins and leaves.
    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(const Toggle& toggle);

private:
    std::vector<Ref<Toggle>> toggles_;
    bool allowSwitchOff_ = false;
};

}  // namespace ws

#pragma once

#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"
#include "platform/scene/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace ws {

/// A value between a minimum and a maximum, shown left to right by a fill (and a handle) and
/// set by pressing or dragging along the slider while it is interactable.
class Slider : public Behaviour<Slider, Selectable> {
public:
    Slider() = default;
    Slider(const Slider& other) = default;

    float minValue() const { return minValue_; }
    void minValue(float value);
    float maxValue() const { return maxValue_; }
    void maxValue(float value);
    /// Values round to whole numbers (half to even).
    bool wholeNumbers() const { return wholeNumbers_; }
    void wholeNumbers(bool whole);

    float value() const { return value_; }
    /// Clamped to the range (and rounded when whole); listeners hear a real change.
    void value(float value);
    void SetValueWithoutNotify(float value);
    /// The value as a fraction of the range, 0 when the range is empty.
    float normalizedValue() const;
    void normalizedValue(float fraction);

    /// Stretched from the left of its parent to the value: its anchorMax.x follows it.
    RectTransform* fillRect() const { return fillRect_.get(); }
    void fillRect(RectTransform* rect);
    /// Optional: both its x anchors sit at the value.
    RectTransform* handleRect() const { return handleRect_.get(); }
    void handleRect(RectTransform* rect);

    /// Listeners run in the order added; a copy starts with none.
    Event<float>& onValueChanged() { return onValueChanged_; }

    void OnPointerDown(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;

protected:
    void OnEnable() override;

private:
    float Constrain(float value) const;
    void Set(float value, bool notify);
    void UpdateVisuals();
    void DragTo(Vec2 screenPoint);

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
    Ref<RectTransform> fillRect_;
    Ref<RectTransform> handleRect_;
    Event<float> onValueChanged_;
};

}  // namespace ws

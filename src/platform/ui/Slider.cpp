/*
 * Keeps a number inside a range and shows it through the x anchors of a fill and a handle.
 * Assignments, range changes and drags all end in Set, which constrains, stores, redraws and then
 * tells listeners. Drags first become a fraction of the track.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"

namespace ws {

void Slider::minValue(float value) {
    minValue_ = value;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::maxValue(float value) {
    maxValue_ = value;
    Set(value_, true);
    // Set returns early when the value still fits, yet its fraction has moved: 5 lies at 0.5 of 0
    // to 10 but at 0.25 of 0 to 20.
    UpdateVisuals();
}

void Slider::wholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::value(float value) { Set(value, true); }

void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

float Slider::normalizedValue() const {
    if (maxValue_ == minValue_) return 0.0f;
    // An upside-down range works too, as both differences turn negative: 2 between 10 and 0 gives
    // -8 / -10 = 0.8.
    return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::normalizedValue(float fraction) { value(minValue_ + (maxValue_ - minValue_) * Mathf::Clamp01(fraction)); }

void Slider::fillRect(RectTransform* rect) {
    fillRect_ = rect;
    UpdateVisuals();
}

void Slider::handleRect(RectTransform* rect) {
    handleRect_ = rect;
    UpdateVisuals();
}

void Slider::OnPointerDown(const PointerEventData& event) {
    Selectable::OnPointerDown(event);
    if (IsInteractable()) DragTo(event.position);
}

void Slider::OnDrag(const PointerEventData& event) {
    if (IsInteractable()) DragTo(event.position);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

float Slider::Constrain(float value) const {
    // A range given upside down still clamps between its two ends.
    const float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
    float v = std::isnan(value) ? lo : std::clamp(value, lo, hi);
    if (wholeNumbers_) v = Mathf::Round(v);
    return v;
}

void Slider::Set(float value, bool notify) {
    const float v = Constrain(value);
    // Stops repeats: a listener that sets the same value again ends here instead of looping.
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged_.Invoke(value_);
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    if (RectTransform* fill = fillRect_.get()) {
        fill->anchorMin(Vec2{0.0f, fill->anchorMin().y});
        fill->anchorMax(Vec2{t, fill->anchorMax().y});
    }
    if (RectTransform* handle = handleRect_.get()) {
        handle->anchorMin(Vec2{t, handle->anchorMin().y});
        handle->anchorMax(Vec2{t, handle->anchorMax().y});
    }
}

void Slider::DragTo(Vec2 screenPoint) {
    // The track is the fill's (or handle's) parent rect: the span the anchors measure.
    const RectTransform* track = gameObject().rectTransform();
    // The handle's parent wins over the fill's; with neither, the slider's own rect is the track.
    for (const RectTransform* part : {handleRect_.get(), fillRect_.get()})
        if (part)
            if (const auto* parent = dynamic_cast<const RectTransform*>(part->parent())) {
                track = parent;
                break;
            }
    if (!track) return;
    const Rect r = track->rect();
    if (r.width <= 0.0f) return;
    const Vec3 local = track->InverseTransformPoint(Vec3{screenPoint.x, screenPoint.y, 0.0f});
    // With xMin -100 and width 200, a local x of 50 gives 150 / 200 = 0.75; presses past either
    // end clamp to 0 or 1.
    normalizedValue((local.x - r.xMin()) / r.width);
}

}  // namespace ws

/*
 * Turns pointer events and the interactable flag into one state, and fades that state's tint over
 * the target graphic. The pointer handlers change their flag first and then call RefreshTint,
 * which reads the state and sets the ends of the fade; Update moves the tint along until it equals
 * the target. Disabling the component drops the pointer flags, the selection and the tint.
 */
#include "platform/ui/Selectable.h"

#include "platform/time/Time.h"
#include "platform/ui/EventSystem.h"

namespace ws {

// The pointer state belongs to the original's press, not the copy's.
Selectable::Selectable(const Selectable& other)
    : Component(other),
      PointerHandler(other),
      interactable_(other.interactable_),
      targetGraphic_(other.targetGraphic_),
      colors_(other.colors_) {}

Selectable::~Selectable() = default;

void Selectable::interactable(bool interactable) {
    if (interactable == interactable_) return;
    interactable_ = interactable;
    // The press is dropped for good, so turning the widget back on before the release does not
    // show it pressed.
    if (!interactable_) pointerDown_ = false;
    RefreshTint(false);
}

bool Selectable::IsInteractable() const { return interactable_ && isActiveAndEnabled(); }

void Selectable::targetGraphic(Graphic* graphic) {
    if (Graphic* old = targetGraphic_.get(); old && old != graphic) old->stateTint(Color::white());
    targetGraphic_ = graphic;
    ApplyTint(tint_);
}

void Selectable::colors(const ColorBlock& colors) {
    colors_ = colors;
    RefreshTint(true);
}

Selectable::State Selectable::state() const {
    if (!IsInteractable()) return State::Disabled;
    // A press dragged off the widget shows as Normal and turns Pressed again on return, as the
    // down flag outlives the exit.
    if (pointerDown_ && pointerInside_) return State::Pressed;
    if (pointerInside_) return State::Highlighted;
    return State::Normal;
}

void Selectable::Select() { EventSystem::selected(this); }

void Selectable::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable()) return;
    pointerDown_ = true;
    Select();
    RefreshTint(false);
}

void Selectable::OnPointerUp(const PointerEventData&) {
    pointerDown_ = false;
    RefreshTint(false);
}

void Selectable::OnPointerEnter(const PointerEventData&) {
    pointerInside_ = true;
    RefreshTint(false);
}

void Selectable::OnPointerExit(const PointerEventData&) {
    pointerInside_ = false;
    RefreshTint(false);
}

void Selectable::Awake() {
    if (!targetGraphic_) targetGraphic_ = GetComponent<Graphic>();
}

void Selectable::OnEnable() { RefreshTint(true); }

void Selectable::OnDisable() {
    pointerDown_ = false;
    pointerInside_ = false;
    if (EventSystem::selected() == this) EventSystem::selected(nullptr);
    // White leaves the graphic its own colour, and equal ends leave Update nothing to fade.
    tint_ = fadeFrom_ = fadeTo_ = Color::white();
    ApplyTint(tint_);
}

void Selectable::Update() {
    if (tint_ == fadeTo_) return;
    fadeElapsed_ += Time::unscaledDeltaTime();
    const float t = colors_.fadeDuration > 0.0f ? fadeElapsed_ / colors_.fadeDuration : 1.0f;
    // At 0.05 s of a 0.1 s fade t is 0.5, halfway. Past the end the target is copied exactly, so
    // the equality test above stops the fade.
    tint_ = t >= 1.0f ? fadeTo_ : Color::Lerp(fadeFrom_, fadeTo_, t);
    ApplyTint(tint_);
}

void Selectable::RefreshTint(bool instant) {
    const Color target = TargetTint();
    // Asking for the same target again must not restart the clock of a running fade.
    if (!instant && target == fadeTo_) return;
    // Starting from the tint now shown avoids a jump when the state changes mid-fade.
    fadeFrom_ = tint_;
    fadeTo_ = target;
    fadeElapsed_ = 0.0f;
    if (instant || colors_.fadeDuration <= 0.0f) {
        tint_ = target;
        ApplyTint(tint_);
    }
}

Color Selectable::TargetTint() const {
    Color tint = colors_.normal;
    switch (state()) {
        case State::Normal: break;
        case State::Highlighted: tint = colors_.highlighted; break;
        case State::Pressed: tint = colors_.pressed; break;
        case State::Disabled: tint = colors_.disabled; break;
    }
    return tint * colors_.colorMultiplier;
}

void Selectable::ApplyTint(Color tint) {
    if (Graphic* graphic = targetGraphic_.get()) graphic->stateTint(tint);
}

}  // namespace ws

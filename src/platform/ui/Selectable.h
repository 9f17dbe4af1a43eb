#pragma once

#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"

namespace ws {

/// The tints a selectable lays over its target graphic's own colour, one per state.
struct ColorBlock {
    Color normal = Color::white();
    Color highlighted{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressed{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    /// Scales the state's tint, alpha included.
    float colorMultiplier = 1.0f;
    /// Seconds of unscaled time a change of tint takes; 0 is at once.
    float fadeDuration = 0.1f;
};

/// The base of the widgets a finger presses: buttons, toggles, sliders. It tracks the pointer
/// (inside, pressed) and tints its target graphic for the state. Concrete widgets derive
/// `Behaviour<Button, Selectable>`.
class Selectable : public Component, public PointerHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };

    Selectable() = default;
    Selectable(const Selectable& other);
    ~Selectable() override;

    bool interactable() const { return interactable_; }
    void interactable(bool interactable);
    /// Interactable, enabled and active: false means presses are blocked but do nothing.
    bool IsInteractable() const;

    /// The graphic tinted for the state; the graphic on this object unless set.
    Graphic* targetGraphic() const { return targetGraphic_.get(); }
    void targetGraphic(Graphic* graphic);

    const ColorBlock& colors() const { return colors_; }
    void colors(const ColorBlock& colors);

    State state() const;
    /// Makes this the event system's selected widget.
    void Select();

    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    void OnPointerEnter(const PointerEventData& event) override;
    void OnPointerExit(const PointerEventData& event) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    /// Re-aims the tint at the current state; at once when `instant`.
    void RefreshTint(bool instant);

    bool pointerInside() const { return pointerInside_; }
    bool pointerDown() const { return pointerDown_; }

private:
    Color TargetTint() const;
    void ApplyTint(Color tint);

    bool interactable_ = true;
    Ref<Graphic> targetGraphic_;
    ColorBlock colors_;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    // The fade under way: from `fadeFrom_` to `fadeTo_`, `fadeElapsed_` seconds in.
    Color tint_ = Color::white();
    Color fadeFrom_ = Color::white();
    Color fadeTo_ = Color::white();
    float fadeElapsed_ = 0.0f;
};

}  // namespace ws

#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/RectTransform.h"
#include "platform/tween/Sequence.h"

namespace ws {

/// A highlight stripe that sweeps across a button: it waits `delayTime`, crosses `mask` from
/// just outside its left edge to just outside its right edge in `animationTime`, jumps back and
/// repeats while the component is enabled. Each time it is enabled the sweep starts afresh,
/// delay included.
class ButtonBlink : public Behaviour<ButtonBlink> {
public:
    ButtonBlink() = default;
    /// A copy builds its own sweep when it is created; it never drives the original's.
    ButtonBlink(const ButtonBlink& other);

    /// Seconds of pause before each sweep.
    float delayTime = 1.0f;
    /// Seconds one sweep takes.
    float animationTime = 0.5f;
    /// The stripe that moves; the first child's rectangle unless set.
    Ref<RectTransform> blink;
    /// The area the stripe crosses; this object's own rectangle unless set.
    Ref<RectTransform> mask;
    /// The endless sweep, built once when the component is created.
    Sequence blinkingSeq;

    /// A new sweep sequence: the pause, then the stripe's move to the far side; endless, restarting.
    Sequence Blinking();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    /// Half the way the stripe travels: the mask's width and its own together, halved.
    float HalfTravel() const;
    void ParkStripe();
};

}  // namespace ws

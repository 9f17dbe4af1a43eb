/*
 * Sweeps a stripe across a mask with an endless tween that Awake builds and enabling and disabling
 * then restart and pause. The tween is given only its end position, so ParkStripe has to put the
 * stripe at the opposite one before each restart.
 */
#include "platform/ui/ButtonBlink.h"

#include <string>

#include "platform/scene/GameObject.h"
#include "platform/system/Log.h"
#include "platform/tween/Tween.h"

namespace ws {

ButtonBlink::ButtonBlink(const ButtonBlink& other)
    : Behaviour(other), delayTime(other.delayTime), animationTime(other.animationTime), blink(other.blink),
      mask(other.mask) {}

float ButtonBlink::HalfTravel() const {
    const float maskWidth = mask ? mask->rect().width : 0.0f;
    const float blinkWidth = blink ? blink->rect().width : 0.0f;
    // A 200 wide mask and a 40 wide stripe give 120, so the stripe runs from -120 to 120.
    return (maskWidth + blinkWidth) / 2.0f;
}

void ButtonBlink::ParkStripe() {
    if (blink) blink->anchoredPosition({-HalfTravel(), 0.0f});
}

Sequence ButtonBlink::Blinking() {
    Sequence sequence = Tween::Sequence();
    sequence.AppendInterval(delayTime);
    if (blink) sequence.Append(Tween::AnchorPosX(*blink, HalfTravel(), animationTime));
    sequence.ease(Ease::Linear).loops(-1, LoopType::Restart).target(gameObject());
    return sequence;
}

void ButtonBlink::Awake() {
    if (!mask) mask = gameObject().rectTransform();
    if (!blink && transform().childCount() > 0) blink = transform().GetChild(0).gameObject().rectTransform();
    if (!blink) Log::Warning("ButtonBlink on '" + gameObject().name() + "': no stripe to sweep (no child), it stays still");
    // Comes after both lookups, since Blinking takes HalfTravel here and leaves the move out when
    // there is no stripe.
    blinkingSeq = Blinking();
    blinkingSeq.Pause();
}

void ButtonBlink::OnEnable() {
    ParkStripe();
    blinkingSeq.Restart(true);
}

void ButtonBlink::OnDisable() {
    blinkingSeq.Pause();
    ParkStripe();
}

}  // namespace ws

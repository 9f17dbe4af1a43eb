/*
 * Stops the lid's running tweens, then raises and tips it from its current local pose each time
 * the component is enabled.
 */
#include "screens/GiftOpening.h"

#include "platform/tween/Tween.h"

namespace ws {

void GiftOpening::OnEnable() {
    Transform* top = lid.get();
    if (!top) return;
    Tween::Kill(*top);
    const Vec3 from = top->localPosition();
    Tween::LocalMove(*top, from + lift, duration).ease(Ease::OutBack);
    Tween::LocalRotate(*top, top->localEulerAngles() + Vec3(tip, 0, -28.0f), duration).ease(Ease::OutQuad);
}

}  // namespace ws

/*
 * Answers the tap event with two independent effects, so a missing target, source or sound skips
 * only its own.
 */
#include "content/scene/DemoTapHint.h"

#include "platform/audio/AudioSource.h"
#include "platform/tween/Tween.h"

namespace ws {

void DemoTapHint::OnAnimationEvent(const std::string& name) {
    if (name != "tap") return;
    if (Transform* button = target.get()) {
        // Ends a punch still running from the last tap, so two never pull on the same scale.
        Tween::Kill(*button, true);
        Tween::PunchScale(*button, {0.08f, 0.08f, 0}, 0.3f, 4, 1);
    }
    if (AudioSource* source = GetComponent<AudioSource>(); source && sound) source->PlayOneShot(sound, 0.35f);
}

}  // namespace ws

/*
 * Routes named animation events to a forwarded event or to one of two sounds, which stay silent
 * when muted or when no source is assigned.
 */
#include "screens/AnimationEventProxy.h"

#include "core/Data.h"

namespace ws {

void AnimationEventProxy::Trigger() { trigger.Invoke(); }

void AnimationEventProxy::Open() {
    if (Data::sound() && openSound) openSound->Play();
}

void AnimationEventProxy::Shake() {
    if (Data::sound() && shakeSound) shakeSound->Play();
}

void AnimationEventProxy::OnAnimationEvent(const std::string& name) {
    if (name == "Trigger") Trigger();
    else if (name == "Open") Open();
    else if (name == "Shake") Shake();
}

}  // namespace ws

#pragma once

#include <string>

#include "platform/animation/AnimationEventListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"

namespace ws {

/// The relay through which a model's animation reaches the game: events at key frames named
/// "Trigger", "Open" and "Shake" call the operations of the same names (the chest's opening
/// reaches `Chest.Opened` through `trigger`). Sounds play only while the sound setting is on.
class AnimationEventProxy : public Behaviour<AnimationEventProxy>, public AnimationEventListener {
public:
    /// Raised by `Trigger`; listeners are added where the scene is built.
    Event<> trigger;
    Ref<AudioSource> shakeSound;
    Ref<AudioSource> openSound;

    void Trigger();
    /// Plays `openSound` if sound is on.
    void Open();
    /// Plays `shakeSound` if sound is on.
    void Shake();

    /// Other event names belong to other listeners on the same model and are left alone.
    void OnAnimationEvent(const std::string& name) override;
};

}  // namespace ws

#pragma once

#include <memory>

#include "platform/animation/AnimationEventListener.h"
#include "platform/audio/AudioClip.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace ws {

/// The demo's tutorial finger: on its animation's "tap" event it punches the button it points
/// at and plays a soft click, the way the game's own hints will.
class DemoTapHint : public Behaviour<DemoTapHint>, public AnimationEventListener {
public:
    Ref<Transform> target;
    std::shared_ptr<AudioClip> sound;

    void OnAnimationEvent(const std::string& name) override;
};

}  // namespace ws

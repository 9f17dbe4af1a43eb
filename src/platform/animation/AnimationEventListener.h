#pragma once

#include <string>

namespace ws {

/// Implemented by a component that wants the animation events of an animator on its own object.
/// The animator looks listeners up when an event fires, so copies of an object need no wiring.
class AnimationEventListener {
public:
    virtual ~AnimationEventListener() = default;
    /// Called during the animator's Update, once per crossing of the event's time.
    virtual void OnAnimationEvent(const std::string& name) = 0;
};

}  // namespace ws

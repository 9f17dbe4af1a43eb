#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"

namespace ws {

/// One state of a controller: a clip played at a speed, then optionally another state.
struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    /// Multiplies the animator's speed; 0 holds the pose, negative is taken as 0.
    float speed = 1.0f;
    /// The state entered when a clip that does not loop ends; empty to hold the last pose.
    std::string next;
};

/// The named states an animator moves between, shared by every animator that uses them
/// (`std::shared_ptr<AnimatorController>`, copies of an object included).
class AnimatorController {
public:
    static std::shared_ptr<AnimatorController> Create() { return std::make_shared<AnimatorController>(); }

    /// Adds (or replaces, by name) a state; the first one added is the default until set otherwise.
    /// The reference lasts until the next state is added.
    AnimatorState& AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed = 1.0f,
                            std::string next = {});
    /// The state of that name, or null.
    const AnimatorState* FindState(std::string_view name) const;

    /// The state an animator enters when it gets this controller; empty when there are no states.
    const std::string& defaultState() const { return defaultState_; }
    void defaultState(std::string name) { defaultState_ = std::move(name); }

    const std::vector<AnimatorState>& states() const { return states_; }

private:
    std::vector<AnimatorState> states_;
    std::string defaultState_;
};

}  // namespace ws

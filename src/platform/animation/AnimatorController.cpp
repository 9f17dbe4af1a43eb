/*
 * Keeps an animator's states in one vector and finds them by comparing names in order, so a name
 * occurs once and a replaced state keeps its place.
 */
#include "platform/animation/AnimatorController.h"

namespace ws {

AnimatorState& AnimatorController::AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed,
                                            std::string next) {
    // Read before the next line moves `name` away.
    if (defaultState_.empty()) defaultState_ = name;
    AnimatorState state{std::move(name), std::move(clip), speed, std::move(next)};
    for (auto& existing : states_)
        if (existing.name == state.name) return existing = std::move(state);
    return states_.emplace_back(std::move(state));
}

const AnimatorState* AnimatorController::FindState(std::string_view name) const {
    for (const auto& state : states_)
        if (state.name == name) return &state;
    return nullptr;
}

}  // namespace ws

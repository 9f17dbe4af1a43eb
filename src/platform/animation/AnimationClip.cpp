/*
 * Builds clips whose keys and events are kept in time order, which AnimationTrack::Evaluate relies
 * on for its binary search and Animator::Fire for stopping at the first event past its range.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>

#include "platform/system/Log.h"

namespace ws {

AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : name_(std::move(name)), length_(0), loop_(loop) {
    // Goes through the setter so both paths share its check; name_ is already set for the warning.
    this->length(length);
}

std::shared_ptr<AnimationClip> AnimationClip::Create(std::string name, float length, bool loop) {
    return std::make_shared<AnimationClip>(std::move(name), length, loop);
}

void AnimationClip::length(float seconds) {
    // Written as a negation so that NaN, which fails every comparison, is caught along with
    // negative values.
    if (!(seconds >= 0)) {
        Log::Warning("AnimationClip '" + name_ + "': length " + std::to_string(seconds) + " taken as 0");
        seconds = 0;
    }
    length_ = seconds;
}

AnimationTrack& AnimationClip::AddTrack(std::string path, AnimatedProperty property, std::vector<AnimationKey> keys,
                                        KeyInterpolation interpolation) {
    // Stable, so keys at equal times keep their given order and can form a deliberate jump. The
    // returned reference is invalidated when a later AddTrack makes the vector grow.
    std::stable_sort(keys.begin(), keys.end(), [](const AnimationKey& a, const AnimationKey& b) { return a.time < b.time; });
    tracks_.push_back({std::move(path), property, interpolation, std::move(keys)});
    return tracks_.back();
}

void AnimationClip::AddEvent(float time, std::string name) {
    // Finds the slot after equal times: with events at 0, 0.5 and 1, a new one at 0.5 goes to
    // index 2.
    const auto at = std::upper_bound(events_.begin(), events_.end(), time,
                                     [](float t, const AnimationEvent& e) { return t < e.time; });
    events_.insert(at, {time, std::move(name)});
}

}  // namespace ws

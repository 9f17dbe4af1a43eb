#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimationTrack.h"

namespace ws {

/// A named moment of a clip; the animator tells the object's listeners when it is crossed.
struct AnimationEvent {
    float time = 0;  // seconds from the clip's start, within [0, length]
    std::string name;
};

/// Transform keys for an object and its children, with events, over `length` seconds.
/// Built once and shared (`std::shared_ptr<const AnimationClip>`) by every animator that plays it.
class AnimationClip {
public:
    explicit AnimationClip(std::string name = {}, float length = 1.0f, bool loop = false);
    static std::shared_ptr<AnimationClip> Create(std::string name, float length, bool loop = false);

    const std::string& name() const { return name_; }
    /// Seconds; never negative.
    float length() const { return length_; }
    void length(float seconds);
    /// A looping clip starts over at its end (and fires its events again); else it holds the last pose.
    bool loop() const { return loop_; }
    void loop(bool loop) { loop_ = loop; }

    /// Adds a track, its keys sorted by time.
    AnimationTrack& AddTrack(std::string path, AnimatedProperty property, std::vector<AnimationKey> keys,
                             KeyInterpolation interpolation = KeyInterpolation::Smooth);
    /// Adds an event; events stay in time order (equal times in the order added).
    void AddEvent(float time, std::string name);

    const std::vector<AnimationTrack>& tracks() const { return tracks_; }
    const std::vector<AnimationEvent>& events() const { return events_; }

private:
    std::string name_;
    float length_;
    bool loop_;
    std::vector<AnimationTrack> tracks_;
    std::vector<AnimationEvent> events_;
};

}  // namespace ws

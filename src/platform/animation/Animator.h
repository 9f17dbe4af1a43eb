#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace ws {

class Transform;

/// Plays a controller's states on its object and children: each Update advances the current
/// state by game time, sets the keyed properties, fires the events crossed (in time order) on
/// every `AnimationEventListener` of its object, and moves on to the state's next one at its end.
class Animator : public Behaviour<Animator> {
public:
    Animator() = default;
    /// Copies the controller, settings and playback position; targets are found afresh.
    Animator(const Animator& other);

    std::shared_ptr<AnimatorController> controller() const { return controller_; }
    /// Enters the controller's default state (null stops playing).
    void controller(std::shared_ptr<AnimatorController> controller);

    /// Starts `state` afresh (even when it is the current one) at a fraction of its length and
    /// sets its pose at once; its events from that point on fire from the next Update.
    /// An unknown name is logged (once per name) and the current state goes on.
    void Play(std::string_view state, float normalizedTime = 0.0f);
    /// The current state's name; empty when none.
    const std::string& currentState() const { return state_; }
    /// The position in the current state's clip as a fraction of its length, in [0, 1] (a loop: within this cycle).
    float normalizedTime() const;
    /// True while the current state moves: a loop, a clip before its end, or one with a next state.
    bool IsPlaying() const;

    /// Multiplies every state's speed; negative is taken as 0.
    float speed() const { return speed_; }
    void speed(float speed) { speed_ = speed < 0 ? 0 : speed; }
    /// Advances by unscaled time, so it plays through a paused game.
    bool useUnscaledTime() const { return useUnscaledTime_; }
    void useUnscaledTime(bool unscaled) { useUnscaledTime_ = unscaled; }

    /// Advances by `seconds` of this animator's time (before speeds); Update calls it with the frame's time.
    void Advance(float seconds);

protected:
    void Update() override;

private:
    const AnimatorState* current() const;
    void Enter(const AnimatorState& state, float time);
    void Sample();
    Transform* Target(size_t track);
    /// Fires the events in (from, to], or [from, to] when `fromIncluded`; false when a listener changed the state.
    bool Fire(const AnimationClip& clip, float from, float to, bool fromIncluded);

    std::shared_ptr<AnimatorController> controller_;
    std::string state_;
    float time_ = 0;          // seconds into the current clip
    bool startPending_ = false;  // events at time_ itself have yet to fire
    uint64_t entered_ = 0;    // counts state entries, so a listener's Play ends the running advance
    float speed_ = 1.0f;
    bool useUnscaledTime_ = false;
    std::vector<Ref<Transform>> targets_;  // by track of the current clip, found on first use
    std::set<std::string, std::less<>> unknownLogged_;
};

}  // namespace ws

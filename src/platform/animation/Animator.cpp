/*
 * Steps a named controller state through its clip and writes the pose onto the object and its
 * children. Update feeds frame time to Advance, which fires the events crossed, moves time_ and
 * calls Sample; at the end of a clip it may Enter the next state and spend the leftover time
 * there. Listeners run in the middle of this and may call Play or destroy the animator, so Fire
 * reports that and Advance then returns without touching any member.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/AnimationEventListener.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RectTransform.h"
#include "platform/system/Log.h"
#include "platform/time/Time.h"

namespace ws {

namespace {

// Bounds on one frame's work: a chain of empty states, or a tiny loop after a long stall.
constexpr int kMaxEntriesPerAdvance = 16;
constexpr int kMaxCyclesPerAdvance = 64;

}  // namespace

// The controller is shared with the source. targets_ is left out because its entries refer to the
// source's own objects.
Animator::Animator(const Animator& other)
    : Behaviour<Animator>(other),
      controller_(other.controller_),
      state_(other.state_),
      time_(other.time_),
      startPending_(other.startPending_),
      speed_(other.speed_),
      useUnscaledTime_(other.useUnscaledTime_) {}

void Animator::controller(std::shared_ptr<AnimatorController> controller) {
    controller_ = std::move(controller);
    // Emptied before Play, so an unknown default state leaves nothing playing instead of a name
    // from the old controller.
    state_.clear();
    time_ = 0;
    startPending_ = false;
    targets_.clear();
    if (controller_ && !controller_->defaultState().empty()) Play(controller_->defaultState());
}

const AnimatorState* Animator::current() const {
    return controller_ && !state_.empty() ? controller_->FindState(state_) : nullptr;
}

void Animator::Play(std::string_view name, float normalizedTime) {
    const AnimatorState* state = controller_ ? controller_->FindState(name) : nullptr;
    if (!state) {
        if (unknownLogged_.insert(std::string(name)).second)
            Log::Warning("Animator on '" + gameObject().name() + "': no state '" + std::string(name) +
                         "'; it keeps playing '" + state_ + "'");
        return;
    }
    const float length = state->clip ? state->clip->length() : 0.0f;
    // On a 2-second clip, 0.25 enters at 0.5 s; a state without a clip enters at 0.
    Enter(*state, Mathf::Clamp01(normalizedTime) * length);
    Sample();
}

void Animator::Enter(const AnimatorState& state, float time) {
    state_ = state.name;
    time_ = time;
    startPending_ = true;
    // Counted even when the same state is entered again, so a restart from a listener is noticed
    // though the name is unchanged.
    ++entered_;
    // Targets are indexed by track number, which means something else in another clip.
    targets_.clear();
}

float Animator::normalizedTime() const {
    const AnimatorState* state = current();
    if (!state || !state->clip) return 0.0f;
    const float length = state->clip->length();
    // A clip of zero length counts as finished.
    return length > 0 ? time_ / length : 1.0f;
}

bool Animator::IsPlaying() const {
    const AnimatorState* state = current();
    if (!state || !state->clip) return false;
    const AnimationClip& clip = *state->clip;
    if (clip.loop() && clip.length() > 0) return true;
    return time_ < clip.length() || !state->next.empty();
}

void Animator::Update() { Advance(useUnscaledTime_ ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void Animator::Advance(float seconds) {
    // Negative and NaN steps become 0. The pass still runs, so events pending at the current
    // position fire.
    if (!(seconds > 0)) seconds = 0;
    for (int entries = 0; entries < kMaxEntriesPerAdvance; ++entries) {
        const AnimatorState* state = current();
        // A state without a clip stops here, and its next state is not followed.
        if (!state || !state->clip) return;
        const AnimationClip& clip = *state->clip;
        const float rate = speed_ * std::max(state->speed, 0.0f);
        const float length = clip.length();
        float end = time_ + seconds * rate;

        if (clip.loop() && length > 0) {
            // Each lap fires up to the end and restarts at 0. For a 1-second loop at 0.8 advanced
            // by 0.5, end is 1.3: events in (0.8, 1] fire, then those in [0, 0.3].
            for (int cycles = 0; end >= length; ++cycles) {
                if (!Fire(clip, time_, length, startPending_)) return;
                end -= length;
                // Past the cap the remaining whole laps are skipped along with their events, while
                // the position within the lap is kept.
                if (cycles >= kMaxCyclesPerAdvance) end = std::fmod(end, length);
                time_ = 0;
                startPending_ = true;  // the new cycle's events at 0 are due
            }
            if (!Fire(clip, time_, end, startPending_)) return;
            // Stored only after Fire succeeds; otherwise it would overwrite the position a
            // listener's Play has just set.
            time_ = end;
            startPending_ = false;
            Sample();
            return;
        }

        // At rate 2, a 1-second clip at 0.9 advanced by 0.3 gives end 1.5; the 0.5 beyond the end
        // is 0.25 s of unscaled-by-rate time for the next state.
        const bool finished = end >= length;
        // A clip holding its last pose passes an empty range here, so an event at the very end
        // does not repeat each frame.
        if (!Fire(clip, time_, std::min(end, length), startPending_)) return;
        startPending_ = false;
        if (!finished || state->next.empty()) {
            time_ = std::min(end, length);
            Sample();
            return;
        }
        const AnimatorState* next = controller_->FindState(state->next);
        if (!next) {
            if (unknownLogged_.insert(state->next).second)
                Log::Warning("Animator on '" + gameObject().name() + "': state '" + state_ + "' goes on to '" +
                             state->next + "', which does not exist; it holds its last pose");
            time_ = length;
            Sample();
            return;
        }
        // The time beyond the end, in seconds, carries over into the next state.
        seconds = rate > 0 ? (end - length) / rate : 0.0f;
        time_ = length;
        // Sets the final pose before leaving, so properties the next state does not key keep their
        // end values.
        Sample();
        Enter(*next, 0.0f);
    }
    // Reached when the entry limit runs out, for instance with two zero-length states leading to
    // each other. The last one entered is posed at its start and the leftover time is dropped.
    Sample();
}

bool Animator::Fire(const AnimationClip& clip, float from, float to, bool fromIncluded) {
    const uint64_t entry = entered_;
    const std::weak_ptr<const void> life = this->life();
    for (const AnimationEvent& event : clip.events()) {
        if (event.time > to) break;
        // The start is normally excluded because the previous step included it as its end: an
        // event at 0.5 fires in the step 0 to 0.5 and not again in 0.5 to 1.
        if (event.time < from || (event.time == from && !fromIncluded)) continue;
        // Gathered as Refs before any call, since a listener may remove another one; a Ref that
        // has become null is skipped.
        std::vector<Ref<Component>> listeners;
        for (AnimationEventListener* listener : gameObject().GetComponents<AnimationEventListener>())
            listeners.emplace_back(dynamic_cast<Component*>(listener));
        for (const Ref<Component>& ref : listeners) {
            if (auto* listener = dynamic_cast<AnimationEventListener*>(ref.get())) listener->OnAnimationEvent(event.name);
            // life is tested first because entered_ cannot be read once the animator is gone.
            if (life.expired() || entered_ != entry) return false;  // destroyed, or sent elsewhere by the listener
        }
    }
    return true;
}

// Needs a current state with a clip, which Sample has checked. A path that finds nothing is looked
// up again on the next sample, so a child added later is picked up.
Transform* Animator::Target(size_t track) {
    if (targets_.size() <= track) targets_.resize(track + 1);
    if (Transform* found = targets_[track].get()) return found;
    const AnimationTrack& keys = current()->clip->tracks()[track];
    Transform* found = keys.path.empty() ? &transform() : transform().Find(keys.path);
    targets_[track] = found;
    return found;
}

void Animator::Sample() {
    const AnimatorState* state = current();
    if (!state || !state->clip) return;
    const auto& tracks = state->clip->tracks();
    for (size_t i = 0; i < tracks.size(); ++i) {
        Transform* target = Target(i);
        // A track whose child is missing is passed over and the others still apply.
        if (!target) continue;
        const Vec3 value = tracks[i].Evaluate(time_);
        switch (tracks[i].property) {
            case AnimatedProperty::LocalPosition: target->localPosition(value); break;
            case AnimatedProperty::LocalEulerAngles: target->localEulerAngles(value); break;
            case AnimatedProperty::LocalScale: target->localScale(value); break;
            case AnimatedProperty::AnchoredPosition:
                if (auto* rect = dynamic_cast<RectTransform*>(target)) rect->anchoredPosition(Vec2(value.x, value.y));
                break;
        }
    }
}

}  // namespace ws

#pragma once

#include <memory>
#include <utility>

#include "platform/tween/TweenBase.h"

namespace ws {

/// The chainable settings of a tween or sequence: each returns the handle it was called on, so
/// `Tween::Move(...).ease(Ease::OutBack).delay(0.2f)` reads as one sentence. Settings that shape
/// timing (delay, loops, From) belong before the tween starts or joins a sequence.
template <class Self>
class TweenSettings : public TweenBase {
public:
    /// The curve (default OutQuad; sequences Linear). `param`: overshoot for Back, flashes for Flash.
    Self& ease(Ease ease, float param = kEaseDefault) { SetEase(ease, param); return self(); }
    /// A custom curve from progress in [0, 1] to eased progress.
    Self& ease(std::function<float(float)> curve) { SetEase(std::move(curve)); return self(); }
    Self& ease(const EaseCurve& curve) { SetEase(curve); return self(); }
    /// Seconds waited before it starts (and captures its start value).
    Self& delay(float seconds) { SetDelay(seconds); return self(); }
    /// Plays `count` loops (-1 endless) of the given kind.
    Self& loops(int count, LoopType type = LoopType::Restart) { SetLoops(count, type); return self(); }
    /// The end is an offset from the start value.
    Self& relative(bool relative = true) { SetRelative(relative); return self(); }
    /// Runs on real time, ignoring Time::timeScale().
    Self& unscaled(bool unscaled = true) { SetUnscaled(unscaled); return self(); }
    /// Its own speed factor on top of the clock's (1 is normal).
    Self& timeScale(float scale) { SetTimeScale(scale); return self(); }
    using TweenBase::timeScale;
    /// False keeps it, paused at its end, after it completes (for Restart); true by default.
    Self& autoKill(bool autoKill) { SetAutoKill(autoKill); return self(); }
    /// The object it belongs to, for Tween::Kill(target) and for dropping it when the object dies.
    Self& target(const Object& object) { SetTarget(object); return self(); }
    /// The same for anything owned by a shared_ptr.
    template <class T>
    Self& target(const std::shared_ptr<T>& owner) {
        SetTarget(static_cast<const void*>(owner.get()), std::weak_ptr<const void>(owner));
        return self();
    }
    /// The same for an address and a life token that expires when the target goes.
    Self& target(const void* id, std::weak_ptr<const void> life) { SetTarget(id, std::move(life)); return self(); }

    /// Runs from the given value (an offset from the current one if `relative`) to the current
    /// value instead; the target jumps to the from value at once.
    Self& From(bool relative = false) { MakeFrom(relative); return self(); }

    /// When it starts, after its delay (once, not again on Restart).
    Self& onStart(TweenCallback f) { SetCallback(Event::Start, std::move(f)); return self(); }
    /// After every step that changed its value.
    Self& onUpdate(TweenCallback f) { SetCallback(Event::Update, std::move(f)); return self(); }
    /// At the end of each loop, the last included.
    Self& onStepComplete(TweenCallback f) { SetCallback(Event::StepComplete, std::move(f)); return self(); }
    /// When the last loop ends.
    Self& onComplete(TweenCallback f) { SetCallback(Event::Complete, std::move(f)); return self(); }
    /// When it ends for any reason: after completing, killed, or dropped with its target.
    Self& onKill(TweenCallback f) { SetCallback(Event::Kill, std::move(f)); return self(); }

protected:
    TweenSettings() = default;
    explicit TweenSettings(TweenId id) : TweenBase(id) {}

private:
    Self& self() { return static_cast<Self&>(*this); }
};

}  // namespace ws

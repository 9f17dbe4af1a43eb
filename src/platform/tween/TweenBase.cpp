/*
 * Carries out the operations of a tween handle, which holds only an id and no state of its own.
 * Each call looks the id up in the runner's pool again, so copies of a handle act on the same
 * record. Kill, Complete, Restart, Goto and MakeFrom are passed on to the runner, while the other
 * setters write straight into the record. When the lookup finds nothing, setters do nothing and
 * queries return a fixed fallback.
 */
#include "platform/tween/TweenBase.h"

#include <cmath>
#include <limits>
#include <utility>

#include "platform/scene/Object.h"
#include "platform/tween/EaseCurve.h"
#include "platform/tween/TweenRunner.h"

namespace ws {
namespace {

// The pointer is used within one call and not stored, because the id is what outlives the record.
TweenRecord* Live(TweenId id) { return TweenRunner::instance().Find(id); }

}  // namespace

void TweenBase::Kill(bool complete) const { TweenRunner::instance().Kill(id_, complete); }
void TweenBase::Complete() const { TweenRunner::instance().Complete(id_); }
void TweenBase::Restart(bool includeDelay) const { TweenRunner::instance().Restart(id_, includeDelay); }
void TweenBase::Goto(float seconds) const { TweenRunner::instance().Goto(id_, seconds); }

void TweenBase::Pause() const {
    if (TweenRecord* r = Live(id_)) r->paused = true;
}

void TweenBase::Play() const {
    if (TweenRecord* r = Live(id_)) r->paused = false;
}

bool TweenBase::isActive() const { return Live(id_) != nullptr; }

bool TweenBase::isPlaying() const {
    const TweenRecord* r = Live(id_);
    if (!r) return false;
    // A nested tween's own paused flag and phase are not consulted; the question climbs from
    // parent to parent until it reaches a sequence that runs on its own.
    if (r->nested()) return TweenBase(r->parent).isPlaying();
    return !r->paused && r->phase != TweenRecord::Phase::Complete;
}

bool TweenBase::isComplete() const {
    const TweenRecord* r = Live(id_);
    return r && r->phase == TweenRecord::Phase::Complete;
}

float TweenBase::elapsed(bool includeLoops) const {
    const TweenRecord* r = Live(id_);
    if (!r) return 0.0f;
    // With loop 2, a duration of 1.5 and loopTime 0.5, this gives 3.5 with loops and 0.5 without.
    return includeLoops ? static_cast<float>(r->loop) * r->duration + r->loopTime : r->loopTime;
}

float TweenBase::duration() const {
    const TweenRecord* r = Live(id_);
    return r ? r->duration : 0.0f;
}

float TweenBase::Duration(bool includeLoops) const {
    const TweenRecord* r = Live(id_);
    if (!r) return 0.0f;
    if (!includeLoops) return r->duration;
    return r->loops < 0 ? std::numeric_limits<float>::infinity() : r->duration * static_cast<float>(r->loops);
}

int TweenBase::completedLoops() const {
    const TweenRecord* r = Live(id_);
    if (!r) return 0;
    // `loop` counts from 0 and names the loop being played, so during the third of three loops
    // this gives 2, and 3 once complete.
    return r->phase == TweenRecord::Phase::Complete ? r->loops : r->loop;
}

float TweenBase::timeScale() const {
    const TweenRecord* r = Live(id_);
    return r ? r->timeScale : 1.0f;
}

WaitUntil TweenBase::WaitForCompletion() const {
    // The predicate captures a handle, not a record, so a kill during the wait also ends it. A
    // paused tween keeps the routine waiting.
    const TweenBase self(id_);
    return WaitUntil{[self] { return !self.isActive() || self.isComplete(); }};
}

void TweenBase::SetEase(Ease ease, float param) const {
    if (TweenRecord* r = Live(id_)) {
        r->ease = ease;
        r->easeParam = param;
        r->customEase.reset();
    }
}

void TweenBase::SetEase(std::function<float(float)> curve) const {
    if (TweenRecord* r = Live(id_)) {
        // An empty function only removes the custom curve; the stored `ease` and `easeParam` stay
        // as they were.
        if (curve)
            r->customEase = std::make_shared<const std::function<float(float)>>(std::move(curve));
        else
            r->customEase.reset();
    }
}

void TweenBase::SetEase(const EaseCurve& curve) const {
    SetEase(std::function<float(float)>([curve](float t) { return curve.Evaluate(t); }));
}

void TweenBase::SetDelay(float seconds) const {
    // Negative, infinite and NaN delays all become 0; NaN fails the first comparison.
    if (TweenRecord* r = Live(id_)) r->delay = seconds > 0.0f && std::isfinite(seconds) ? seconds : 0.0f;
}

void TweenBase::SetLoops(int count, LoopType type) const {
    if (TweenRecord* r = Live(id_)) {
        // Any negative count is stored as -1, the endless mark, and 0 becomes a single loop.
        r->loops = count < 0 ? -1 : count == 0 ? 1 : count;
        r->loopType = type;
    }
}

void TweenBase::SetRelative(bool relative) const {
    if (TweenRecord* r = Live(id_)) r->relative = relative;
}

void TweenBase::SetUnscaled(bool unscaled) const {
    if (TweenRecord* r = Live(id_)) r->unscaled = unscaled;
}

void TweenBase::SetTimeScale(float scale) const {
    if (TweenRecord* r = Live(id_)) r->timeScale = scale > 0.0f && std::isfinite(scale) ? scale : 0.0f;
}

void TweenBase::SetAutoKill(bool autoKill) const {
    if (TweenRecord* r = Live(id_)) r->autoKill = autoKill;
}

void TweenBase::SetTarget(const void* id, std::weak_ptr<const void> life) const {
    if (TweenRecord* r = Live(id_)) {
        r->targetId = id;
        // An empty token means "no lifetime to watch"; an expired one means the target is already gone.
        const std::weak_ptr<const void> none;
        // `expired()` is true for both kinds of token, so ownership order tells them apart: only
        // an empty token is equivalent to `none`. This must be worked out before the move below
        // empties `life`.
        r->hasLife = life.owner_before(none) || none.owner_before(life);
        r->life = std::move(life);
    }
}

void TweenBase::SetTarget(const Object& object) const { SetTarget(static_cast<const void*>(&object), object.life()); }

void TweenBase::SetCallback(Event event, TweenCallback callback) const {
    TweenRecord* r = Live(id_);
    if (!r) return;
    if (!r->callbacks) r->callbacks = std::make_unique<TweenCallbacks>();
    // An empty callback is stored as null, which clears the slot.
    SharedCallback shared = callback ? std::make_shared<const TweenCallback>(std::move(callback)) : nullptr;
    switch (event) {
        case Event::Start: r->callbacks->start = std::move(shared); break;
        case Event::Update: r->callbacks->update = std::move(shared); break;
        case Event::StepComplete: r->callbacks->stepComplete = std::move(shared); break;
        case Event::Complete: r->callbacks->complete = std::move(shared); break;
        case Event::Kill: r->callbacks->kill = std::move(shared); break;
    }
}

void TweenBase::MakeFrom(bool relative) const { TweenRunner::instance().From(id_, relative); }

}  // namespace ws

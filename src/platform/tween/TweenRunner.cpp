/*
 * Advances pooled tween records through delay, loops and easing on each Update, and lets the
 * controls jump, restart, complete or end them. A step goes from Update through SeekForward to
 * Render, which writes to the track or, for a sequence, goes through MoveChildren and MoveChild
 * back into the same seek code. Callbacks may change a record while it plays, so its epoch tells
 * the running code to stop, and busy_ holds back slot reuse until the outermost Leave. Ending a
 * record only marks it dead; Sweep frees the slot later.
 */
#include "platform/tween/TweenRunner.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "platform/system/Log.h"

namespace ws {
namespace {

// Serves both as the length of an endless tween and as a step meaning "all the way to the end or
// the start".
constexpr float kInfinity = std::numeric_limits<float>::infinity();
// A step that would cross more loops than this (a tiny loop and a long frame) drops the rest.
constexpr int kMaxLoopsPerStep = 10000;

// Leaves out the delay: 3 loops of 0.5 s give 1.5, and a negative loop count gives infinity.
float FullLength(const TweenRecord& r) { return r.loops < 0 ? kInfinity : r.duration * static_cast<float>(r.loops); }
float Position(const TweenRecord& r) { return static_cast<float>(r.loop) * r.duration + r.loopTime; }
// Loops count from 0, so a Yoyo tween runs forward on loops 0, 2, 4 and back on 1, 3, 5.
bool Backwards(const TweenRecord& r) { return r.loopType == LoopType::Yoyo && (r.loop & 1) != 0; }
// NaN fails the comparison, so it becomes 0 just as negative and infinite values do.
float Sanitized(float seconds) { return seconds >= 0.0f && std::isfinite(seconds) ? seconds : 0.0f; }

// A shared empty callback, so the accessors below can return a reference even when the record has
// no callback block.
const SharedCallback& None() {
    static const SharedCallback none;
    return none;
}
const SharedCallback& OnStart(const TweenRecord& r) { return r.callbacks ? r.callbacks->start : None(); }
const SharedCallback& OnUpdate(const TweenRecord& r) { return r.callbacks ? r.callbacks->update : None(); }
const SharedCallback& OnStep(const TweenRecord& r) { return r.callbacks ? r.callbacks->stepComplete : None(); }
const SharedCallback& OnComplete(const TweenRecord& r) { return r.callbacks ? r.callbacks->complete : None(); }

}  // namespace

TweenRunner& TweenRunner::instance() {
    static TweenRunner runner;
    return runner;
}

// ---- the pool --------------------------------------------------------------------------------

TweenId TweenRunner::Allocate() {
    std::uint32_t index;
    // Takes the slot freed last. Its generation was already raised by Free, so the new id differs
    // from those given out for the slot before.
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = size_++;
        // Index 1024 is the first to need a second chunk (1024 >> 10 is 1). Growing the vector
        // moves only the chunk pointers, so references to records stay valid.
        if ((index >> kChunkBits) >= chunks_.size()) chunks_.push_back(std::make_unique<Record[]>(kChunkSize));
    }
    return TweenId{index, At(index).generation};
}

TweenRecord* TweenRunner::Find(TweenId id) {
    // Generation 0 marks an id that names no tween, as in sequence items that hold a callback. The
    // index check keeps At within the slots handed out.
    if (id.generation == 0 || id.index >= size_) return nullptr;
    Record& r = At(id.index);
    // A different generation means the slot was freed since the id was made. Dead records are
    // hidden too, although their slots may still wait for Sweep.
    return r.generation == id.generation && r.alive() ? &r : nullptr;
}

const TweenRecord* TweenRunner::Find(TweenId id) const { return const_cast<TweenRunner*>(this)->Find(id); }

TweenId TweenRunner::Create(std::unique_ptr<TweenTrack> track, float duration, Ease ease) {
    const TweenId id = Allocate();
    Record& r = At(id.index);
    // Every tween begins in Delay, even with no delay set, because Update starts records on the
    // way out of that phase.
    r.phase = Record::Phase::Delay;
    r.track = std::move(track);
    r.duration = Sanitized(duration);
    r.ease = ease;
    roots_.push_back(id);
    return id;
}

TweenId TweenRunner::CreateSequence() {
    // The length starts at 0 and grows as Slot and AddInterval add steps. Linear easing keeps the
    // children on plain time.
    const TweenId id = Create(nullptr, 0.0f, Ease::Linear);
    Record& r = At(id.index);
    r.isSequence = true;
    r.parts = std::make_unique<SequenceParts>();
    return id;
}

void TweenRunner::Free(std::uint32_t index) {
    Record& r = At(index);
    // Children go first, because resetting the record destroys the item list. The check uses At
    // rather than Find, which would hide the dead children; a changed generation means the child
    // was freed already, so it isn't freed twice.
    if (r.parts)
        for (const SequenceItem& item : r.parts->items)
            if (item.child.generation != 0 && item.child.index < size_ && At(item.child.index).generation == item.child.generation)
                Free(item.child.index);
    // The generation outlives the reset, one higher, so old ids stop matching. On wrap-around it
    // skips 0, which stands for no tween.
    std::uint32_t generation = r.generation + 1;
    if (generation == 0) generation = 1;
    r = Record{};
    r.generation = generation;
    free_.push_back(index);
}

void TweenRunner::Sweep() {
    // While busy, a caller up the stack may still hold a reference to a record, so slots must not
    // be reused yet.
    if (!sweepDue_ || busy_ > 0) return;
    sweepDue_ = false;
    // Compacts the list in place, which keeps the creation order.
    size_t kept = 0;
    for (const TweenId id : roots_) {
        Record& r = At(id.index);
        // Happens when a sequence earlier in the list was freed together with a child that still
        // had its own entry here.
        if (r.generation != id.generation) continue;
        if (r.phase == Record::Phase::Dead) {
            Free(id.index);
            continue;
        }
        if (r.nested()) continue;  // its sequence owns it now
        roots_[kept++] = id;
    }
    roots_.resize(kept);
}

void TweenRunner::Leave() {
    // Pairs with each ++busy_. Controls called from callbacks nest, so only the outermost call
    // sweeps.
    if (--busy_ == 0) Sweep();
}

template <class Visit>
void TweenRunner::ForEachRecord(Visit&& visit) const {
    // Depth first through sequences, so nested tweens are found wherever they were started.
    std::vector<TweenId> stack;
    // Pushed in reverse so that the earliest tween is popped first. Nested ones are skipped here,
    // as they are reached through their sequence.
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it)
        if (const Record* r = Find(*it); r && !r->nested()) stack.push_back(*it);
    while (!stack.empty()) {
        const TweenId id = stack.back();
        stack.pop_back();
        // Children are pushed unchecked, so one that has already ended is dropped here.
        const Record* r = Find(id);
        if (!r) continue;
        visit(*r, id);
        if (r->parts)
            for (auto it = r->parts->items.rbegin(); it != r->parts->items.rend(); ++it)
                if (it->child.generation != 0) stack.push_back(it->child);
    }
}

// ---- the frame -------------------------------------------------------------------------------

void TweenRunner::Update(float deltaTime, float unscaledDeltaTime) {
    // Keeps the reference r valid below, whatever the callbacks kill.
    ++busy_;
    // Tweens made by callbacks during this pass join the list behind `count` and start next frame.
    const size_t count = roots_.size();
    // Goes by index and copies the id, since a callback that creates a tween can make roots_
    // reallocate.
    for (size_t i = 0; i < count; ++i) {
        const TweenId id = roots_[i];
        Record& r = At(id.index);
        if (r.generation != id.generation || !r.alive() || r.nested()) continue;
        // Checked before the pause test, so paused and completed tweens are also dropped once
        // their target is gone.
        if (!r.targetAlive()) {
            MarkDead(r, true);
            continue;
        }
        if (r.paused || r.phase == Record::Phase::Complete) continue;
        float step = (r.unscaled ? unscaledDeltaTime : deltaTime) * r.timeScale;
        // Written as a negation so that NaN becomes 0 along with negative steps; Update doesn't
        // play time backwards.
        if (!(step > 0.0f)) step = 0.0f;
        if (r.phase == Record::Phase::Delay) {
            r.delayElapsed += step;
            if (r.delayElapsed < r.delay) continue;
            // Time beyond the delay goes into playback: with a delay of 0.2, 0.19 elapsed and a
            // step of 0.05, the tween starts 0.04 s in.
            step = r.delayElapsed - r.delay;
            r.delayElapsed = r.delay;
            r.phase = Record::Phase::Playing;
            // A restarted tween is already started, so it keeps its captured start value and
            // doesn't fire onStart again. When Start returns false, the record has ended or was
            // moved by its callback.
            if (!r.started && !Start(r, false)) continue;
            SeekForward(r, step, false);
        } else if (step > 0.0f) {
            SeekForward(r, step, false);
        }
    }
    Leave();
}

void TweenRunner::KillAll() {
    ++busy_;
    // Going through the list is enough, as MarkDead passes on to the children of a sequence.
    for (const TweenId id : roots_)
        if (Record* r = Find(id)) MarkDead(*r, false);
    Leave();
}

void TweenRunner::Kill(const void* target, bool complete) {
    ++busy_;
    // Ids are collected first because kill callbacks can change the lists being walked. Kill looks
    // each one up again, so those ended in the meantime are passed over.
    std::vector<TweenId> hits;
    ForEachRecord([&](const Record& r, TweenId id) {
        if (r.targetId == target) hits.push_back(id);
    });
    for (const TweenId id : hits) Kill(id, complete);
    Leave();
}

std::size_t TweenRunner::activeCount() const {
    std::size_t count = 0;
    for (const TweenId id : roots_)
        if (const Record* r = Find(id); r && !r->nested()) ++count;
    return count;
}

bool TweenRunner::IsTweening(const void* target) const {
    bool found = false;
    ForEachRecord([&](const Record& r, TweenId) { found = found || r.targetId == target; });
    return found;
}

// ---- playback --------------------------------------------------------------------------------

bool TweenRunner::Fire(Record& r, const SharedCallback& callback) {
    if (!callback) return true;
    // MarkDead, CompleteRecord, Restart and Goto raise the epoch. If it differs after the call,
    // the position the caller was working from is out of date and the caller must stop.
    const std::uint32_t epoch = r.epoch;
    const SharedCallback keep = callback;  // the callback may replace itself
    (*keep)();
    return r.epoch == epoch && r.alive();
}

// Marks the record started and captures the start value before onStart runs. Capture is skipped
// after From, which has already set both ends.
bool TweenRunner::Start(Record& r, bool silent) {
    if (!r.targetAlive()) {
        MarkDead(r, true);
        return false;
    }
    r.started = true;
    r.loop = 0;
    r.loopTime = 0;
    if (r.parts) {
        r.parts->innerTime = 0;
        r.parts->freshPass = true;
    } else if (r.track && !r.fromApplied) {
        r.track->Capture(r.relative);
    }
    return silent || Fire(r, OnStart(r));
}

// Shows the state given by loop and loopTime without advancing it, so callers set both first.
bool TweenRunner::Render(Record& r, bool silent) {
    if (!r.targetAlive()) {
        MarkDead(r, true);
        return false;
    }
    if (r.parts) return RenderSequence(r, silent);
    // A tween without length has no fraction to compute: it shows its end once complete or when
    // endless, and its start otherwise. SeekForward therefore sets the phase before rendering.
    float progress = r.duration > 0.0f ? r.loopTime / r.duration
                                       : (r.phase == Record::Phase::Complete || r.loops < 0 ? 1.0f : 0.0f);
    // On a Yoyo way back, a quarter of the loop time gives progress 0.75, so the curve itself is
    // run in reverse.
    if (Backwards(r)) progress = 1.0f - progress;
    const float eased = r.customEase ? (*r.customEase)(progress) : EaseValue(r.ease, progress, r.easeParam);
    // Incremental loops add whole distances after easing: from 0 to 10, halfway through loop 2
    // with a linear curve, the value is 10 * (0.5 + 2) = 25.
    if (r.track) r.track->Apply(eased, r.loopType == LoopType::Incremental ? r.loop : 0);
    return silent || Fire(r, OnUpdate(r));
}

bool TweenRunner::RenderSequence(Record& r, bool silent) {
    const float d = r.duration;
    float t = Backwards(r) ? d - r.loopTime : r.loopTime;
    // The curve bends the sequence's own clock, so t can pass d or run back within a loop.
    if (d > 0.0f) t = d * (r.customEase ? (*r.customEase)(t / d) : EaseValue(r.ease, t / d, r.easeParam));
    // A fresh pass has no earlier time to compare with, so the loop's direction decides. Otherwise
    // the eased time does, which may turn back in mid-loop.
    const bool forward = r.parts->freshPass ? !Backwards(r) : t >= r.parts->innerTime;
    if (!MoveChildren(r, t, forward, silent)) return false;
    return silent || Fire(r, OnUpdate(r));
}

bool TweenRunner::MoveChildren(Record& r, float to, bool forward, bool silent) {
    SequenceParts& parts = *r.parts;
    const float from = parts.innerTime;
    const bool fresh = parts.freshPass;
    const std::uint32_t epoch = r.epoch;
    // Stored before anything is called. Written afterwards, these would overwrite the rewind done
    // by a callback that restarts the sequence.
    parts.innerTime = to;
    parts.freshPass = false;
    const auto intact = [&] { return r.epoch == epoch && r.alive(); };

    // Callbacks fire once per pass: going forward those in (from, to], backwards those in [to, from);
    // a fresh pass also takes the one on its edge.
    if (forward) {
        // Without a fresh pass, a move from 0 to 0.5 fires a callback at 0.5 and the next move,
        // from 0.5, doesn't repeat it. The infinite bound lets a callback at 0 fire on a fresh
        // pass.
        const float low = fresh ? -kInfinity : from;
        for (size_t i = 0; i < parts.items.size(); ++i) {
            SequenceItem& item = parts.items[i];
            // Works because PlaceItem keeps the items sorted by start.
            if (item.start > to) break;
            if (item.child.generation == 0) {
                if (!silent && item.start > low && item.callback) {
                    item.callback();
                    if (!intact()) return false;
                }
            } else if (Record* child = Find(item.child)) {
                // The child's result is ignored on purpose: a child that was ended by its own
                // callback doesn't stop its siblings, only a change to the sequence does.
                MoveChild(*child, to - item.start, silent);
                if (!intact()) return false;
            }
        }
    } else {
        const float high = fresh ? kInfinity : from;
        for (size_t i = parts.items.size(); i-- > 0;) {
            SequenceItem& item = parts.items[i];
            // Going back, the latest items come first, so those at or after the old time are
            // passed over rather than ending the loop.
            if (item.start >= high) continue;
            if (item.child.generation == 0) {
                if (!silent && item.start >= to && item.callback) {
                    item.callback();
                    if (!intact()) return false;
                }
            } else if (Record* child = Find(item.child)) {
                MoveChild(*child, to - item.start, silent);
                if (!intact()) return false;
            }
        }
    }
    return true;
}

// Brings a child to the sequence's time by turning the difference from its present position into a
// step. With a delay of 0.5, local time 1 is position 0.5; if the child stands at 0.25, it seeks
// 0.25 forward.
bool TweenRunner::MoveChild(Record& child, float local, bool silent) {
    const float position = local - child.delay;
    const bool instant = child.duration <= 0.0f;
    if (!child.started) {
        // Reached when the sequence passes its start; an instant one as soon as it gets there.
        if (position < 0.0f || (position == 0.0f && !instant)) return true;
        if (!Start(child, silent)) return false;
        // The sequence's time already includes the delay, so the child skips the Delay phase.
        child.phase = Record::Phase::Playing;
    }
    const bool complete = child.phase == Record::Phase::Complete;
    // Without length there is no position to compare, so the phase alone tells on which side of
    // the moment the child is.
    if (instant) {
        if (position >= 0.0f && !complete) return SeekForward(child, 0.0f, silent);
        if (position < 0.0f && complete) return SeekBackward(child, 0.0f, silent);
        return true;
    }
    const float full = FullLength(child);
    const float now = Position(child);
    // Whole-range moves go by infinity so rounding can't stop a child just short of its end.
    if (position >= full) return complete ? true : SeekForward(child, kInfinity, silent);
    // A child already at its start is left alone, so it isn't rendered again on each move.
    if (position <= 0.0f) return now > 0.0f ? SeekBackward(child, kInfinity, silent) : true;
    if (position > now) return complete ? true : SeekForward(child, position - now, silent);
    if (position < now) return SeekBackward(child, now - position, silent);
    return true;
}

// Plays step seconds, rendering and firing onStepComplete at each loop end it crosses. With a
// duration of 1 and 3 loops, a step of 1.5 from 0.75 ends loops 0 and 1 and stops 0.25 into loop
// 2.
bool TweenRunner::SeekForward(Record& r, float step, bool silent) {
    if (r.phase == Record::Phase::Complete) return true;
    const float d = r.duration;
    if (d <= 0.0f) {
        if (r.loops >= 0) {
            // Goes straight to the last loop, so several loops without length give one render and
            // one onStepComplete.
            r.loop = std::max(0, r.loops - 1);
            r.phase = Record::Phase::Complete;
        }
        r.loopTime = 0;
        if (!Render(r, silent)) return false;
        if (!silent && !Fire(r, OnStep(r))) return false;
        // An endless tween without length doesn't finish; it renders its end again on each step.
        return r.loops < 0 || Finish(r, silent);
    }
    float remaining = step;
    for (int crossed = 0;; ++crossed) {
        const float space = d - r.loopTime;
        // Strictly less, so a step landing exactly on the end counts as finishing the loop.
        if (remaining < space) {
            r.loopTime += remaining;
            return Render(r, silent);
        }
        remaining -= space;
        r.loopTime = d;
        // Read before the callbacks below run, so it describes the loop that just ended.
        const bool last = r.loops >= 0 && r.loop + 1 >= r.loops;
        if (!Render(r, silent)) return false;
        if (!silent && !Fire(r, OnStep(r))) return false;
        if (last) return Finish(r, silent);
        if (crossed >= kMaxLoopsPerStep) return true;
        ++r.loop;
        r.loopTime = 0;
        if (!BeginLoop(r)) return false;
        // Landing exactly on a loop's end also shows the start of the next loop in the same step.
        if (remaining <= 0.0f) return Render(r, silent);
    }
}

// The mirror of SeekForward, stopping at the start of loop 0. It fires no onStepComplete.
bool TweenRunner::SeekBackward(Record& r, float step, bool silent) {
    // Needed before rendering: an instant tween that is still Complete would show its end instead
    // of its start.
    if (r.phase == Record::Phase::Complete) r.phase = Record::Phase::Playing;
    const float d = r.duration;
    if (d <= 0.0f) {
        r.loop = 0;
        r.loopTime = 0;
        return Render(r, silent);
    }
    float remaining = step;
    for (int crossed = 0;; ++crossed) {
        if (remaining < r.loopTime) {
            r.loopTime -= remaining;
            return Render(r, silent);
        }
        remaining -= r.loopTime;
        r.loopTime = 0;
        if (r.loop == 0 || crossed >= kMaxLoopsPerStep) return Render(r, silent);
        // Shows the start of this loop before leaving it, so the children of a sequence are
        // brought back to their starts.
        if (!Render(r, silent)) return false;
        --r.loop;
        r.loopTime = d;
        if (r.parts) {
            // Back into the previous pass: a restarting sequence's children jump to that pass's end.
            if (r.loopType != LoopType::Yoyo) {
                // A Yoyo pass begins where the previous one ended, so its children are already in
                // place. Other loop types must be carried there, silently, as this is no real
                // playback.
                r.parts->innerTime = 0;
                r.parts->freshPass = false;
                if (!MoveChildren(r, d, true, true)) return false;
            }
            r.parts->freshPass = true;
        }
        if (remaining <= 0.0f) return Render(r, silent);
    }
}

bool TweenRunner::BeginLoop(Record& r) {
    if (!r.parts) return true;
    if (r.loopType != LoopType::Yoyo) {
        // Children are put back to their starts for the next pass. In a Yoyo sequence they stay
        // where they are and play back from there.
        RewindChildren(r);
        r.parts->innerTime = 0;
    }
    // Lets the callback on the edge where the new pass begins fire again.
    r.parts->freshPass = true;
    return r.alive();
}

bool TweenRunner::Finish(Record& r, bool silent) {
    // Set before onComplete, so a Restart from that callback takes the record out of Complete. It
    // also changes the epoch, and the auto-kill below is then skipped.
    r.phase = Record::Phase::Complete;
    if (silent) return true;
    if (!Fire(r, OnComplete(r))) return false;
    // Nested tweens are kept, because their sequence may rewind or loop them.
    if (!r.nested() && r.autoKill) {
        MarkDead(r, true);
        return false;
    }
    return true;
}

void TweenRunner::Rewind(Record& r) {
    r.loop = 0;
    r.loopTime = 0;
    if (r.phase == Record::Phase::Complete) r.phase = Record::Phase::Playing;
    // Before the start no start value has been captured, so there is nothing to show.
    if (!r.started) return;
    if (r.parts) {
        RewindChildren(r);
        r.parts->innerTime = 0;
        r.parts->freshPass = true;
        return;
    }
    // Silent, so the value returns to its start without firing onUpdate.
    Render(r, true);
}

// Callback items carry an empty id, for which Find returns null, so they need no check of their
// own.
void TweenRunner::RewindChildren(Record& r) {
    // Latest first, so where several children drive one value the earliest start wins.
    for (size_t i = r.parts->items.size(); i-- > 0;)
        if (Record* child = Find(r.parts->items[i].child)) Rewind(*child);
}

bool TweenRunner::CompleteRecord(Record& r) {
    if (!r.alive() || r.phase == Record::Phase::Complete) return r.alive();
    // Stops a playback of this same record that may be under way further up the stack.
    ++r.epoch;
    if (!r.started && !Start(r, false)) return r.alive();
    if (r.phase == Record::Phase::Delay) r.phase = Record::Phase::Playing;
    r.delayElapsed = r.delay;
    // For an endless tween the current loop becomes the last, so the infinite step below has an
    // end to reach.
    if (r.loops < 0) r.loops = r.loop + 1;
    const std::uint32_t epoch = r.epoch;
    SeekForward(r, kInfinity, false);
    // The epoch test leaves the record alone if a callback restarted or moved it during the seek.
    if (r.alive() && r.epoch == epoch && r.phase != Record::Phase::Complete) {
        // More loops than one step crosses: land on the last one directly.
        r.loop = r.loops - 1;
        r.loopTime = r.duration;
        if (Render(r, false)) Finish(r, false);
    }
    return r.alive();
}

void TweenRunner::MarkDead(Record& r, bool fireKill) {
    if (!r.alive()) return;
    // Set before the callback, so a kill from inside onKill returns at the top and onKill fires
    // once. Children are marked first, so their callbacks come before the sequence's.
    r.phase = Record::Phase::Dead;
    ++r.epoch;
    sweepDue_ = true;
    if (r.parts)
        for (const SequenceItem& item : r.parts->items)
            if (Record* child = Find(item.child)) MarkDead(*child, fireKill);
    if (fireKill && r.callbacks && r.callbacks->kill) {
        const SharedCallback keep = r.callbacks->kill;
        (*keep)();
    }
}

// ---- controls --------------------------------------------------------------------------------

void TweenRunner::Kill(TweenId id, bool complete) {
    Record* r = Find(id);
    if (!r) return;
    ++busy_;
    // Completion may already have auto-killed the record. The reference still holds because busy_
    // is raised, and MarkDead then does nothing.
    if (complete) CompleteRecord(*r);
    MarkDead(*r, true);
    Leave();
}

void TweenRunner::Complete(TweenId id) {
    Record* r = Find(id);
    // A nested tween takes its time from its sequence, so it can't be completed on its own.
    if (!r || r->nested()) return;
    ++busy_;
    CompleteRecord(*r);
    Leave();
}

void TweenRunner::Restart(TweenId id, bool includeDelay) {
    Record* r = Find(id);
    if (!r || r->nested()) return;
    ++busy_;
    ++r->epoch;
    r->paused = false;
    Rewind(*r);
    if (r->alive()) {
        r->delayElapsed = includeDelay ? 0.0f : r->delay;
        // An unstarted tween goes to Delay even with no waiting left, since Update calls Start
        // only from there.
        r->phase = r->started && r->delayElapsed >= r->delay ? Record::Phase::Playing : Record::Phase::Delay;
    }
    Leave();
}

void TweenRunner::Goto(TweenId id, float seconds) {
    Record* r = Find(id);
    if (!r || r->nested()) return;
    ++busy_;
    ++r->epoch;
    if (r->started || Start(*r, false)) {
        r->phase = Record::Phase::Playing;
        r->delayElapsed = r->delay;
        // Seeks from the very beginning, so the result doesn't depend on where the tween stood
        // before.
        Rewind(*r);
        const float full = FullLength(*r);
        const float to = seconds > 0.0f ? seconds : 0.0f;
        if (r->alive()) SeekForward(*r, to >= full ? kInfinity : to, true);
        // The silent seek leaves out onComplete and the auto-kill in Finish, so both are done here
        // when the jump reaches the end.
        if (r->alive() && r->phase == Record::Phase::Complete && Fire(*r, OnComplete(*r)) && r->autoKill)
            MarkDead(*r, true);
    }
    Leave();
}

void TweenRunner::From(TweenId id, bool relative) {
    Record* r = Find(id);
    // Once started, the ends are already fixed. A sequence has no track, so the call does nothing
    // for it.
    if (!r || r->started || !r->track) return;
    if (r->track->From(relative))
        r->fromApplied = true;
    else
        Log::Warning("Tween: this kind of tween has no From; it plays as made");
}

// ---- sequences -------------------------------------------------------------------------------

TweenRecord* TweenRunner::EditableSequence(TweenId sequence) {
    Record* s = Find(sequence);
    if (!s || !s->parts) return nullptr;
    // The children are played from offsets fixed beforehand, so steps can't shift under a running
    // sequence.
    if (s->started) {
        Log::Warning("Tween: a sequence takes new steps only before its first update; this one has started");
        return nullptr;
    }
    return s;
}

// Returns the start of a new step and stretches the sequence to hold it. With a length of 2,
// appending 1 s starts at 2 and makes the length 3; joining 0.5 s then also starts at 2;
// prepending 0.5 s shifts everything and gives 3.5.
float TweenRunner::Slot(Record& sequence, Place place, float time, float span) {
    SequenceParts& parts = *sequence.parts;
    float start = 0;
    switch (place) {
        case Place::Append: start = parts.length; break;
        case Place::Join: start = parts.lastStart; break;
        case Place::Insert: start = Sanitized(time); break;
        case Place::Prepend:
            for (SequenceItem& item : parts.items) item.start += span;
            parts.length += span;
            break;
    }
    parts.lastStart = start;
    parts.length = std::max(parts.length, start + span);
    sequence.duration = parts.length;
    return start;
}

namespace {

// After the last step at or before `start` (before every step at `start` when prepending).
void PlaceItem(std::vector<SequenceItem>& items, SequenceItem item, bool first) {
    const auto at = first ? std::lower_bound(items.begin(), items.end(), item.start,
                                             [](const SequenceItem& a, float t) { return a.start < t; })
                          : std::upper_bound(items.begin(), items.end(), item.start,
                                             [](float t, const SequenceItem& a) { return t < a.start; });
    // The sorted order kept here is what MoveChildren relies on to stop early.
    items.insert(at, std::move(item));
}

}  // namespace

void TweenRunner::Add(TweenId sequence, Place place, float time, TweenId child) {
    Record* s = EditableSequence(sequence);
    if (!s) return;
    Record* c = Find(child);
    if (!c) {
        Log::Warning("Tween: a sequence was given a tween that has already ended");
        return;
    }
    if (c->nested() || c->started || child == sequence) {
        Log::Warning("Tween: a tween joins one sequence, before it has started");
        return;
    }
    // Walks up through the owners. A cycle would make the recursion through children in MarkDead
    // and Free endless.
    for (TweenId up = s->parent; up.generation != 0;) {
        if (up == child) {
            Log::Warning("Tween: a sequence cannot contain a sequence that contains it");
            return;
        }
        const Record* owner = Find(up);
        up = owner ? owner->parent : TweenId{};
    }
    if (c->loops < 0) {
        Log::Warning("Tween: endless loops inside a sequence play once");
        c->loops = 1;
    }
    // The span covers the delay and all loops: a delay of 0.5 with 2 loops of 1 s takes 2.5 s.
    const float span = c->delay + FullLength(*c);
    // Must come before PlaceItem: prepending shifts the items already there, and the new one must
    // not move with them.
    const float start = Slot(*s, place, time, span);
    c->parent = sequence;
    c->paused = false;
    sweepDue_ = true;  // leaves the list of tweens that run on their own
    PlaceItem(s->parts->items, SequenceItem{start, child, {}}, place == Place::Prepend);
}

void TweenRunner::AddCallback(TweenId sequence, Place place, float time, TweenCallback callback) {
    Record* s = EditableSequence(sequence);
    if (!s) return;
    // A callback has no span, so at the end it leaves the length as it is, while inserting one at
    // 3 into a 2 s sequence stretches it to 3. A later Join starts at the callback's time.
    const float start = Slot(*s, place == Place::Append ? Place::Insert : place,
                             place == Place::Append ? s->parts->length : time, 0.0f);
    PlaceItem(s->parts->items, SequenceItem{start, {}, std::move(callback)}, place == Place::Prepend);
}

void TweenRunner::AddInterval(TweenId sequence, Place place, float seconds) {
    Record* s = EditableSequence(sequence);
    if (!s) return;
    seconds = Sanitized(seconds);
    if (place == Place::Prepend) {
        Slot(*s, Place::Prepend, 0.0f, seconds);
    } else {
        // Any place but Prepend extends the end. With a length of 2, an interval of 0.5 makes the
        // next Append start at 2.5, while a Join starts at 2, together with the interval.
        s->parts->lastStart = s->parts->length;
        s->parts->length += seconds;
        s->duration = s->parts->length;
    }
}

}  // namespace ws

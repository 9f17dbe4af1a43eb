/*
 * Passes each step, gap or callback on to the shared TweenRunner under this sequence's id. The
 * timeline isn't stored here, so copies of a Sequence edit the same one. Each call returns *this
 * for chaining.
 */
#include "platform/tween/Sequence.h"

#include <utility>

#include "platform/tween/TweenRunner.h"

namespace ws {
namespace {

using Place = TweenRunner::Place;
TweenRunner& Runner() { return TweenRunner::instance(); }

}  // namespace

// The step is named to the runner by its id alone; its handle isn't kept.
Sequence& Sequence::Append(const TweenBase& step) {
    Runner().Add(id_, Place::Append, 0.0f, step.id());
    return *this;
}

Sequence& Sequence::Join(const TweenBase& step) {
    Runner().Add(id_, Place::Join, 0.0f, step.id());
    return *this;
}

// As in InsertCallback, the time is the caller's; the other tween and callback placements pass 0.
Sequence& Sequence::Insert(float time, const TweenBase& step) {
    Runner().Add(id_, Place::Insert, time, step.id());
    return *this;
}

Sequence& Sequence::Prepend(const TweenBase& step) {
    Runner().Add(id_, Place::Prepend, 0.0f, step.id());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    Runner().AddInterval(id_, Place::Append, seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    Runner().AddInterval(id_, Place::Prepend, seconds);
    return *this;
}

// The callback is taken by value and moved on, so its captures aren't copied again here.
Sequence& Sequence::AppendCallback(TweenCallback callback) {
    Runner().AddCallback(id_, Place::Append, 0.0f, std::move(callback));
    return *this;
}

Sequence& Sequence::PrependCallback(TweenCallback callback) {
    Runner().AddCallback(id_, Place::Prepend, 0.0f, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float time, TweenCallback callback) {
    Runner().AddCallback(id_, Place::Insert, time, std::move(callback));
    return *this;
}

}  // namespace ws

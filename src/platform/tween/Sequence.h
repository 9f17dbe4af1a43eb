#pragma once

#include "platform/tween/TweenSettings.h"

namespace ws {

/// A reference to a sequence: a timeline of tweens, intervals and callbacks that plays as one
/// tween (with its own delay, loops, ease (default Linear) and callbacks). Steps are added before
/// its first update; a tween added to it belongs to it from then on and doesn't run on its own.
/// Its tweens capture their start values when the sequence first reaches them.
/// A join starts with the last step added before it, whatever its kind (tween, callback or
/// interval) and however it was added: a join after a callback starts at the callback's time,
/// a join after an interval at the interval's start, a join after a prepend at 0.
class Sequence final : public TweenSettings<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(TweenId id) : TweenSettings(id) {}

    /// After everything added so far.
    Sequence& Append(const TweenBase& step);
    /// At the start time of the step added last (see above).
    Sequence& Join(const TweenBase& step);
    /// At `time` seconds into the sequence.
    Sequence& Insert(float time, const TweenBase& step);
    /// Before everything added so far, which moves later by its length.
    Sequence& Prepend(const TweenBase& step);
    /// Seconds of nothing at the end, or at the start.
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    /// Calls `callback` once per pass when the sequence reaches its place.
    Sequence& AppendCallback(TweenCallback callback);
    Sequence& PrependCallback(TweenCallback callback);
    Sequence& InsertCallback(float time, TweenCallback callback);
};

}  // namespace ws

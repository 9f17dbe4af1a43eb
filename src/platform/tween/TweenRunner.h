#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/tween/TweenRecord.h"

namespace ws {

/// Owns and plays every tween and sequence: a pool of records in fixed chunks (so a record never
/// moves while callbacks run) with a list of the ones that run on their own, in creation order.
/// The singleton behind `Tween` and the handles. Main thread only.
class TweenRunner {
public:
    static TweenRunner& instance();

    TweenRunner() = default;
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    /// A tween of `duration` seconds driving `track`; it starts at the next Update.
    TweenId Create(std::unique_ptr<TweenTrack> track, float duration, Ease ease);
    TweenId CreateSequence();
    /// A fresh seed for a shake, in creation order, so runs repeat.
    std::uint64_t NextSeed() { return ++seeds_; }
    /// The live record for `id`, or null once it has ended.
    TweenRecord* Find(TweenId id);

    void Update(float deltaTime, float unscaledDeltaTime);
    /// Ends everything at once without callbacks.
    void KillAll();
    /// Every tween of `target`, nested ones included.
    void Kill(const void* target, bool complete);
    std::size_t activeCount() const;
    bool IsTweening(const void* target) const;

    // The handle controls.
    void Kill(TweenId id, bool complete);
    void Complete(TweenId id);
    void Restart(TweenId id, bool includeDelay);
    void Goto(TweenId id, float seconds);
    void From(TweenId id, bool relative);

    // Sequence building, refused with a warning once the sequence has started.
    enum class Place : std::uint8_t { Append, Join, Insert, Prepend };
    /// `time` is read for Place::Insert only.
    void Add(TweenId sequence, Place place, float time, TweenId child);
    void AddCallback(TweenId sequence, Place place, float time, TweenCallback callback);
    void AddInterval(TweenId sequence, Place place, float seconds);

private:
    using Record = TweenRecord;
    static constexpr std::uint32_t kChunkBits = 10;
    static constexpr std::uint32_t kChunkSize = 1u << kChunkBits;

    Record& At(std::uint32_t index) { return chunks_[index >> kChunkBits][index & (kChunkSize - 1)]; }
    const Record& At(std::uint32_t index) const { return chunks_[index >> kChunkBits][index & (kChunkSize - 1)]; }
    const Record* Find(TweenId id) const;
    TweenId Allocate();
    Record* EditableSequence(TweenId sequence);
    /// Where a step of `span` seconds goes; prepending shifts everything after it.
    float Slot(Record& sequence, Place place, float time, float span);
    void Leave();
    template <class Visit> void ForEachRecord(Visit&& visit) const;

    // Playback. Each returns false when a callback ended or moved the record, so the caller stops.
    bool Fire(Record& r, const SharedCallback& callback);
    bool Start(Record& r, bool silent);
    bool Render(Record& r, bool silent);
    bool RenderSequence(Record& r, bool silent);
    bool MoveChildren(Record& r, float to, bool forward, bool silent);
    bool MoveChild(Record& child, float local, bool silent);
    bool SeekForward(Record& r, float step, bool silent);
    bool SeekBackward(Record& r, float step, bool silent);
    bool BeginLoop(Record& r);
    bool Finish(Record& r, bool silent);
    void Rewind(Record& r);
    void RewindChildren(Record& r);
    bool CompleteRecord(Record& r);
    void MarkDead(Record& r, bool fireKill);
    void Free(std::uint32_t index);
    void Sweep();

    std::vector<std::unique_ptr<Record[]>> chunks_;
    std::uint32_t size_ = 0;              // slots handed out so far
    std::vector<std::uint32_t> free_;     // slots to reuse, refilled only when not busy
    std::vector<TweenId> roots_;          // tweens and sequences that run on their own
    int busy_ = 0;                        // inside Update or a control: slots are not freed
    bool sweepDue_ = false;
    std::uint64_t seeds_ = 0;
};

}  // namespace ws

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/tween/Ease.h"
#include "platform/tween/TweenBase.h"
#include "platform/tween/TweenTrack.h"

namespace ws {

/// A callback shared so that one can replace itself while it runs.
using SharedCallback = std::shared_ptr<const TweenCallback>;

/// The callbacks of one tween; most tweens have none, so they live apart from the hot record.
struct TweenCallbacks {
    SharedCallback start, update, stepComplete, complete, kill;
};

/// One step of a sequence: a nested tween or a callback, placed at `start` seconds.
struct SequenceItem {
    float start = 0;
    TweenId child;  // null for a callback
    TweenCallback callback;
};

/// What a sequence holds beyond a tween's record.
struct SequenceParts {
    std::vector<SequenceItem> items;  // sorted by start, ties in the order they were added
    float length = 0;                 // seconds of one loop
    float lastStart = 0;              // where Join places the next step
    float innerTime = 0;              // the time its children were last moved to
    bool freshPass = true;            // a new pass has begun: callbacks at its very edge are due
};

/// One tween or sequence in the runner's pool. Internal to the tween library.
struct TweenRecord {
    enum class Phase : std::uint8_t { Free, Delay, Playing, Complete, Dead };

    Phase phase = Phase::Free;
    bool isSequence = false;
    bool started = false;  // start values captured
    bool paused = false;
    bool unscaled = false;
    bool relative = false;
    bool fromApplied = false;
    bool autoKill = true;
    bool hasLife = false;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    int loops = 1;  // -1 endless
    int loop = 0;   // the loop being played
    float duration = 0;
    float loopTime = 0;  // seconds into the current loop
    float delay = 0;
    float delayElapsed = 0;
    float timeScale = 1;
    float easeParam = kEaseDefault;
    std::uint32_t generation = 1;
    std::uint32_t epoch = 0;  // bumped by every jump or end, so an interrupted step stops
    TweenId parent;           // the owning sequence, null for a tween that runs on its own
    std::unique_ptr<TweenTrack> track;
    const void* targetId = nullptr;
    std::weak_ptr<const void> life;
    std::shared_ptr<const std::function<float(float)>> customEase;
    std::unique_ptr<TweenCallbacks> callbacks;
    std::unique_ptr<SequenceParts> parts;

    bool nested() const { return parent.generation != 0; }
    bool alive() const { return phase != Phase::Free && phase != Phase::Dead; }
    bool targetAlive() const { return !hasLife || !life.expired(); }
};

}  // namespace ws

#pragma once

#include <cstdint>
#include <functional>
#include <memory>  // std::weak_ptr: a target's life token

#include "platform/time/Routine.h"  // WaitUntil, for WaitForCompletion
#include "platform/tween/Ease.h"

namespace ws {

class EaseCurve;
class Object;

/// How a tween with several loops plays them.
enum class LoopType : std::uint8_t {
    Restart,      ///< each loop starts over from the start value
    Yoyo,         ///< every other loop plays backwards
    Incremental,  ///< each loop carries on from where the last one ended (sequences: as Restart)
};

using TweenCallback = std::function<void()>;

/// Names one tween or sequence in the runner: a slot and its generation; generation 0 is null.
struct TweenId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    friend bool operator==(TweenId a, TweenId b) { return a.index == b.index && a.generation == b.generation; }
};

/// The controls and state every tween and sequence handle shares. A handle is a cheap copyable
/// reference: once its tween has ended (completed, killed, dropped), every operation does nothing
/// and the state reads as ended. A tween inside a sequence is driven by it: of the controls only
/// Kill acts on it. Main thread only.
class TweenBase {
public:
    /// Ends it now; `complete` first jumps to the end (the end value, onComplete). onKill runs.
    void Kill(bool complete = false) const;
    /// Jumps to the end of its last loop (endless loops: of the current one) as if time ran out:
    /// passed callbacks, onComplete, then it ends unless autoKill(false).
    void Complete() const;
    void Pause() const;
    void Play() const;
    /// Back to the start values and playing again, the delay waited again unless `includeDelay` is false.
    void Restart(bool includeDelay = true) const;
    /// Jumps to `seconds` after the delay (loops included) without the callbacks passed over; the
    /// end completes it. Playing or paused stays as it was.
    void Goto(float seconds) const;

    /// False once it has ended (and for a null handle).
    bool isActive() const;
    /// Active, not paused and not complete; a tween in a sequence plays when its sequence does.
    bool isPlaying() const;
    /// At its end and kept (autoKill(false)) or, inside a sequence, finished for this pass.
    bool isComplete() const;
    /// Seconds played after the delay, loops included unless asked otherwise.
    float elapsed(bool includeLoops = true) const;
    /// Seconds of one loop.
    float duration() const;
    /// Seconds of all loops (infinity for endless ones), or of one loop.
    float Duration(bool includeLoops = true) const;
    /// Loops finished so far.
    int completedLoops() const;
    float timeScale() const;

    /// For `co_await` in a routine: resumes once the tween has completed or ended otherwise.
    WaitUntil WaitForCompletion() const;

    TweenId id() const { return id_; }
    explicit operator bool() const { return isActive(); }

protected:
    TweenBase() = default;
    explicit TweenBase(TweenId id) : id_(id) {}

    void SetEase(Ease ease, float param) const;
    void SetEase(std::function<float(float)> curve) const;
    void SetEase(const EaseCurve& curve) const;
    void SetDelay(float seconds) const;
    void SetLoops(int count, LoopType type) const;
    void SetRelative(bool relative) const;
    void SetUnscaled(bool unscaled) const;
    void SetTimeScale(float scale) const;
    void SetAutoKill(bool autoKill) const;
    void SetTarget(const void* id, std::weak_ptr<const void> life) const;
    void SetTarget(const Object& object) const;
    enum class Event : std::uint8_t { Start, Update, StepComplete, Complete, Kill };
    void SetCallback(Event event, TweenCallback callback) const;
    void MakeFrom(bool relative) const;

    TweenId id_;
};

}  // namespace ws

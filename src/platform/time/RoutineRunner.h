#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>  // std::weak_ptr: the owner's life token
#include <vector>

#include "platform/time/Routine.h"

namespace ws {

/// Names a started routine; copyable, zero is null. Stays unique for the runner's lifetime.
struct RoutineHandle {
    std::uint64_t id = 0;
    bool valid() const { return id != 0; }
    friend bool operator==(RoutineHandle a, RoutineHandle b) { return a.id == b.id; }
    friend bool operator!=(RoutineHandle a, RoutineHandle b) { return a.id != b.id; }
};

/// What a started routine waits for. The runner owns it; the routine's awaits fill it in.
struct RoutineWait {
    enum class Kind { None, Seconds, Realtime, Until, NextFrame, EndOfFrame };
    Kind kind = Kind::None;
    double until = 0;                 // Seconds: game time; Realtime: unscaled time
    int frame = 0;                    // NextFrame: the frame it was asked in
    std::function<bool()> condition;  // Until
    std::uint64_t pass = 0;           // the pass it suspended in, never resumed in that same pass
    Routine::Handle resume;           // the innermost routine to continue
};

/// Runs frame-stepped routines for owners identified by an address and a life token that
/// expires when the owner is destroyed. Main thread only.
class RoutineRunner {
public:
    RoutineRunner() = default;
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;
    RoutineRunner(RoutineRunner&&) = default;
    RoutineRunner& operator=(RoutineRunner&&) = default;
    ~RoutineRunner();

    /// Runs `routine` at once up to its first wait and keeps it until it ends, is stopped or its
    /// owner dies. The handle of an empty routine or of an owner already dead is null.
    RoutineHandle Start(const void* owner, std::weak_ptr<const void> life, Routine routine);

    /// Stops a routine; from inside itself it runs on to its next wait and no further.
    void Stop(RoutineHandle handle);
    void StopAll(const void* owner);
    void StopAll();

    bool IsRunning(RoutineHandle handle) const;
    /// Routines neither ended, stopped nor orphaned.
    std::size_t running() const;

    /// The routine pass: resumes routines whose game seconds (against `now`), realtime seconds
    /// (against `unscaledNow`), condition or next frame has come. Orphans are destroyed unresumed.
    void ResumeDue(float now, float unscaledNow);
    /// The end-of-frame pass: resumes routines waiting for the end of the frame.
    void ResumeEndOfFrame();

private:
    struct Task {
        std::uint64_t id;
        const void* owner;
        std::weak_ptr<const void> life;
        Routine routine;
        RoutineWait wait;
        bool stopped = false;
    };
    enum class Pass { Due, EndOfFrame };

    void RunPass(Pass pass, float now, float unscaledNow);
    bool IsDue(Task& task, Pass pass, float now, float unscaledNow);
    void Resume(Task& task);
    void Sweep();
    bool Live(const Task& task) const;

    std::vector<std::unique_ptr<Task>> tasks_;  // boxed: routines keep a pointer to their wait
    std::uint64_t nextId_ = 1;
    std::uint64_t pass_ = 0;
    int busy_ = 0;  // inside Start or a pass: stopped routines are destroyed afterwards
};

}  // namespace ws

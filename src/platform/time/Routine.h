#pragma once

#include <exception>   // std::exception_ptr: an error carried out of a nested routine
#include <functional>  // WaitUntil's condition
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/time/Coroutine.h"

namespace ws {

/// What a routine can `co_await`. Every wait yields at least until the next routine pass.
struct WaitForSeconds {
    float seconds;  ///< game seconds, so the time scale stretches them
};
struct WaitForSecondsRealtime {
    float seconds;  ///< unscaled seconds
};
/// The condition goes to the routine that awaits it, which owns it from then on, so the
/// awaitable itself copies as plain bits: GCC 12 copies co_await's temporaries bitwise, and a
/// condition held by value would be freed twice. Await every WaitUntil you make.
class WaitUntil {
public:
    /// `done` is checked once per frame at the routine pass.
    template <class F, class = std::enable_if_t<std::is_invocable_r_v<bool, F&>>>
    WaitUntil(F done) : done_(new std::function<bool()>(std::move(done))) {}

    /// The condition, once; empty after that.
    std::function<bool()> Take() const {
        std::unique_ptr<std::function<bool()>> owned(std::exchange(done_, nullptr));
        return owned ? std::move(*owned) : std::function<bool()>();
    }

private:
    mutable std::function<bool()>* done_;  // owned until taken
};
struct WaitForEndOfFrame {};  ///< resumes in the end-of-frame pass, after render
struct NextFrame {};          ///< resumes in the next frame's routine pass

struct RoutineWait;  // the runner's record of what a started routine waits for

/// A frame-stepped routine: a C++20 coroutine returning `Routine`. Move-only; lazy (it runs
/// only once handed to `RoutineRunner::Start` or awaited by a running routine, which then
/// waits for it to end). Destroying it destroys the coroutine frame and any nested one.
/// A lambda's captures live in the lambda, not in the frame: keep it alive, or pass parameters.
class Routine {
public:
    struct promise_type;
    using Handle = co::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept;
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    /// True once the body has returned or thrown (and for an empty Routine).
    bool done() const { return !handle_ || handle_.done(); }

    struct Nested;

    struct promise_type {
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        co::suspend_always initial_suspend() const noexcept { return {}; }
        // Stays suspended at its end: the runner then continues the parent, if any.
        co::suspend_always final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        co::suspend_always await_transform(WaitForSeconds wait);
        co::suspend_always await_transform(WaitForSecondsRealtime wait);
        co::suspend_always await_transform(const WaitUntil& wait);
        co::suspend_always await_transform(WaitForEndOfFrame wait);
        co::suspend_always await_transform(NextFrame wait);
        Nested await_transform(Routine&& child) noexcept;

        RoutineWait* wait = nullptr;     // shared by a routine and the ones it awaits
        Handle parent;                   // the routine awaiting this one, if any
        std::exception_ptr error;        // what escaped the body
    };

private:
    friend class RoutineRunner;
    explicit Routine(Handle handle) : handle_(handle) {}

    Handle handle_;
};

// Runs `child` at once up to its first wait; the caller goes on only when the child has ended.
// The caller's frame holds it, so destroying the caller destroys the child too.
struct Routine::Nested {
    Routine child;
    bool await_ready() const noexcept { return child.done(); }
    bool await_suspend(Handle parent) noexcept;  // false: the child ended at once, go on
    void await_resume() const;  // rethrows what escaped the child
};

}  // namespace ws

/*
 * Turns each wait a routine awaits into an entry in the one RoutineWait its whole chain of nested
 * routines shares, then suspends. An awaited child is given that record and runs at once, so the
 * innermost routine's handle is what the runner finds to resume.
 */
#include "platform/time/Routine.h"

#include <utility>

#include "platform/time/RoutineRunner.h"  // RoutineWait
#include "platform/time/Time.h"

namespace ws {
namespace {

// Fills in the started routine's wait; the runner reads it once control is back.
RoutineWait& Record(Routine::promise_type& promise, RoutineWait::Kind kind) {
    RoutineWait& wait = *promise.wait;
    wait.kind = kind;
    wait.condition = nullptr;
    wait.resume = Routine::Handle::from_promise(promise);
    return wait;
}

}  // namespace

Routine::Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

bool Routine::Nested::await_suspend(Handle parent) noexcept {
    promise_type& promise = child.handle_.promise();
    // Both links go in before the resume: the child's first await writes through `wait`, and the
    // runner climbs by `parent` once the child ends.
    promise.wait = parent.promise().wait;
    promise.parent = parent;
    child.handle_.resume();
    return !child.handle_.done();
}

void Routine::Nested::await_resume() const {
    // An empty Routine counts as done, so awaiting one gets here with no handle to ask.
    if (child.handle_ && child.handle_.promise().error) std::rethrow_exception(child.handle_.promise().error);
}

co::suspend_always Routine::promise_type::await_transform(WaitForSeconds wait) {
    // A moment, not a span: 0.5 s asked for at 2 s is stored as 2.5.
    Record(*this, RoutineWait::Kind::Seconds).until = static_cast<double>(Time::time()) + wait.seconds;
    return {};
}

co::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime wait) {
    Record(*this, RoutineWait::Kind::Realtime).until = static_cast<double>(Time::unscaledTime()) + wait.seconds;
    return {};
}

co::suspend_always Routine::promise_type::await_transform(const WaitUntil& wait) {
    Record(*this, RoutineWait::Kind::Until).condition = wait.Take();
    return {};
}

co::suspend_always Routine::promise_type::await_transform(WaitForEndOfFrame) {
    Record(*this, RoutineWait::Kind::EndOfFrame);
    return {};
}

co::suspend_always Routine::promise_type::await_transform(NextFrame) {
    // Asked in frame 7, it comes due once the count reads 8.
    Record(*this, RoutineWait::Kind::NextFrame).frame = Time::frameCount();
    return {};
}

Routine::Nested Routine::promise_type::await_transform(Routine&& child) noexcept { return Nested{std::move(child)}; }

}  // namespace ws

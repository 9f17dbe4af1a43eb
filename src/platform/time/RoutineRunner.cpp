#include "platform/time/RoutineRunner.h"

#include <exception>
#include <sstream>  // the owner's address in an error line
#include <string>
#include <utility>

#include "platform/system/Log.h"
#include "platform/time/Time.h"

namespace ws {
namespace {

// Float game time sums its rounding frame by frame; a wait of 0.5 s must still end on the frame
// that reads 0.49999997 s. A tenth of a millisecond is far below any frame.
constexpr double kDueSlack = 1e-4;

void LogEscaped(const void* owner, const std::exception_ptr& error) {
    std::ostringstream line;
    line << "routine of owner " << owner << " ended by an exception: ";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        line << e.what();
    } catch (...) {
        line << "(not a std::exception)";
    }
    Log::Error(line.str());
}

}  // namespace

RoutineRunner::~RoutineRunner() {
    // A frame's destructors may call back in: let them find an empty runner.
    std::vector<std::unique_ptr<Task>> doomed = std::move(tasks_);
    tasks_.clear();
    ++busy_;
    doomed.clear();
}

RoutineHandle RoutineRunner::Start(const void* owner, std::weak_ptr<const void> life, Routine routine) {
    if (routine.done() || life.expired()) return {};
    auto task = std::make_unique<Task>(Task{nextId_++, owner, std::move(life), std::move(routine), {}, false});
    Task& started = *task;
    started.routine.handle_.promise().wait = &started.wait;
    started.wait.resume = started.routine.handle_;
    tasks_.push_back(std::move(task));

    ++busy_;
    Resume(started);
    --busy_;
    const RoutineHandle handle{started.id};
    Sweep();
    return handle;
}

void RoutineRunner::Stop(RoutineHandle handle) {
    if (!handle.valid()) return;
    for (const auto& task : tasks_)
        if (task->id == handle.id) task->stopped = true;
    Sweep();
}

void RoutineRunner::StopAll(const void* owner) {
    for (const auto& task : tasks_)
        if (task->owner == owner) task->stopped = true;
    Sweep();
}

void RoutineRunner::StopAll() {
    for (const auto& task : tasks_) task->stopped = true;
    Sweep();
}

bool RoutineRunner::Live(const Task& task) const {
    return !task.stopped && !task.routine.done() && !task.life.expired();
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const {
    for (const auto& task : tasks_)
        if (task->id == handle.id) return Live(*task);
    return false;
}

std::size_t RoutineRunner::running() const {
    std::size_t count = 0;
    for (const auto& task : tasks_)
        if (Live(*task)) ++count;
    return count;
}

void RoutineRunner::ResumeDue(float now, float unscaledNow) { RunPass(Pass::Due, now, unscaledNow); }

void RoutineRunner::ResumeEndOfFrame() { RunPass(Pass::EndOfFrame, 0, 0); }

void RoutineRunner::RunPass(Pass pass, float now, float unscaledNow) {
    ++pass_;
    ++busy_;
    // By index: routines may start others, which join the end of the list.
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        Task& task = *tasks_[i];
        if (task.life.expired()) task.stopped = true;
        if (task.stopped || task.routine.done() || task.wait.pass == pass_) continue;
        if (IsDue(task, pass, now, unscaledNow) && !task.stopped) Resume(task);
    }
    --busy_;
    Sweep();
}

bool RoutineRunner::IsDue(Task& task, Pass pass, float now, float unscaledNow) {
    using Kind = RoutineWait::Kind;
    const RoutineWait& wait = task.wait;
    if (pass == Pass::EndOfFrame) return wait.kind == Kind::EndOfFrame;
    switch (wait.kind) {
        case Kind::Seconds: return static_cast<double>(now) + kDueSlack >= wait.until;
        case Kind::Realtime: return static_cast<double>(unscaledNow) + kDueSlack >= wait.until;
        case Kind::NextFrame: return Time::frameCount() > wait.frame;
        case Kind::Until:
            try {
                return !wait.condition || wait.condition();
            } catch (...) {
                LogEscaped(task.owner, std::current_exception());
                task.stopped = true;
                return false;
            }
        case Kind::None:
        case Kind::EndOfFrame: return false;
    }
    return false;
}

void RoutineRunner::Resume(Task& task) {
    task.wait.kind = RoutineWait::Kind::None;
    // When a nested routine ends, its parent goes on in the same resume, up to the root,
    // unless the routine was stopped or orphaned on the way.
    for (Routine::Handle routine = task.wait.resume; routine;) {
        routine.resume();
        const bool goOn = routine.done() && !task.stopped && !task.life.expired();
        routine = goOn ? routine.promise().parent : Routine::Handle{};
    }
    task.wait.pass = pass_;
    const Routine::promise_type& promise = task.routine.handle_.promise();
    if (task.routine.done() && promise.error) LogEscaped(task.owner, promise.error);
}

void RoutineRunner::Sweep() {
    if (busy_ > 0) return;
    ++busy_;
    // Destroying a frame runs its destructors, which may stop or start routines: loop until calm.
    for (;;) {
        std::vector<std::unique_ptr<Task>> doomed;
        for (auto& task : tasks_)
            if (task->stopped || task->routine.done() || task->life.expired()) doomed.push_back(std::move(task));
        if (doomed.empty()) break;
        std::erase(tasks_, nullptr);
        doomed.clear();
    }
    --busy_;
}

}  // namespace ws

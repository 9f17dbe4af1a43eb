#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>  // std::weak_ptr: the owner's life token
#include <string>
#include <string_view>

namespace ws {

/// Named delayed and repeating calls in game time. An owner is an address plus a life token
/// that expires when the owner is destroyed; a call whose owner has died is dropped unrun.
/// Delays count from `Time::time()` when the call is scheduled. Main thread only.
class Scheduler {
public:
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    Scheduler(Scheduler&&) = default;
    Scheduler& operator=(Scheduler&&) = default;

    /// Runs `call` once, `delay` game seconds from now (negative delays count as 0).
    void Invoke(const void* owner, std::weak_ptr<const void> life, std::string name, float delay,
                std::function<void()> call);
    /// Runs `call` after `delay`, then every `period`; a period <= 0 (or NaN) runs it once, like Invoke.
    void InvokeRepeating(const void* owner, std::weak_ptr<const void> life, std::string name, float delay,
                         float period, std::function<void()> call);

    /// Cancels every pending call of `owner` named `name`; other names and owners are left alone.
    void CancelInvoke(const void* owner, std::string_view name);
    /// Cancels every pending call of `owner`.
    void CancelInvoke(const void* owner);
    void CancelAll();

    /// True while a call of this live owner is pending (a repeating one stays pending while it runs).
    bool IsInvoking(const void* owner, std::string_view name) const;
    bool IsInvoking(const void* owner) const;

    /// Runs every call due at or before `now` (game seconds) in due order, ties in scheduling order.
    /// A repeating call catches up once per elapsed period, at most `kMaxCatchUp` times per Update;
    /// calls scheduled during the pass wait for the next Update. Cancelling inside a call is safe;
    /// a call that throws is logged and dropped.
    void Update(float now);

    /// Pending calls, dead owners' included until the next Update sweeps them.
    std::size_t pending() const { return calls_.size(); }

    static constexpr int kMaxCatchUp = 100;

private:
    struct Key {
        double due;
        std::uint64_t order;
        bool operator<(const Key& other) const {
            return due != other.due ? due < other.due : order < other.order;
        }
    };
    struct Call {
        const void* owner;
        std::weak_ptr<const void> life;
        std::string name;
        double period;  // <= 0: runs once
        std::function<void()> call;
        std::uint64_t pass = 0;  // the Update that last ran it, with its run count there
        int runsInPass = 0;
    };
    // The call being run, out of the map while it runs, so it can be cancelled from inside.
    struct Running {
        const Call* call = nullptr;
        bool cancelled = false;
    };

    void Schedule(const void* owner, std::weak_ptr<const void> life, std::string name, float delay, float period,
                  std::function<void()> call);
    bool RunningMatches(const void* owner, const std::string_view* name) const;

    std::map<Key, Call> calls_;
    std::uint64_t nextOrder_ = 0;
    std::uint64_t pass_ = 0;
    bool updating_ = false;
    Running running_;
};

}  // namespace ws

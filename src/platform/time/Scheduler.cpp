#include "platform/time/Scheduler.h"

#include <cmath>
#include <exception>
#include <utility>

#include "platform/system/Log.h"
#include "platform/time/Time.h"

namespace ws {
namespace {

// Game time is summed frame by frame in float; a call due at 1 s must still run on the frame
// that reads 0.99999994 s. A tenth of a millisecond is far below any frame.
constexpr double kDueSlack = 1e-4;

double Sanitized(float seconds) { return seconds > 0 ? static_cast<double>(seconds) : 0.0; }

// Errors never cross the frame loop: a call that throws is logged and not run again.
bool RunGuarded(const std::function<void()>& call, const std::string& name) {
    try {
        call();
        return true;
    } catch (const std::exception& error) {
        Log::Error("Scheduler: call '" + name + "' threw: " + error.what());
    } catch (...) {
        Log::Error("Scheduler: call '" + name + "' threw a non-standard exception");
    }
    return false;
}

}  // namespace

void Scheduler::Invoke(const void* owner, std::weak_ptr<const void> life, std::string name, float delay,
                       std::function<void()> call) {
    Schedule(owner, std::move(life), std::move(name), delay, 0, std::move(call));
}

void Scheduler::InvokeRepeating(const void* owner, std::weak_ptr<const void> life, std::string name, float delay,
                                float period, std::function<void()> call) {
    Schedule(owner, std::move(life), std::move(name), delay, period, std::move(call));
}

void Scheduler::Schedule(const void* owner, std::weak_ptr<const void> life, std::string name, float delay,
                         float period, std::function<void()> call) {
    if (!call) return;
    const Key key{static_cast<double>(Time::time()) + Sanitized(delay), nextOrder_++};
    calls_.emplace(key, Call{owner, std::move(life), std::move(name), Sanitized(period), std::move(call)});
}

bool Scheduler::RunningMatches(const void* owner, const std::string_view* name) const {
    const Call* call = running_.call;
    return call && !running_.cancelled && call->owner == owner && (!name || call->name == *name);
}

void Scheduler::CancelInvoke(const void* owner, std::string_view name) {
    if (RunningMatches(owner, &name)) running_.cancelled = true;
    std::erase_if(calls_, [&](const auto& entry) { return entry.second.owner == owner && entry.second.name == name; });
}

void Scheduler::CancelInvoke(const void* owner) {
    if (RunningMatches(owner, nullptr)) running_.cancelled = true;
    std::erase_if(calls_, [&](const auto& entry) { return entry.second.owner == owner; });
}

void Scheduler::CancelAll() {
    if (running_.call) running_.cancelled = true;
    calls_.clear();
}

bool Scheduler::IsInvoking(const void* owner, std::string_view name) const {
    // A dead owner's address may already belong to a new one: its calls don't count.
    if (RunningMatches(owner, &name) && running_.call->period > 0 && !running_.call->life.expired()) return true;
    for (const auto& [key, call] : calls_)
        if (call.owner == owner && call.name == name && !call.life.expired()) return true;
    return false;
}

bool Scheduler::IsInvoking(const void* owner) const {
    if (RunningMatches(owner, nullptr) && running_.call->period > 0 && !running_.call->life.expired()) return true;
    for (const auto& [key, call] : calls_)
        if (call.owner == owner && !call.life.expired()) return true;
    return false;
}

void Scheduler::Update(float now) {
    if (updating_) return;  // a call that updates its own scheduler gets nothing extra
    updating_ = true;
    ++pass_;
    std::erase_if(calls_, [](const auto& entry) { return entry.second.life.expired(); });

    const double limit = static_cast<double>(now) + kDueSlack;
    const std::uint64_t firstNew = nextOrder_;
    auto it = calls_.begin();
    while (it != calls_.end() && it->first.due <= limit) {
        if (it->first.order >= firstNew || it->second.life.expired()) {
            it = it->first.order >= firstNew ? std::next(it) : calls_.erase(it);
            continue;
        }
        auto node = calls_.extract(it);
        Call& call = node.mapped();
        if (call.pass != pass_) {
            call.pass = pass_;
            call.runsInPass = 0;
        }
        ++call.runsInPass;

        running_ = Running{&call, false};
        const bool threw = !RunGuarded(call.call, call.name);
        const bool cancelled = running_.cancelled || threw;
        running_ = Running{};

        const Key ran = node.key();
        if (call.period > 0 && !cancelled) {
            double due = ran.due + call.period;
            // After a stall, skip the periods beyond the catch-up bound rather than spin through them.
            if (call.runsInPass >= kMaxCatchUp && due <= limit) {
                due += call.period * (std::floor((limit - due) / call.period) + 1);
                due = std::fmax(due, std::nextafter(limit, HUGE_VAL));  // a period lost in rounding
            }
            node.key().due = due;
            calls_.insert(std::move(node));
        }
        // Whatever the call added or removed, nothing due before `ran` is left to look at.
        it = calls_.lower_bound(ran);
    }
    updating_ = false;
}

}  // namespace ws

#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace ws {

/// A list of listeners called in the order they were added: a button's click, a toggle's
/// change. Listeners are added by code at run time, so a copy (as `Instantiate` makes of a
/// widget) starts with none: a listener of the original would otherwise act on the original.
/// A listener may add or remove listeners while it runs; the change applies to the next call.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    /// Returns a number that `RemoveListener` takes.
    int AddListener(Listener listener) {
        listeners_.push_back({++lastId_, std::move(listener)});
        return lastId_;
    }
    void RemoveListener(int id) {
        for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
            if (it->first == id) {
                listeners_.erase(it);
                return;
            }
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    void Invoke(Args... args) const {
        const auto listeners = listeners_;  // a listener may change the list
        for (const auto& [id, listener] : listeners)
            if (listener) listener(args...);
    }

private:
    std::vector<std::pair<int, Listener>> listeners_;
    int lastId_ = 0;
};

}  // namespace ws

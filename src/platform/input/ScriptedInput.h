#pragma once

#include <functional>  // timeline actions
#include <map>
#include <vector>

#include "platform/input/InputSource.h"

namespace ws {

/// An input source driven by code: tests and the autoplay bot. Calls queue events for the next
/// frame Input reads; `At` puts them on a timeline by frame number.
class ScriptedInput final : public InputSource {
public:
    using Action = std::function<void(ScriptedInput&)>;

    /// Moves the pointer to `position` (pixels from the bottom left) and presses it.
    void Press(Vec2 position);
    void MoveTo(Vec2 position);
    void Release();
    void KeyDown(Key key);
    void KeyUp(Key key);
    /// Queues any event as it stands.
    void Queue(const InputEvent& event);

    /// Queues `event` for frame `frame`; a frame already past goes to the next frame read.
    void At(int frame, const InputEvent& event);
    /// Runs `action` when frame `frame` is read, just before its events are handed over, so what it
    /// queues lands in that frame. Actions of one frame run in the order they were added.
    void At(int frame, Action action);

    /// Nothing queued and nothing on the timeline.
    bool idle() const;
    /// Drops everything queued and scheduled.
    void Clear();

    void Poll(int frame, std::vector<InputEvent>& events) override;

private:
    std::vector<InputEvent> queued_;
    std::multimap<int, Action> timeline_;  // multimap keeps insertion order among equal frames
};

}  // namespace ws

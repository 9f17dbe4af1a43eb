/*
 * Turns direct calls and scheduled actions into one ordered event list. Calls append to the queue
 * at once, while timeline entries wait, sorted by frame. Poll runs the due ones against the script
 * itself, so their events join the end of that queue before it is handed over and emptied.
 */
#include "platform/input/ScriptedInput.h"

#include <utility>  // std::move

namespace ws {

void ScriptedInput::Press(Vec2 position) { Queue(InputEvent::Press(position)); }
void ScriptedInput::MoveTo(Vec2 position) { Queue(InputEvent::Move(position)); }
void ScriptedInput::Release() { Queue(InputEvent::Release()); }
void ScriptedInput::KeyDown(Key key) { Queue(InputEvent::KeyDown(key)); }
void ScriptedInput::KeyUp(Key key) { Queue(InputEvent::KeyUp(key)); }
void ScriptedInput::Queue(const InputEvent& event) { queued_.push_back(event); }

void ScriptedInput::At(int frame, const InputEvent& event) {
    At(frame, [event](ScriptedInput& script) { script.Queue(event); });
}

void ScriptedInput::At(int frame, Action action) {
    // An empty function would throw std::bad_function_call when Poll ran it.
    if (action) timeline_.emplace(frame, std::move(action));
}

bool ScriptedInput::idle() const { return queued_.empty() && timeline_.empty(); }

void ScriptedInput::Clear() {
    queued_.clear();
    timeline_.clear();
}

void ScriptedInput::Poll(int frame, std::vector<InputEvent>& events) {
    // One at a time: an action may schedule more, even for this same frame.
    while (!timeline_.empty() && timeline_.begin()->first <= frame) {
        // Taken off the timeline before it runs, because the action may itself change or clear the
        // map.
        const Action action = std::move(timeline_.begin()->second);
        timeline_.erase(timeline_.begin());
        action(*this);
    }
    events.insert(events.end(), queued_.begin(), queued_.end());
    queued_.clear();
}

}  // namespace ws

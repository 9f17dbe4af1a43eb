#include "platform/input/Input.h"

#include <array>
#include <utility>  // std::move

#include "platform/input/ScriptedInput.h"

namespace ws {
namespace {

struct Control {
    bool held = false;
    bool down = false;
    bool up = false;
    bool blocked = false;  // a change already waits for the next frame, so later events wait too

    bool changed() const { return down || up; }
};

struct InputState {
    std::unique_ptr<InputSource> source = std::make_unique<ScriptedInput>();
    Control pointer;
    Vec2 pointerPosition;
    bool captured = false;  // the press under way (or released this frame) belongs to the interface
    std::array<Control, kKeyCount> keys;
    std::vector<InputEvent> events;   // this frame's, reused to save allocations
    std::vector<InputEvent> pending;  // read but not shown yet, oldest first
};

InputState& state() {
    static InputState s;
    return s;
}

int Index(Key key) { return static_cast<int>(key); }

bool IsPointer(InputEvent::Kind kind) {
    return kind == InputEvent::Kind::PointerPress || kind == InputEvent::Kind::PointerMove ||
           kind == InputEvent::Kind::PointerRelease;
}

// Applies one press or release to a control; false when it must wait for the next frame.
bool Apply(Control& control, bool press) {
    if (control.blocked) return false;
    if (press == control.held) return true;  // a repeat, or a release of nothing: no change
    if (control.changed()) {
        control.blocked = true;
        return false;
    }
    control.held = press;
    (press ? control.down : control.up) = true;
    return true;
}

// Applies `event`; false when it must wait for the next frame.
bool Apply(InputState& s, const InputEvent& event) {
    switch (event.kind) {
        case InputEvent::Kind::PointerMove:
            if (s.pointer.blocked) return false;
            s.pointerPosition = event.position;
            return true;
        case InputEvent::Kind::PointerPress:
            if (!Apply(s.pointer, true)) return false;
            s.pointerPosition = event.position;
            return true;
        case InputEvent::Kind::PointerRelease: return Apply(s.pointer, false);
        case InputEvent::Kind::KeyPress: return Apply(s.keys[Index(event.key)], true);
        case InputEvent::Kind::KeyRelease: return Apply(s.keys[Index(event.key)], false);
    }
    return true;
}

bool KeyInRange(Key key) { return Index(key) >= 0 && Index(key) < kKeyCount; }

}  // namespace

void Input::Update(int frame) {
    InputState& s = state();
    s.pointer.down = s.pointer.up = s.pointer.blocked = false;
    for (Control& key : s.keys) key.down = key.up = key.blocked = false;

    s.events.swap(s.pending);
    s.pending.clear();
    s.source->Poll(frame, s.events);

    for (const InputEvent& event : s.events) {
        if (!IsPointer(event.kind) && !KeyInRange(event.key)) continue;  // a source's bad key code
        if (!Apply(s, event)) s.pending.push_back(event);
    }
    s.events.clear();
    if (s.pointer.down) s.captured = false;
}

bool Input::pointerDown() { return state().pointer.down && !state().captured; }
bool Input::pointerHeld() { return state().pointer.held && !state().captured; }
bool Input::pointerUp() { return state().pointer.up && !state().captured; }

void Input::CapturePointer() {
    InputState& s = state();
    if (s.pointer.held || s.pointer.up) s.captured = true;
}
bool Input::pointerCaptured() { return state().captured; }
bool Input::rawPointerDown() { return state().pointer.down; }
bool Input::rawPointerHeld() { return state().pointer.held; }
bool Input::rawPointerUp() { return state().pointer.up; }
Vec2 Input::pointerPosition() { return state().pointerPosition; }

bool Input::GetKey(Key key) { return KeyInRange(key) && state().keys[Index(key)].held; }
bool Input::GetKeyDown(Key key) { return KeyInRange(key) && state().keys[Index(key)].down; }
bool Input::GetKeyUp(Key key) { return KeyInRange(key) && state().keys[Index(key)].up; }

void Input::use(std::unique_ptr<InputSource> source) {
    state().source = source ? std::move(source) : std::make_unique<ScriptedInput>();
}

InputSource& Input::source() { return *state().source; }

ScriptedInput* Input::scripted() { return dynamic_cast<ScriptedInput*>(state().source.get()); }

void Input::Reset() { state() = InputState{}; }

}  // namespace ws

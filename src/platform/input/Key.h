#pragma once

namespace ws {

/// The keys the game can read. Escape doubles as the phone's back key.
enum class Key {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Up, Down, Left, Right,
    Escape, Space, Enter, Backspace, Tab, Delete,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Back = Escape,
};

/// How many distinct keys there are (Back is Escape).
inline constexpr int kKeyCount = static_cast<int>(Key::F12) + 1;

}  // namespace ws

#pragma once

namespace ws {

/// A client's mood, shown by the portrait on the play screen.
enum class Emotion : int {
    Happy = 0,
    Normal = 1,
    Sad = 2,
};

}  // namespace ws

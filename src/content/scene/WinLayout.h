#pragma once

namespace ws {

class Scene;
class Transform;
class WinScreen;

/// Builds the result screen in a canvas laid out for 1080 x 1920 (portrait): the client's
/// portrait in the top left, where the play screen has it; the reward card low in the middle
/// (the accuracy bar with its percentage, the reward with the x6 advert offer beside it) with the
/// result ribbon resting on its top edge; the retry and next buttons under it; and, in the world
/// above the two weapons, the confetti. The middle of the screen is left open: the two weapons
/// stand there side by side.
class WinLayout {
public:
    /// The screen under `canvas`, hidden, its buttons bound to `Retry`, `Next` and `Watch`.
    static WinScreen& Build(Scene& scene, Transform& canvas);
};

}  // namespace ws

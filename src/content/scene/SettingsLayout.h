#pragma once

namespace ws {

class Scene;
class SettingsScreen;
class Transform;

/// Builds the settings in a canvas laid out for 1080 x 1920 (portrait): the gear button in the
/// bottom right corner of `corner` (below and right of anywhere the blade, the wheels or the
/// weapon's cut pose reach), and the screen itself over everything, hidden: a dimmed backdrop
/// that holds the finger, a card with the sound and vibration switches, the credits button and
/// a close button, and the credits card over it with one row per record and a back button.
class SettingsLayout {
public:
    /// The screen under `canvas` and its button under `corner`; the rows wait for `CreateCredits`.
    static SettingsScreen& Build(Scene& scene, Transform& canvas, Transform& corner);
};

}  // namespace ws

#pragma once

namespace ws {

class MainScreen;
class OverlayScreen;
class Scene;
class Transform;

/// Builds the two overlays that stay up through the game, in a canvas laid out for 1080 x 1920
/// (portrait) and hung from the screen's edges: the coin counter in a pill in the top right
/// corner, and the main screen under it down the right edge (the level caption, the gift bar
/// and the level-item bar) with the items button and its badge low on the left.
class OverlayLayout {
public:
    /// The main screen under `canvas`; its items button opens the collection.
    static MainScreen& BuildMainScreen(Scene& scene, Transform& canvas);
    /// The coin overlay under `canvas`; build it after every screen it must stay above.
    static OverlayScreen& BuildOverlay(Scene& scene, Transform& canvas);
};

}  // namespace ws

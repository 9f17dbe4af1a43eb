#pragma once

namespace ws {

class ItemsScreen;
class Scene;

/// Builds the items screen on its object, for the 1080 x 1920 reference canvas: an opaque
/// backdrop that holds the finger, a card with the three tab switches (common, mystery, level),
/// a page per tab with a 3 x 3 grid for the tiles, the tile template (face, backdrop, "Model",
/// "Unknown", "Level", part bar, selection frame), the unlock and the three upgrade buttons with
/// their prices, the close button and the display spot the models fly to while a part opens.
class ItemsLayout {
public:
    /// Wires every widget into `screen`; the tiles are made by `ItemsScreen::Prepare`.
    static void Build(Scene& scene, ItemsScreen& screen);
};

}  // namespace ws

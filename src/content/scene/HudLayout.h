#pragma once

namespace ws {

class Hud;
class Scene;

/// Builds the router's own widgets on a canvas of their own above the game's: the rate prompt,
/// the hidden button in the top right corner and the developer menu, each wired to `hud`.
/// The prompt and the menu start hidden.
class HudLayout {
public:
    /// Drawn and hit above the game's interface, below a showing advert.
    static constexpr int kSortingOrder = 100;

    static void Build(Scene& scene, Hud& hud);
};

}  // namespace ws

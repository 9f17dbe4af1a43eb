#pragma once

namespace ws {

class Scene;
class SetsScreen;
class Transform;

/// Builds the sets screen in the 1080 x 1920 reference canvas: the set's title in a ribbon at the
/// top left, and low in the middle, from the top down, the row of the collection's bars, the
/// collection tabs and the play button; the caption of a won item over the middle. The shelf
/// itself is a 3D template (`ShelfFactory`) that the screen copies into the world.
class SetsLayout {
public:
    /// Sets to a collection: one tab and one row of bars each.
    static constexpr int kSetsPerCollection = 4;

    /// The screen under `canvas`, hidden, with its shelf template; `Hud::Prepare` builds its tabs and bars.
    static SetsScreen& Build(Scene& scene, Transform& canvas);
};

}  // namespace ws

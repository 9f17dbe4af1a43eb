#pragma once

namespace ws {

class CutScreen;
class Scene;
class Transform;

/// Builds the cut screen in a canvas laid out for 1080 x 1920 (portrait): the upgrade button
/// (its price beside a coin) and, in the same place, the next-item button, low in the middle
/// between the items button and the gear, clear of the weapon waiting on the left; and the
/// swipe tutorial, a finger stroking across the item. Only the buttons catch the finger.
class CutScreenLayout {
public:
    /// The screen under `canvas`, inactive until the cut.
    static CutScreen& Build(Scene& scene, Transform& canvas);
};

}  // namespace ws

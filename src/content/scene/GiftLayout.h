#pragma once

namespace ws {

class GiftScreen;
class Scene;
class Transform;

/// Builds the gift screen in a canvas laid out for 1080 x 1920 (portrait): the "mystery gift"
/// ribbon across the top, the open-by-ad button and the quieter skip under the middle, and,
/// in the template store, the wrapped gift box (ribbon, bow and a lid that springs open) at its
/// resting pose in the middle of the world, and the warm glow shown behind it.
class GiftLayout {
public:
    /// The screen under `canvas`, hidden, its buttons bound to `Open` and `Skip`.
    static GiftScreen& Build(Scene& scene, Transform& canvas);
};

}  // namespace ws

#pragma once

namespace ws {

class Chest;
class Scene;

/// Builds the bonus level's chest templates: a box with iron bands, a lid on a hinge at its
/// back and a lock on its front whose keyhole takes the key from below and in front, with the
/// coins heaped under the lid, the animations "Shake" (rattles, then the lid swings open) and
/// "ShakeOnly", and their sounds. The common chest is wooden, the gold one gilded and fuller.
class ChestFactory {
public:
    /// Coins inside each chest, 100 a piece.
    static constexpr int kCommonCoins = 8;
    static constexpr int kGoldCoins = 12;

    /// The template, in the template store, where a chest rests in the world.
    static Chest& Build(Scene& scene, bool gold);
};

}  // namespace ws

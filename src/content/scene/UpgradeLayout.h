#pragma once

namespace ws {

class Scene;
class Transform;
class UpgradeScreen;

/// Builds the upgrade offer in a canvas laid out for 1080 x 1920 (portrait): a ribbon across
/// the top that reads the offer, the watch button with its advert mark low in the middle and
/// the quieter skip under it; and, in the template store, the display stand: a turned wooden
/// pedestal with a brass rim on which the offered item spins, left of the made weapon, which steps aside to the right.
class UpgradeLayout {
public:
    /// Where the item on the stand rests, in world space.
    static constexpr float kStandX = -0.2f, kStandY = 0.55f, kStandZ = -0.65f;

    /// The screen under `canvas`, hidden, its buttons bound to `Watch` and `Skip`.
    static UpgradeScreen& Build(Scene& scene, Transform& canvas);
};

}  // namespace ws

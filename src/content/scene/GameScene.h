#pragma once

#include "content/weapons/BladeGenerator.h"
#include "content/GameContent.h"
#include "platform/math/Vec3.h"

namespace ws {

class Scene;

/// Builds the game's one scene from loaded content: the camera and the background, the effects,
/// the player with its tool row, sharpener, swipe line, trail and cut pose, the interface, the
/// weapon templates, and last the game object, whose creation loads the current level.
class GameScene {
public:
    /// The camera looks along +z at the plane the game is played on; a fixed vertical field of
    /// view keeps every height the same whatever the screen's aspect.
    static constexpr Vec3 kCameraPosition{0.0f, 0.35f, -3.0f};
    static constexpr float kFieldOfView = 60.0f;
    /// Where the item on the cut stage rests: above the weapon's cut pose, and at a depth the
    /// swing reaches with every family (it passes 2 units in front of the camera, the blade
    /// pointing away): 2.35 units lets a star's short fins and a double axe's far head both cut.
    static constexpr Vec3 kItemPosition{0.1f, 0.8f, -0.65f};
    /// Items are made to fit a 0.7 box; on the cut stage they stand larger, filling the screen's width.
    static constexpr float kItemScale = 1.25f;
    /// How far above the highest reachable edge the wheels' axis runs: the generator sizes the
    /// wheels for it.
    static constexpr float kWheelAxisAboveReach = BladeGenerator::kReachTop;

    static void Build(Scene& scene, const GameContent& content);
};

}  // namespace ws

#pragma once

#include <string>
#include <string_view>

#include "platform/math/Vec3.h"

namespace ws {

/// The physics world of the running scene, a documented engine singleton like the clock:
/// every enabled `Rigidbody` and `Collider` on an active object is in it. The frame loop calls
/// `Simulate` once per fixed step, with `Time::fixedDeltaTime()` as read at that step.
/// Main thread only; backed by Bullet.
class Physics {
public:
    /// The number of layers: a `GameObject::layer()` is an index below it.
    static constexpr int kLayerCount = 32;

    /// World gravity in units per second squared; default (0, -9.81, 0).
    static Vec3 gravity();
    static void gravity(Vec3 gravity);

    /// The layer called `name`, or -1. Layer 0 is "Default" and cannot be renamed.
    static int NameToLayer(std::string_view name);
    /// The name of `layer`; empty for an unnamed or out-of-range layer.
    static const std::string& LayerToName(int layer);
    /// Names layer `layer` (1 to kLayerCount - 1); a name taken by another layer is refused with an error line.
    static bool DefineLayer(int layer, std::string name);

    /// Whether colliders on these two layers pass through each other; every pair collides by default.
    /// Takes effect at once, for pairs already touching too.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);

    /// Advances the world by `step` game seconds: takes the poses of kinematic bodies and of
    /// moved transforms, steps the solver, writes dynamic bodies back to their transforms and
    /// tells the contact listeners of new contacts.
    static void Simulate(float step);

    /// Back to defaults: gravity, layer names and the collision matrix (a fresh run, a test).
    static void Reset();
};

}  // namespace ws

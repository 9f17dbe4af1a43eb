#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Vec3.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/PhysicsLayers.h"

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionObject;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
struct btOverlapFilterCallback;

namespace ws {

class ColliderShape;
class PhysicsBody;

/// The Bullet world behind `Physics`: every enabled body and collider, the layers, the contact
/// pairs, and the fixed step. Created on first use and kept for the process; its Bullet objects
/// start over whenever the last body and collider have left, so each scene meets a fresh world.
class PhysicsWorld {
public:
    /// Tags in each Bullet object's user index, telling what its user pointer is.
    static constexpr int kStaticTag = 1;
    static constexpr int kBodyTag = 2;

    static PhysicsWorld& instance();
    /// Null before the first use and once torn down at exit, so late removals do nothing.
    static PhysicsWorld* existing();

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    btDiscreteDynamicsWorld& bullet() const { return *world_; }
    PhysicsLayers& layers() { return layers_; }
    const PhysicsLayers& layers() const { return layers_; }
    Vec3 gravity() const { return gravity_; }
    void gravity(Vec3 gravity);

    /// Bodies and colliders in the world, for the per-step passes.
    void Register(PhysicsBody& body) { bodies_.push_back(&body); }
    /// Bodies in the world now.
    std::size_t bodyCount() const { return bodies_.size(); }
    void Unregister(PhysicsBody& body);
    void Register(ColliderShape& shape) { shapes_.push_back(&shape); }
    void Unregister(ColliderShape& shape);
    /// Drops Bullet's cached pairs of an object whose shape was replaced, and refits its box.
    void ShapeReplaced(btCollisionObject& object);
    /// A collider left the world: its pairs are forgotten.
    void Forget(uint64_t colliderId) { contacts_.Forget(colliderId); }

    /// Whether two Bullet objects may touch now: their layers collide and at least one is a dynamic body.
    bool Collides(const btCollisionObject& a, const btCollisionObject& b) const;
    /// The collider behind a Bullet object (and compound child `child`), or null.
    static ColliderShape* ShapeOf(const btCollisionObject& object, int child);
    /// The body behind a Bullet object, or null for a static collider.
    static PhysicsBody* BodyOf(const btCollisionObject& object);

    /// One step of exactly `step` seconds, then the new contacts are told.
    void Step(float step);
    /// Settings back to their defaults; bodies and colliders stay.
    void Reset();

private:
    void Sweep(PhysicsBody& body);
    /// Fresh Bullet objects, set up as the game wants them.
    void Rebuild();
    /// Starts Bullet over once the last body and collider have left.
    void RebuildIfEmpty();

    std::unique_ptr<btCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<btConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;

    PhysicsLayers layers_;
    Vec3 gravity_{0.0f, -9.81f, 0.0f};
    std::vector<PhysicsBody*> bodies_;
    std::vector<ColliderShape*> shapes_;
    std::vector<PhysicsBody*> swept_;  // this step's, kept for its room
    ContactTracker contacts_;
    bool stepping_ = false;
};

}  // namespace ws

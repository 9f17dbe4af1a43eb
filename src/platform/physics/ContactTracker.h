#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/math/Vec3.h"
#include "platform/physics/ContactPoint.h"
#include "platform/scene/Ref.h"

class btDispatcher;

namespace ws {

class Collider;
class ColliderShape;
class PhysicsWorld;
class Rigidbody;

/// A pair of colliders that started touching this step, kept by reference until it is told.
struct ContactEvent {
    Ref<Collider> a;
    Ref<Collider> b;
    /// Deepest first; normals point from b towards a.
    std::vector<ContactPoint> points;
    Vec3 velocityA;
    Vec3 velocityB;
};

/// Which pairs of colliders touch, step by step. A pair is two colliders (not two bodies): a
/// compound body's contacts map back to their colliders through the child index. A pair is new
/// when it touches now and did not at the end of the last step.
class ContactTracker {
public:
    /// Points closer than this (scene units) count as touching, so a resting pair that trembles
    /// by a hair is not told again.
    static constexpr float kTouchDistance = 0.001f;

    /// Starts gathering a step.
    void Clear() { touches_.clear(); }
    /// Takes every manifold point within touching distance whose pair may touch now.
    void AddManifolds(btDispatcher& dispatcher, const PhysicsWorld& world);
    /// Orders what was gathered so far; `Touching` answers from it.
    void Sort();
    bool Touching(const ColliderShape& a, const ColliderShape& b) const;
    /// A pair a sweep found; `normal` points from b towards a.
    void AddSwept(ColliderShape& a, ColliderShape& b, Vec3 point, Vec3 normal, float separation);
    /// The pairs touching now that were not last step; this step becomes the last.
    std::vector<ContactEvent> TakeNew();
    /// Drops every pair of a collider that leaves the world.
    void Forget(uint64_t colliderId);

    /// Tells each event to the listeners of both sides; safe when a listener changes the world.
    static void Deliver(const std::vector<ContactEvent>& events);

private:
    using Key = std::pair<uint64_t, uint64_t>;  // collider ids, smaller first
    struct Touch {
        Key key;
        ColliderShape* a;
        ColliderShape* b;
        ContactPoint point;  // normal from b towards a
    };
    void Add(ColliderShape& a, ColliderShape& b, Vec3 point, Vec3 normal, float separation);

    std::vector<Touch> touches_;  // this step
    size_t sorted_ = 0;           // touches_ up to here are in key order
    std::vector<Key> touching_;   // the last step's pairs, sorted
};

}  // namespace ws

#pragma once

#include <cstdint>
#include <memory>

#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

class btCollisionObject;
class btConvexShape;

namespace ws {

class Collider;
class PhysicsBody;

/// The Bullet side of an enabled collider: its convex shape (built from the collider's geometry
/// at its object's lossy scale) and its place in the world, either a child of its body's compound
/// or a static object of its own. Owned by the collider while it is enabled and active.
class ColliderShape {
public:
    /// Builds the shape and takes its place: in the nearest body, or static.
    explicit ColliderShape(Collider& collider);
    /// Leaves its body or the world; the world forgets its contacts.
    ~ColliderShape();
    ColliderShape(const ColliderShape&) = delete;
    ColliderShape& operator=(const ColliderShape&) = delete;

    Collider& collider() const { return collider_; }
    /// The body it is part of; null for a static collider.
    PhysicsBody* body() const { return body_; }
    /// Null while there is nothing to build from (a mesh collider without a mesh).
    btConvexShape* shape() const { return shape_.get(); }
    /// The physics layer, as its object had it when it was enabled.
    int layer() const { return layer_; }
    /// The static object, while it stands on its own with a shape.
    const btCollisionObject* staticObject() const { return static_.get(); }

    /// The shape's world pose as its transform stands now.
    Vec3 worldPosition() const;
    Quat worldRotation() const;

    /// Whether the shape still matches the collider's geometry and its object's scale.
    bool current() const;

    /// Joins `body`, or stands static for null, leaving where it was.
    void Attach(PhysicsBody* body);
    /// Builds the shape afresh from the collider's geometry.
    void Rebuild();
    /// Before each step: follows a new scale, an edited mesh, a new parent and a moved static pose.
    void Refresh();

    /// The shape of an enabled collider; null while it is disabled or inactive.
    static ColliderShape* Of(const Collider& collider);

private:
    void Leave();
    void PlaceStatic();
    uint64_t meshVersion() const;

    Collider& collider_;
    PhysicsBody* body_ = nullptr;
    std::shared_ptr<btConvexShape> shape_;
    std::unique_ptr<btCollisionObject> static_;
    Vec3 offset_;             // the shape's centre in its object's rotated frame, scale included
    Vec3 scale_{1, 1, 1};     // the lossy scale it was built at
    uint64_t meshVersion_ = 0;
    uint64_t seenVersion_ = 0;  // the transform's version at the last refresh
    int layer_ = 0;
};

}  // namespace ws

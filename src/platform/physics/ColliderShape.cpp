/*
 * Keeps a collider's convex shape in step with its transform and mesh, and holds its place in the
 * Bullet world. At most one of body_ and static_ is set: Attach moves between the two, and Leave
 * clears whichever is in use. Refresh compares the stored versions and scale with the present ones
 * and picks the cheapest answer: attach, move or Rebuild. The shape may be null, and then a static
 * collider has no collision object at all.
 */
#include "platform/physics/ColliderShape.h"

#include <cmath>

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btConvexShape.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/ShapeBuilder.h"
#include "platform/scene/Transform.h"

namespace ws {

namespace {

// The tolerance is relative for scales above 1 and absolute below: around 100 a difference of
// 0.00005 still counts as the same, around 0.5 it does not.
bool SameScale(Vec3 a, Vec3 b) {
    for (int i = 0; i < 3; ++i)
        if (std::fabs(a[i] - b[i]) > 1e-6f * std::fmax(1.0f, std::fabs(b[i]))) return false;
    return true;
}

}  // namespace

ColliderShape::ColliderShape(Collider& collider) : collider_(collider), layer_(collider.gameObject().layer()) {
    PhysicsWorld::instance().Register(*this);
    const Transform& transform = collider.transform();
    seenVersion_ = transform.version();
    scale_ = transform.lossyScale();
    BuiltShape built = ShapeBuilder::Build(collider, scale_);
    shape_ = std::move(built.shape);
    offset_ = built.offset;
    meshVersion_ = meshVersion();
    // Comes last because a static placement reads shape_ and offset_.
    Attach(PhysicsBody::Nearest(collider.gameObject()));
}

ColliderShape::~ColliderShape() {
    PhysicsWorld* world = PhysicsWorld::existing();
    // Without a world there is nothing to leave, and Leave would ask instance() for one.
    if (!world) return;
    Leave();
    world->Forget(collider_.instanceId());
    world->Unregister(*this);
}

ColliderShape* ColliderShape::Of(const Collider& collider) { return collider.shape_.get(); }

Vec3 ColliderShape::worldPosition() const {
    const Transform& transform = collider_.transform();
    return transform.position() + transform.rotation() * offset_;
}

Quat ColliderShape::worldRotation() const { return collider_.transform().rotation(); }

void ColliderShape::Attach(PhysicsBody* body) {
    // Null is not cut short: body_ starts as null, so the first Attach(nullptr) must still go on
    // to place the static object.
    if (body && body == body_) return;
    Leave();
    body_ = body;
    if (body_)
        body_->AddCollider(*this);
    else
        PlaceStatic();
}

void ColliderShape::Leave() {
    if (PhysicsBody* body = body_) {
        body_ = nullptr;
        body->RemoveCollider(*this);
    } else if (static_) {
        // Bullet holds a plain pointer to the object, so it leaves the world before it is freed.
        PhysicsWorld::instance().bullet().removeCollisionObject(static_.get());
        static_.reset();
    }
}

void ColliderShape::PlaceStatic() {
    PhysicsWorld& world = PhysicsWorld::instance();
    if (!shape_) {
        if (static_) world.bullet().removeCollisionObject(static_.get());
        static_.reset();
        return;
    }
    const btTransform pose = ToBullet(worldPosition(), worldRotation());
    // A rebuilt shape goes into the object already in the world, which keeps its user pointer and
    // tag.
    if (static_) {
        static_->setCollisionShape(shape_.get());
        static_->setWorldTransform(pose);
        world.ShapeReplaced(*static_);
        return;
    }
    static_ = std::make_unique<btCollisionObject>();
    static_->setCollisionShape(shape_.get());
    static_->setWorldTransform(pose);
    static_->setUserPointer(this);
    static_->setUserIndex(PhysicsWorld::kStaticTag);
    // Asleep like Bullet's own static bodies, so resting bodies next to it are not tested every step.
    static_->forceActivationState(ISLAND_SLEEPING);
    // Group and mask of -1 have every bit set, so this object's own filter bits rule out no
    // partner.
    world.bullet().addCollisionObject(static_.get(), -1, -1);
}

uint64_t ColliderShape::meshVersion() const {
    const auto* meshCollider = dynamic_cast<const MeshCollider*>(&collider_);
    const Mesh* mesh = meshCollider ? meshCollider->sharedMesh().get() : nullptr;
    // Anything but a mesh collider with a mesh reports 0 each time, so a box never looks edited.
    return mesh ? mesh->verticesVersion() : 0;
}

bool ColliderShape::current() const {
    return meshVersion() == meshVersion_ && SameScale(collider_.transform().lossyScale(), scale_);
}

void ColliderShape::Rebuild() {
    scale_ = collider_.transform().lossyScale();
    BuiltShape built = ShapeBuilder::Build(collider_, scale_);
    meshVersion_ = meshVersion();
    // The old shape lives until neither the compound nor Bullet's cached pairs refer to it.
    std::shared_ptr<btConvexShape> old = std::move(shape_);
    shape_ = std::move(built.shape);
    offset_ = built.offset;
    if (body_)
        body_->CollidersChanged();
    else
        PlaceStatic();
}

void ColliderShape::Refresh() {
    const Transform& transform = collider_.transform();
    // The mesh has a version counter of its own, so it is compared even when the transform has not
    // changed.
    bool rebuild = meshVersion() != meshVersion_;
    if (transform.version() != seenVersion_) {
        seenVersion_ = transform.version();
        // A new parent may have brought it under another body; a body on its own object stays the nearest.
        if (!body_ || &body_->rigidbody().gameObject() != &collider_.gameObject()) {
            PhysicsBody* nearest = PhysicsBody::Nearest(collider_.gameObject());
            if (nearest != body_) Attach(nearest);
        }
        // A new scale changes the geometry and offset_, so moving the old shape is not enough.
        if (!SameScale(transform.lossyScale(), scale_)) {
            rebuild = true;
        } else if (body_) {
            body_->ColliderMoved(*this);
        } else if (static_) {
            static_->setWorldTransform(ToBullet(worldPosition(), worldRotation()));
            // Brings the broadphase box along with the pose, so that pairs are found at the new
            // place.
            PhysicsWorld::instance().bullet().updateSingleAabb(static_.get());
        }
    }
    // Runs after any Attach, so the new shape goes to the body the collider belongs to now.
    if (rebuild) Rebuild();
}

}  // namespace ws

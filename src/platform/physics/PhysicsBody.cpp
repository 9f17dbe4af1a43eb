/*
 * Keeps a Bullet rigid body in agreement with its Rigidbody component, transform and colliders. A
 * change to the colliders ends in RebuildCompound, which picks a new centre of mass and goes on to
 * ApplyMass; changes of mass or of the kinematic setting reach ApplyMass directly.
 * PhysicsWorld::Step calls BeforeStep, the solver, AfterStep, then any sweeps with RewindTo, and
 * last WriteBack. Bullet's pose has its origin at the centre of mass, the transform's at the
 * object's origin; Frame and objectPosition convert between them.
 */
#include "platform/physics/PhysicsBody.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btConvexShape.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "platform/math/Bounds.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace ws {

namespace {

// Bullet's defaults (0.8 units/s, 1 rad/s) would put pieces a few centimetres across to sleep in mid-slide.
constexpr float kSleepSpeed = 0.02f;
constexpr float kSleepTurnSpeed = 0.1f;

// Compares squared length, so origins may differ by up to a millionth of a unit, and angles by
// roughly a thousandth of a radian. The dot product's sign is dropped because q and -q are the
// same rotation.
bool SamePose(const btTransform& a, const btTransform& b) {
    return (a.getOrigin() - b.getOrigin()).length2() < 1e-12f &&
           std::fabs(a.getRotation().dot(b.getRotation())) > 1.0f - 1e-7f;
}

}  // namespace

PhysicsBody::PhysicsBody(Rigidbody& rigidbody)
    : rigidbody_(rigidbody), compound_(std::make_unique<btCompoundShape>()), layer_(rigidbody.gameObject().layer()) {
    // There is no motion state, so poses are set and read on the body itself. The mass of 1 lasts
    // until KinematicChanged below applies the real one.
    body_ = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(1.0f, nullptr, compound_.get()));
    body_->setUserPointer(this);
    body_->setUserIndex(PhysicsWorld::kBodyTag);
    // Gravity is each body's own (useGravity); drag is applied by the step, per second.
    body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body_->setDamping(0.0f, 0.0f);
    body_->setSleepingThresholds(kSleepSpeed, kSleepTurnSpeed);
    const Transform& transform = rigidbody.transform();
    const btTransform frame = Frame(transform.position(), transform.rotation());
    body_->setWorldTransform(frame);
    body_->setInterpolationWorldTransform(frame);
    poseBefore_ = frame;
    KinematicChanged();
    PhysicsWorld& world = PhysicsWorld::instance();
    // Group and mask have all bits set; which pairs meet is decided by PhysicsWorld::Collides.
    world.bullet().addRigidBody(body_.get(), -1, -1);
    world.Register(*this);
    // Without this the first BeforeStep could take the starting pose for a change by someone else.
    RecordWrite();
}

PhysicsBody::~PhysicsBody() {
    // The world may already be gone at exit. While it exists, the body must leave Bullet before
    // Unregister, which starts an empty world over only if Bullet holds no objects.
    PhysicsWorld* world = PhysicsWorld::existing();
    if (!world) return;
    world->bullet().removeRigidBody(body_.get());
    world->Unregister(*this);
}

bool PhysicsBody::dynamic() const { return !rigidbody_.isKinematic_; }

PhysicsBody* PhysicsBody::Nearest(const GameObject& object) {
    // A Rigidbody without a body is passed over and the search goes on above it.
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (const Rigidbody* rigidbody = t->gameObject().GetComponent<Rigidbody>(); rigidbody && rigidbody->body_)
            return rigidbody->body_.get();
    return nullptr;
}

void PhysicsBody::ClaimColliders() {
    for (Collider* collider : rigidbody_.gameObject().GetComponentsInChildren<Collider>())
        if (ColliderShape* shape = ColliderShape::Of(*collider); shape && shape->body() != this && Nearest(collider->gameObject()) == this)
            shape->Attach(this);
}

void PhysicsBody::ReleaseColliders() {
    // The loop runs over a copy because RemoveCollider erases from colliders_, which would
    // invalidate it.
    const std::vector<ColliderShape*> held = colliders_;
    for (ColliderShape* shape : held) shape->Attach(Nearest(shape->collider().gameObject()));
}

void PhysicsBody::AddCollider(ColliderShape& collider) {
    colliders_.push_back(&collider);
    CollidersChanged();
}

void PhysicsBody::RemoveCollider(ColliderShape& collider) {
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), &collider), colliders_.end());
    CollidersChanged();
}

void PhysicsBody::CollidersChanged() { RebuildCompound(); }

void PhysicsBody::ColliderMoved(const ColliderShape& collider) {
    // On the body's own object a collider cannot move against it (a new scale rebuilds it anyway).
    if (&collider.collider().gameObject() == &rigidbody_.gameObject()) return;
    // A collider without a shape is not among the children, so its moves need no rebuild. The
    // index found also selects its entry in childPoses_.
    const auto it = std::find(children_.begin(), children_.end(), &collider);
    if (it == children_.end()) return;
    const Transform& transform = rigidbody_.transform();
    // Measured against the transform, not Bullet's pose, as RebuildCompound does: colliders
    // carried along with the object keep their relative pose.
    const btTransform relative = ToBullet(transform.position(), transform.rotation()).inverse() *
                                 ToBullet(collider.worldPosition(), collider.worldRotation());
    if (!SamePose(relative, childPoses_[static_cast<size_t>(it - children_.begin())])) RebuildCompound();
}

btTransform PhysicsBody::childTransform(int index) const { return compound_->getChildTransform(index); }

ColliderShape* PhysicsBody::ChildCollider(int index) const {
    // With three children, -1 gives null because the hit cannot be told apart, 2 gives the last
    // and 3 gives null.
    if (index < 0) return children_.size() == 1 ? children_.front() : nullptr;
    return static_cast<size_t>(index) < children_.size() ? children_[static_cast<size_t>(index)] : nullptr;
}

btTransform PhysicsBody::Frame(Vec3 position, Quat rotation) const {
    // With the centre at (0, 1, 0), position (2, 3, 0) and a half turn about z, the frame's origin
    // is (2, 2, 0); objectPosition takes the offset off again and returns (2, 3, 0).
    return ToBullet(position + rotation * centerOfMass_, rotation);
}

Vec3 PhysicsBody::worldCenterOfMass() const { return FromBullet(body_->getWorldTransform().getOrigin()); }

Quat PhysicsBody::objectRotation() const { return FromBullet(body_->getWorldTransform().getRotation()); }

Vec3 PhysicsBody::objectPosition() const { return worldCenterOfMass() - objectRotation() * centerOfMass_; }

void PhysicsBody::RebuildCompound() {
    // Read before centerOfMass_ changes: with the new centre, the same Bullet pose would stand for
    // a different object position.
    const Vec3 position = objectPosition();
    const Quat rotation = objectRotation();
    const Transform& transform = rigidbody_.transform();
    const btTransform toObject = ToBullet(transform.position(), transform.rotation()).inverse();

    children_.clear();
    childPoses_.clear();
    Bounds box;
    for (ColliderShape* collider : colliders_) {
        // Skipped here, so children_, childPoses_ and the compound share one index.
        if (!collider->shape()) continue;
        const btTransform pose = toObject * ToBullet(collider->worldPosition(), collider->worldRotation());
        btVector3 min, max;
        collider->shape()->getAabb(pose, min, max);
        Bounds child;
        child.SetMinMax(FromBullet(min), FromBullet(max));
        // The first child replaces the default box instead of growing it, which keeps that box out
        // of the centre.
        if (children_.empty())
            box = child;
        else
            box.Encapsulate(child);
        children_.push_back(collider);
        childPoses_.push_back(pose);
    }
    // The body's frame sits at the centre of its colliders' box, where Bullet takes the centre of mass.
    centerOfMass_ = box.center;
    auto compound = std::make_unique<btCompoundShape>();
    // Unit cubes at x = 0 and x = 3 span -0.5 to 3.5, so the centre is 1.5 and the children sit at
    // -1.5 and 1.5.
    for (size_t i = 0; i < children_.size(); ++i) {
        btTransform child = childPoses_[i];
        child.setOrigin(child.getOrigin() - ToBullet(centerOfMass_));
        compound->addChildShape(child, children_[i]->shape());
    }
    const float thinnest = std::min({box.size.x, box.size.y, box.size.z});
    // Infinity keeps MovedFar false for a body without children.
    sweepDistance_ = children_.empty() ? std::numeric_limits<float>::infinity() : thinnest;
    radius_ = box.extents().magnitude();

    body_->setCollisionShape(compound.get());
    compound_.swap(compound);  // the old compound is freed once Bullet's pairs have let go of it
    // The old object pose with the new centre: the object stays put while Bullet's origin shifts.
    // Setting the interpolation pose too keeps that shift from being read as motion.
    const btTransform frame = Frame(position, rotation);
    body_->setWorldTransform(frame);
    body_->setInterpolationWorldTransform(frame);
    ApplyMass();
    if (body_->getBroadphaseHandle()) PhysicsWorld::instance().ShapeReplaced(*body_);
}

void PhysicsBody::ApplyMass() {
    int flags = body_->getCollisionFlags();
    // Serves bodies kinematic by setting and dynamic ones during a driven step; AfterStep clears
    // massless_ and calls again to restore the mass.
    if (!dynamic() || massless_) {
        body_->setMassProps(0.0f, btVector3(0, 0, 0));
        // Zero mass marks a body static to Bullet; it stays a moving (kinematic) one here.
        flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
    } else {
        // A box's inertia about an axis is mass / 12 times the sum of its other two sides squared,
        // so a unit cube of mass 3 gets 0.5.
        const float mass = rigidbody_.mass_;
        btVector3 inertia(mass / 6.0f, mass / 6.0f, mass / 6.0f);  // a unit cube's, for a body with no shape
        if (!children_.empty()) compound_->calculateLocalInertia(mass, inertia);
        body_->setMassProps(mass, inertia);
        flags &= ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    }
    // Written after setMassProps, which changes the static flag itself.
    body_->setCollisionFlags(flags);
    body_->updateInertiaTensor();
    GravityChanged();
}

void PhysicsBody::MassChanged() { ApplyMass(); }

void PhysicsBody::GravityChanged() {
    // Passed as an acceleration; Bullet multiplies it by the mass.
    body_->setGravity(rigidbody_.useGravity_ ? ToBullet(PhysicsWorld::instance().gravity()) : btVector3(0, 0, 0));
}

void PhysicsBody::KinematicChanged() {
    ApplyMass();
    if (dynamic()) {
        // Forced, because a plain change of state cannot end DISABLE_DEACTIVATION, left by the
        // kinematic state.
        body_->forceActivationState(ACTIVE_TAG);
        body_->activate(true);
    } else {
        body_->setLinearVelocity(btVector3(0, 0, 0));
        body_->setAngularVelocity(btVector3(0, 0, 0));
        // A kinematic body follows its transform every step, so it never sleeps.
        body_->forceActivationState(DISABLE_DEACTIVATION);
    }
}

void PhysicsBody::BeforeStep(float step) {
    const Transform& transform = rigidbody_.transform();
    // The start of this step's motion, for StepMotion, the sweeps and RewindTo.
    poseBefore_ = body_->getWorldTransform();
    const bool targeted = targetPosition_ || targetRotation_;
    moved_ = targeted;
    driven_ = false;
    if (!dynamic() || targeted) {
        btTransform to;
        if (!dynamic()) {
            to = Frame(targetPosition_.value_or(transform.position()), targetRotation_.value_or(transform.rotation()));
        } else {
            // A missing half of the target is filled from the current pose. With a rotation alone,
            // the object's origin stays and the centre of mass swings round it.
            to = Frame(targetPosition_.value_or(objectPosition()), targetRotation_.value_or(objectRotation()));
            driven_ = true;
            massless_ = true;
            ApplyMass();
            // Bullet passes over sleeping bodies when it derives kinematic velocities.
            body_->forceActivationState(DISABLE_DEACTIVATION);
        }
        // Bullet takes a kinematic body's velocity from these two poses, so what it meets is pushed.
        body_->setInterpolationWorldTransform(poseBefore_);
        body_->setWorldTransform(to);
        stepVelocity_ = FromBullet(to.getOrigin() - poseBefore_.getOrigin()) / step;
    } else {
        // A new version alone is no jump; the local pose must differ too. Otherwise Bullet's pose
        // stands and WriteBack restores it to the transform.
        if (transform.version() != writtenVersion_ &&
            (transform.localPosition() != writtenLocalPosition_ || transform.localRotation() != writtenLocalRotation_)) {
            // Someone set the transform: the body jumps there and keeps its motion.
            poseBefore_ = Frame(transform.position(), transform.rotation());
            // As poseBefore_ moved as well, the jump does not count as motion to be swept.
            body_->setWorldTransform(poseBefore_);
            body_->setInterpolationWorldTransform(poseBefore_);
            body_->activate(true);
        }
        // A drag of 1 over 0.02 s keeps about 98% of the velocity; fifty such steps keep about
        // 37%, as one step of 1 s would.
        if (body_->isActive()) {
            // Exponential decay: the same slowing per second whatever the step length.
            body_->setLinearVelocity(body_->getLinearVelocity() * std::exp(-rigidbody_.drag_ * step));
            body_->setAngularVelocity(body_->getAngularVelocity() * std::exp(-rigidbody_.angularDrag_ * step) +
                                      ToBullet(angularAcceleration_ * step));
        }
        // The velocity going into the solver, before this step's gravity and contacts.
        stepVelocity_ = FromBullet(body_->getLinearVelocity());
    }
    // Targets and acceleration last one step, used or not.
    targetPosition_.reset();
    targetRotation_.reset();
    angularAcceleration_ = Vec3::zero();
}

void PhysicsBody::AfterStep() {
    if (!massless_) return;
    // Cleared first, or ApplyMass would keep the body kinematic. driven_ stays set until
    // WriteBack, so the sweeps do not rewind this body.
    massless_ = false;
    ApplyMass();
    body_->forceActivationState(ACTIVE_TAG);
    body_->activate(true);
}

void PhysicsBody::WriteBack() {
    Transform& transform = rigidbody_.transform();
    // Both flags are cleared even when nothing is written.
    const bool moved = moved_;
    moved_ = false;
    driven_ = false;
    // Without a target, a kinematic body follows its transform and has nothing to write. A
    // sleeping body writes only if its transform's version changed.
    if (!moved && (!dynamic() || (!body_->isActive() && transform.version() == writtenVersion_))) return;
    transform.SetPositionAndRotation(objectPosition(), objectRotation());
    RecordWrite();
}

void PhysicsBody::RecordWrite() {
    const Transform& transform = rigidbody_.transform();
    // Read back after the write, so rounding in the conversion to a local pose cannot look like an
    // outside change.
    writtenVersion_ = transform.version();
    writtenLocalPosition_ = transform.localPosition();
    writtenLocalRotation_ = transform.localRotation();
}

float PhysicsBody::StepMotion() const {
    const btTransform& now = body_->getWorldTransform();
    const float distance = (now.getOrigin() - poseBefore_.getOrigin()).length();
    const float turn = now.getRotation().angleShortestPath(poseBefore_.getRotation());
    // Travelling 0.3 while turning 0.5 radians at radius 0.2 counts as 0.4.
    return distance + turn * radius_;
}

void PhysicsBody::RewindTo(float t) {
    const btTransform& now = body_->getWorldTransform();
    // 0 is the pose before the step and 1 the present one: at 0.25, a move of 2 units is cut to
    // 0.5. Velocities are left alone.
    const btTransform back(poseBefore_.getRotation().slerp(now.getRotation(), t),
                           poseBefore_.getOrigin().lerp(now.getOrigin(), t));
    body_->setWorldTransform(back);
    body_->setInterpolationWorldTransform(back);
    // Later sweeps in this step must find the body where it now is.
    PhysicsWorld::instance().bullet().updateSingleAabb(body_.get());
}

}  // namespace ws

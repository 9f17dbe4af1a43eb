/*
 * Stores a body's settings and passes motion requests on to Bullet through a `PhysicsBody` that
 * exists only between `OnEnable` and `OnDisable`. The mass, gravity and kinematic setters store
 * the value first and then tell the body if there is one, so settings made while disabled are
 * kept. Velocities, moves and forces have nowhere to be stored: without a body they are dropped,
 * and velocities read as zero. Calls that change the motion directly also activate the Bullet
 * body, because a sleeping one is not simulated.
 */
#include "platform/physics/Rigidbody.h"

#include <cmath>
#include <limits>

#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Transform.h"

namespace ws {

namespace {

// Bullet takes a mass of zero to mean an immovable body, so the mass has to stay above it.
constexpr float kLightest = 1e-7f;

// NaN and values below `least` become `least`.
float AtLeast(float value, float least) { return value >= least ? value : least; }

}  // namespace

Rigidbody::Rigidbody() = default;

// `body_` is left out and starts null: the copy has no Bullet body until its own `OnEnable` makes
// one.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Behaviour<Rigidbody>(other),
      mass_(other.mass_),
      drag_(other.drag_),
      angularDrag_(other.angularDrag_),
      useGravity_(other.useGravity_),
      isKinematic_(other.isKinematic_),
      mode_(other.mode_) {}

// Harmless after an earlier disable, which has already left `body_` null.
Rigidbody::~Rigidbody() { OnDisable(); }

void Rigidbody::OnEnable() {
    body_ = std::make_unique<PhysicsBody>(*this);
    body_->ClaimColliders();
}

void Rigidbody::OnDisable() {
    // Out of reach first, so the colliders it lets go of look past it for their next body.
    std::unique_ptr<PhysicsBody> body = std::move(body_);
    // At exit the world may be gone before this component; the colliders are then not handed back,
    // but the body is still destroyed here.
    if (body && PhysicsWorld::existing()) body->ReleaseColliders();
}

void Rigidbody::mass(float mass) {
    mass_ = AtLeast(mass, kLightest);
    if (body_) body_->MassChanged();
}

void Rigidbody::drag(float drag) { drag_ = AtLeast(drag, 0.0f); }

void Rigidbody::angularDrag(float drag) { angularDrag_ = AtLeast(drag, 0.0f); }

void Rigidbody::useGravity(bool use) {
    useGravity_ = use;
    if (body_) {
        body_->GravityChanged();
        // A resting body would otherwise hang in the air after gravity is turned on.
        body_->bullet().activate(true);
    }
}

void Rigidbody::isKinematic(bool kinematic) {
    if (isKinematic_ == kinematic) return;
    isKinematic_ = kinematic;
    if (body_) body_->KinematicChanged();
}

void Rigidbody::collisionDetectionMode(CollisionDetectionMode mode) { mode_ = mode; }

Vec3 Rigidbody::velocity() const { return body_ ? FromBullet(body_->bullet().getLinearVelocity()) : Vec3::zero(); }

void Rigidbody::velocity(Vec3 velocity) {
    if (!body_) return;
    body_->bullet().setLinearVelocity(ToBullet(velocity));
    body_->bullet().activate(true);
}

Vec3 Rigidbody::angularVelocity() const {
    return body_ ? FromBullet(body_->bullet().getAngularVelocity()) : Vec3::zero();
}

void Rigidbody::angularVelocity(Vec3 velocity) {
    if (!body_) return;
    body_->bullet().setAngularVelocity(ToBullet(velocity));
    body_->bullet().activate(true);
}

Vec3 Rigidbody::position() const {
    // A target held by the body comes before the transform, so this can return a position the
    // object has not reached yet.
    if (body_ && body_->targetPosition()) return *body_->targetPosition();
    return transform().position();
}

Quat Rigidbody::rotation() const {
    if (body_ && body_->targetRotation()) return *body_->targetRotation();
    return transform().rotation();
}

void Rigidbody::MovePosition(Vec3 position) {
    if (body_) body_->MovePosition(position);
}

void Rigidbody::MoveRotation(Quat rotation) {
    if (body_) body_->MoveRotation(rotation.normalized());
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    if (!body_ || isKinematic_) return;
    btRigidBody& body = body_->bullet();
    // For mass 2, a vector of length 10 and a step of 0.02 s, the speed gained before damping is
    // 0.1 for `Force`, 5 for `Impulse`, 10 for `VelocityChange` and 0.2 for `Acceleration`.
    switch (mode) {
        case ForceMode::Force: body.applyCentralForce(ToBullet(force)); break;
        case ForceMode::Impulse: body.applyCentralImpulse(ToBullet(force)); break;
        case ForceMode::VelocityChange: body.setLinearVelocity(body.getLinearVelocity() + ToBullet(force)); break;
        case ForceMode::Acceleration: body.applyCentralForce(ToBullet(force * mass_)); break;
    }
    body.activate(true);
}

void Rigidbody::AddForceAtPosition(Vec3 force, Vec3 position, ForceMode mode) {
    if (!body_ || isKinematic_) return;
    btRigidBody& body = body_->bullet();
    // Bullet wants the point relative to the centre of mass, in world axes, not the world point
    // itself.
    const btVector3 arm = ToBullet(position - worldCenterOfMass());
    switch (mode) {
        case ForceMode::Force: body.applyForce(ToBullet(force), arm); break;
        case ForceMode::Impulse: body.applyImpulse(ToBullet(force), arm); break;
        // The factor `mass_` cancels Bullet's division by mass for the linear part; the spin still
        // depends on the body's inertia.
        case ForceMode::VelocityChange: body.applyImpulse(ToBullet(force * mass_), arm); break;
        case ForceMode::Acceleration: body.applyForce(ToBullet(force * mass_), arm); break;
    }
    body.activate(true);
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
    if (!body_ || isKinematic_) return;
    btRigidBody& body = body_->bullet();
    switch (mode) {
        case ForceMode::Force: body.applyTorque(ToBullet(torque)); break;
        case ForceMode::Impulse: body.applyTorqueImpulse(ToBullet(torque)); break;
        case ForceMode::VelocityChange: body.setAngularVelocity(body.getAngularVelocity() + ToBullet(torque)); break;
        // Mass alone cannot turn an angular acceleration into a torque, which takes the inertia
        // tensor, so the body does it.
        case ForceMode::Acceleration: body_->AddAngularAcceleration(torque); break;
    }
    body.activate(true);
}

void Rigidbody::AddExplosionForce(float force, Vec3 position, float radius, float upwardsModifier, ForceMode mode) {
    if (!body_ || isKinematic_) return;
    const Vec3 center = worldCenterOfMass();
    Vec3 nearest = center;
    float distance = std::numeric_limits<float>::infinity();
    for (const ColliderShape* shape : body_->children()) {
        const Vec3 point = shape->collider().ClosestPoint(position);
        if (const float d = Vec3::Distance(point, position); d < distance) {
            distance = d;
            nearest = point;
        }
    }
    // With no colliders the distance would still be infinite, and any positive radius would reject
    // the blast.
    if (body_->children().empty()) distance = Vec3::Distance(center, position);
    if (radius > 0.0f && distance > radius) return;
    // Force 100 with radius 4 at distance 1 gives a falloff of 0.75, so 75 is applied.
    const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    // Only the direction uses the lowered centre; distance and falloff keep the real one. With a
    // modifier of 1, a blast at the origin pushes a point at (1, 0, 0) along (1, 1, 0).
    const Vec3 blast = position - Vec3{0.0f, upwardsModifier, 0.0f};
    // From inside, the blast has no surface to push from: it pushes towards the centre of mass.
    const Vec3 direction = (distance > 0.0f ? nearest - blast : center - blast).normalized();
    AddForceAtPosition(direction * (force * falloff), nearest, mode);
}

Vec3 Rigidbody::worldCenterOfMass() const { return body_ ? body_->worldCenterOfMass() : transform().position(); }

// A body that is merely about to fall asleep still counts as awake.
bool Rigidbody::IsSleeping() const { return body_ && body_->bullet().getActivationState() == ISLAND_SLEEPING; }

void Rigidbody::WakeUp() {
    if (body_) body_->bullet().activate(true);
}

}  // namespace ws

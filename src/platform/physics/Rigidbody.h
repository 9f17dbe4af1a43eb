#pragma once

#include <memory>

#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"
#include "platform/physics/CollisionDetectionMode.h"
#include "platform/physics/ForceMode.h"
#include "platform/scene/Component.h"

namespace ws {

class PhysicsBody;  // the Bullet side of a body, private to the physics library

/// Makes its object move under physics. The colliders on the object and on its children
/// (down to the next rigid body) are its shape. A kinematic body moves only when it is told
/// (its transform, `MovePosition`, `MoveRotation`, tweens of either) and pushes dynamic bodies
/// out of its way; a dynamic one is moved by gravity, forces and contacts, and its transform
/// follows it after every step. Every setting takes effect at once. Units: scene units,
/// seconds, mass in kilograms.
class Rigidbody : public Behaviour<Rigidbody> {
public:
    Rigidbody();
    Rigidbody(const Rigidbody& other);  // a copy takes the settings, not the motion
    ~Rigidbody() override;

    /// Mass in kilograms, > 0 (smaller values are taken as 1e-7).
    float mass() const { return mass_; }
    void mass(float mass);
    /// Linear and angular damping per second, >= 0: 0 keeps the motion, larger values slow it sooner.
    float drag() const { return drag_; }
    void drag(float drag);
    float angularDrag() const { return angularDrag_; }
    void angularDrag(float drag);
    /// Whether gravity pulls it; default true.
    bool useGravity() const { return useGravity_; }
    void useGravity(bool use);
    /// Default false. Turning it on stops the body where it is; turning it off lets it fall from rest
    /// (or with the velocity its last kinematic move gave it).
    bool isKinematic() const { return isKinematic_; }
    void isKinematic(bool kinematic);
    /// Default `Discrete`.
    CollisionDetectionMode collisionDetectionMode() const { return mode_; }
    void collisionDetectionMode(CollisionDetectionMode mode);

    /// World-space velocity in units per second, and angular velocity in radians per second.
    Vec3 velocity() const;
    void velocity(Vec3 velocity);
    Vec3 angularVelocity() const;
    void angularVelocity(Vec3 velocity);

    /// The body's world pose: its object's, as of the last step or move.
    Vec3 position() const;
    Quat rotation() const;
    /// Moves the body to this world pose over the next fixed step, sweeping (not teleporting)
    /// there, so what lies in between is hit and pushed. Tweens drive bodies through these.
    void MovePosition(Vec3 position);
    void MoveRotation(Quat rotation);

    /// Forces at the centre of mass, at a world point (which also turns it), and torques; world space.
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vec3 force, Vec3 position, ForceMode mode = ForceMode::Force);
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    /// A blast at `position`: pushes the body away from it, applied at the body's point nearest
    /// to it (so off-centre blasts also turn it), with `force` × (1 − distance / `radius`), none
    /// beyond `radius` (a radius of 0 means no fall-off). `upwardsModifier` moves the blast's
    /// centre that far down for the direction, lifting what it throws. A blast inside the body
    /// pushes from the blast towards the centre of mass at full force.
    void AddExplosionForce(float force, Vec3 position, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    /// Centre of mass in world space (the centre of its colliders' box).
    Vec3 worldCenterOfMass() const;
    /// Whether the solver has let it rest; any force, move or contact wakes it.
    bool IsSleeping() const;
    void WakeUp();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsBody;
    friend class PhysicsWorld;

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    CollisionDetectionMode mode_ = CollisionDetectionMode::Discrete;
    std::unique_ptr<PhysicsBody> body_;  // while enabled and active
};

}  // namespace ws

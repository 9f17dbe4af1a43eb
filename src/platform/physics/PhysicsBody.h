#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <LinearMath/btTransform.h>

#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

class btCompoundShape;
class btRigidBody;

namespace ws {

class ColliderShape;
class GameObject;
class Rigidbody;

/// The Bullet side of an enabled rigid body: a btRigidBody whose compound shape holds its
/// colliders' shapes, framed at their box's centre (the centre of mass). The compound also
/// checks each child's own box before any contact test, which small pieces gain from. Owned by the
/// `Rigidbody` while it is enabled and active; in the world for all of that time.
///
/// Per step: a kinematic body takes its transform's world pose (or its move target); a dynamic
/// body with a move target is made kinematic for that one step, so it goes exactly where it is
/// driven and pushes what it meets, then gets its mass back and keeps the move's velocity; any
/// other dynamic body is teleported when its transform was set by someone else, and writes its
/// world pose back to its transform after the step.
class PhysicsBody {
public:
    /// Enters the world at its object's pose, with no colliders yet (see ClaimColliders).
    explicit PhysicsBody(Rigidbody& rigidbody);
    ~PhysicsBody();
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;

    Rigidbody& rigidbody() const { return rigidbody_; }
    btRigidBody& bullet() const { return *body_; }
    /// Not kinematic by its settings (a driven step still counts as dynamic).
    bool dynamic() const;
    /// The physics layer of its object when it was enabled.
    int layer() const { return layer_; }

    /// The body in the world nearest to `object`: on it, or the closest above it; null for none.
    static PhysicsBody* Nearest(const GameObject& object);

    /// Takes in the enabled colliders on its object and below whose nearest body it is.
    void ClaimColliders();
    /// Hands every collider to the next body up, or leaves it static; call once it cannot be found.
    void ReleaseColliders();
    void AddCollider(ColliderShape& collider);
    void RemoveCollider(ColliderShape& collider);
    /// A collider's shape or pose changed: the body's shape is built again.
    void CollidersChanged();
    /// A collider's transform moved: rebuilds when its pose relative to the body changed.
    void ColliderMoved(const ColliderShape& collider);
    const std::vector<ColliderShape*>& colliders() const { return colliders_; }
    /// The collider of compound child `index` (-1: the only one); null when out of range.
    ColliderShape* ChildCollider(int index) const;
    /// Where child `index` sits in the body's frame.
    btTransform childTransform(int index) const;
    const std::vector<ColliderShape*>& children() const { return children_; }

    // The settings changed on the component.
    void MassChanged();
    void GravityChanged();
    void KinematicChanged();

    /// Targets for the next step, in world space.
    void MovePosition(Vec3 position) { targetPosition_ = position; }
    void MoveRotation(Quat rotation) { targetRotation_ = rotation; }
    std::optional<Vec3> targetPosition() const { return targetPosition_; }
    std::optional<Quat> targetRotation() const { return targetRotation_; }
    /// An angular acceleration to add over the next step (radians per second squared).
    void AddAngularAcceleration(Vec3 acceleration) { angularAcceleration_ += acceleration; }

    /// The centre of mass in world space, and the object's world pose, as Bullet has them now.
    Vec3 worldCenterOfMass() const;
    Vec3 objectPosition() const;
    Quat objectRotation() const;

    /// Before the solver: poses in, drag, targets.
    void BeforeStep(float step);
    /// After the solver: a driven body gets its mass back.
    void AfterStep();
    /// Writes a moved body's pose to its transform.
    void WriteBack();
    /// Puts the body back to fraction `t` of this step's motion (continuous detection).
    void RewindTo(float t);

    /// The pose before this step, and the linear velocity it moved with, for sweeps and contacts.
    const btTransform& poseBefore() const { return poseBefore_; }
    Vec3 stepVelocity() const { return stepVelocity_; }
    /// How far this step moved its farthest point, roughly: the centre's travel plus the turn at its radius.
    float StepMotion() const;
    /// Its thinnest side: a motion above it may pass through something.
    float thinnest() const { return sweepDistance_; }
    /// How far its colliders reach from its centre of mass, at most.
    float reach() const { return radius_; }
    /// Whether this step moved it far enough, for its size, to be swept.
    bool MovedFar() const { return StepMotion() > sweepDistance_; }
    /// Whether its motion this step came from a move target rather than the solver.
    bool driven() const { return driven_; }

private:
    btTransform Frame(Vec3 position, Quat rotation) const;
    void RebuildCompound();
    void ApplyMass();
    void RecordWrite();

    Rigidbody& rigidbody_;
    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btRigidBody> body_;
    std::vector<ColliderShape*> colliders_;  // every enabled collider it holds
    std::vector<ColliderShape*> children_;   // those with a shape, in compound order
    std::vector<btTransform> childPoses_;    // each child's pose in the object's frame
    Vec3 centerOfMass_;                      // in the object's rotated frame
    float sweepDistance_ = 0.0f;             // a motion above this (its thinnest side) is swept
    float radius_ = 0.0f;                    // around the centre of mass, for the turning part of a motion
    int layer_ = 0;

    std::optional<Vec3> targetPosition_;
    std::optional<Quat> targetRotation_;
    Vec3 angularAcceleration_;
    bool driven_ = false;    // a dynamic body with a target: kinematic for this step
    bool massless_ = false;  // driven, until the solver is done
    bool moved_ = false;     // a target was reached this step: the transform follows
    btTransform poseBefore_;
    Vec3 stepVelocity_;

    // What the body last wrote to its transform, to tell its own writes from anyone else's.
    uint64_t writtenVersion_ = 0;
    Vec3 writtenLocalPosition_;
    Quat writtenLocalRotation_;
};

}  // namespace ws

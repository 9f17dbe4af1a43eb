#pragma once

#include <vector>

#include "platform/math/Vec3.h"
#include "platform/physics/ContactPoint.h"
#include "platform/scene/Ref.h"

namespace ws {

class Collider;
class GameObject;
class Rigidbody;

/// What a contact listener hears about a new contact: always told from the receiver's side,
/// so `collider` is the other one.
struct Collision {
    /// The other collider of the pair.
    Ref<Collider> collider;
    /// The rigid body the other collider belongs to; null for a static collider.
    Ref<Rigidbody> rigidbody;
    /// The receiving collider of the pair.
    Ref<Collider> thisCollider;
    /// At least one point; the first is the deepest.
    std::vector<ContactPoint> contacts;
    /// The other body's velocity relative to the receiver's, in units per second.
    Vec3 relativeVelocity;

    /// The other collider's object.
    GameObject* gameObject() const;
};

}  // namespace ws

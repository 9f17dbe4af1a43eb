#pragma once

namespace ws {

struct Collision;

/// A component that wants to hear of contacts derives from this as well as from its
/// `Behaviour`. The physics step tells every enabled listener on the collider's object and
/// on the object of the rigid body the collider belongs to (once each, if they are the same),
/// for both colliders of the pair. Delivered after the fixed step, never inside the solver,
/// so a listener may create, change or destroy bodies and colliders.
class ContactListener {
public:
    /// Once per pair of colliders that starts touching; a pair that stays in touch is not
    /// told again until it has parted for a whole step.
    virtual void OnCollisionEnter(const Collision& collision) = 0;

protected:
    ~ContactListener() = default;
};

}  // namespace ws

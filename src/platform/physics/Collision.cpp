/*
 * Finds the other collider's object, or null when the reference yields no collider.
 */
#include "platform/physics/Collision.h"

#include "platform/physics/Collider.h"

namespace ws {

GameObject* Collision::gameObject() const {
    const Collider* other = collider.get();
    return other ? &other->gameObject() : nullptr;
}

}  // namespace ws

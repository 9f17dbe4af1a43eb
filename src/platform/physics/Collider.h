#pragma once

#include <memory>

#include "platform/math/Bounds.h"
#include "platform/scene/Component.h"

namespace ws {

class ColliderShape;  // the Bullet side of a shape, private to the physics library
class Rigidbody;

/// The shape of an object for physics: part of the nearest `Rigidbody` on its object or
/// above it, or a static collider when there is none. Only enabled colliders on active
/// objects take part; enabling, disabling and changing the shape take effect at once. It sits
/// on its object's physics layer (`GameObject::layer()`, read when it is enabled).
class Collider : public Component {
public:
    ~Collider() override;

    /// The body this collider belongs to; null for a static collider.
    Rigidbody* attachedRigidbody() const;
    /// The world-space box around the collider as it stands now.
    Bounds bounds() const;
    /// The point of the collider nearest to `position` (world space); `position` itself when inside.
    Vec3 ClosestPoint(Vec3 position) const;

protected:
    Collider();
    Collider(const Collider& other);  // a copy takes the shape's settings, not its place in the world

    void OnEnable() override;
    void OnDisable() override;
    /// The shape changed (a new size or mesh): the world rebuilds it.
    void ShapeChanged();

private:
    friend class ColliderShape;
    friend class PhysicsWorld;

    std::unique_ptr<ColliderShape> shape_;  // while enabled and active
};

}  // namespace ws

/*
 * Ties a collider's settings to its live ColliderShape: enabling creates one, disabling or
 * destruction drops it, and a non-null shape_ means the collider is in the world. Shape changes
 * are passed on only while it exists, since the next OnEnable builds from the settings of that
 * moment. ClosestPoint works without it too, from the transform and the geometry.
 */
#include "platform/physics/Collider.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btConvexShape.h>  // the built shape, freed here

#include "platform/physics/BoxCollider.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/ShapeBuilder.h"
#include "platform/scene/Transform.h"

namespace ws {

Collider::Collider() = default;

Collider::Collider(const Collider& other) : Component(other) {}

Collider::~Collider() { shape_.reset(); }

Rigidbody* Collider::attachedRigidbody() const {
    const PhysicsBody* body = shape_ ? shape_->body() : nullptr;
    return body ? &body->rigidbody() : nullptr;
}

Bounds Collider::bounds() const { return ShapeBuilder::WorldBounds(*this); }

Vec3 Collider::ClosestPoint(Vec3 position) const {
    const Transform& t = transform();
    const Quat rotation = t.rotation();
    const Vec3 scale = t.lossyScale();
    if (const auto* box = dynamic_cast<const BoxCollider*>(this)) {
        const Vec3 center = t.position() + rotation * Vec3::Scale(box->center(), scale);
        const Vec3 half = Vec3::Scale(box->size(), scale) * 0.5f;
        const Vec3 local = Quat::Inverse(rotation) * (position - center);
        Vec3 clamped;
        // Size or scale may be negative, and std::clamp needs its low bound below its high one,
        // hence the absolute values. With half extent -1, a local 3 becomes 1.
        for (int i = 0; i < 3; ++i) clamped[i] = std::clamp(local[i], -std::fabs(half[i]), std::fabs(half[i]));
        // Nothing was clamped, so the point is inside and goes back exactly as given, without
        // rounding from the two rotations.
        return clamped == local ? position : center + rotation * clamped;
    }
    if (shape_ && shape_->shape() && shape_->current())
        return ShapeBuilder::ClosestPoint(*shape_->shape(), shape_->worldPosition(), rotation, position);
    // Not in the world, or changed since the last step: a shape is built for the question.
    const BuiltShape built = ShapeBuilder::Build(*this, scale);
    if (!built.shape) return t.position();
    return ShapeBuilder::ClosestPoint(*built.shape, t.position() + rotation * built.offset, rotation, position);
}

void Collider::OnEnable() { shape_ = std::make_unique<ColliderShape>(*this); }

void Collider::OnDisable() { shape_.reset(); }

void Collider::ShapeChanged() {
    if (shape_) shape_->Rebuild();
}

}  // namespace ws

#pragma once

#include "platform/math/Vec3.h"
#include "platform/physics/Collider.h"

namespace ws {

/// A box in its object's local space (scaled with the object).
class BoxCollider : public Behaviour<BoxCollider, Collider> {
public:
    BoxCollider() = default;
    BoxCollider(Vec3 center, Vec3 size) : center_(center), size_(size) {}

    /// Local centre and full size; default a unit cube at the origin. Negative sizes count as positive.
    Vec3 center() const { return center_; }
    void center(Vec3 center);
    Vec3 size() const { return size_; }
    void size(Vec3 size);

private:
    Vec3 center_{0, 0, 0};
    Vec3 size_{1, 1, 1};
};

}  // namespace ws

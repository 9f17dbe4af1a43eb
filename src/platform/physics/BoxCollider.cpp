/*
 * Stores a new centre or size, then has any live shape rebuilt.
 */
#include "platform/physics/BoxCollider.h"

namespace ws {

void BoxCollider::center(Vec3 center) {
    center_ = center;
    ShapeChanged();
}

void BoxCollider::size(Vec3 size) {
    size_ = size;
    ShapeChanged();
}

}  // namespace ws

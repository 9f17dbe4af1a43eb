/*
 * Stores the given mesh and has any live shape rebuilt from it.
 */
#include "platform/physics/MeshCollider.h"

namespace ws {

void MeshCollider::sharedMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    ShapeChanged();
}

}  // namespace ws

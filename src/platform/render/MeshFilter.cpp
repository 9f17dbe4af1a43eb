/*
 * Tracks whether the filter's mesh is shared or its own, so that mesh() copies a shared one only
 * on the first call.
 */
#include "platform/render/MeshFilter.h"

namespace ws {

void MeshFilter::sharedMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    owned_ = false;
}

const std::shared_ptr<Mesh>& MeshFilter::mesh() {
    if (!owned_) {
        mesh_ = mesh_ ? mesh_->Copy() : Mesh::Create();
        owned_ = true;
    }
    return mesh_;
}

void MeshFilter::mesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    owned_ = mesh_ != nullptr;
}

}  // namespace ws

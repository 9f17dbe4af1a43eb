#pragma once

#include <memory>

#include "platform/physics/Collider.h"
#include "platform/render/Mesh.h"

namespace ws {

/// The convex hull of a mesh's vertices, in its object's local space (scaled with the object).
/// A hull of a mesh with fewer than four vertices, or flat, is a thin box around them.
class MeshCollider : public Behaviour<MeshCollider, Collider> {
public:
    MeshCollider() = default;
    explicit MeshCollider(std::shared_ptr<Mesh> mesh) : mesh_(std::move(mesh)) {}

    /// The mesh the hull is built from; a new mesh (or the same one edited) rebuilds it at once.
    /// Null means no shape: the collider takes no part until it has one.
    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    void sharedMesh(std::shared_ptr<Mesh> mesh);

private:
    std::shared_ptr<Mesh> mesh_;
};

}  // namespace ws

#pragma once

#include <memory>

#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"

namespace ws {

/// Gives its object a mesh for the `MeshRenderer` (and the colliders) next to it.
/// `sharedMesh` is the asset as it is shared, with templates and other objects; `mesh()` is
/// this filter's own copy, made on first access, so editing it never reaches the template.
class MeshFilter : public Behaviour<MeshFilter> {
public:
    MeshFilter() = default;
    explicit MeshFilter(std::shared_ptr<Mesh> sharedMesh) : mesh_(std::move(sharedMesh)) {}
    /// A copy (as `Instantiate` makes) shares the mesh and owns none: its first `mesh()` copies again.
    MeshFilter(const MeshFilter& other) : Behaviour<MeshFilter>(other), mesh_(other.mesh_) {}

    /// What is drawn; reading it never copies. May be null.
    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    void sharedMesh(std::shared_ptr<Mesh> mesh);

    /// This filter's own mesh: copied from the shared one the first time, then the same each time.
    /// With no mesh at all, a new empty one.
    const std::shared_ptr<Mesh>& mesh();
    /// Takes `mesh` as this filter's own: `mesh()` returns it without copying.
    void mesh(std::shared_ptr<Mesh> mesh);

private:
    std::shared_ptr<Mesh> mesh_;
    bool owned_ = false;  // mesh_ was made for, or given to, this filter
};

}  // namespace ws

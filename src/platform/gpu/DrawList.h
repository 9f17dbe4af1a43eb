#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Matrix4.h"
#include "platform/render/Geometry.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace ws {

class Camera;
class MeshRenderer;

/// How a draw meets what is already drawn.
enum class DrawBlend { Opaque, Alpha, Additive };

/// One draw call: a mesh's submesh under its object's matrix, or a run of the frame's streamed
/// geometry indices. Shared pointers keep the data alive for the frame, whatever happens to it.
struct DrawItem {
    std::shared_ptr<Material> material;
    DrawBlend blend = DrawBlend::Opaque;
    std::shared_ptr<Mesh> mesh;  // null for frame geometry
    int submesh = 0;
    Matrix4 objectToWorld = Matrix4::identity();
    bool mirrored = false;  // negative determinant: the winding flips
    uint32_t firstIndex = 0;  // frame geometry: into `DrawList::indices()`
    uint32_t indexCount = 0;
    int sortingOrder = 0;
    float distance = 0;  // from the camera to the centre of the world bounds
    bool depth = false;  // an interface model: tested against, and written to, the interface's depth
};

/// What one frame draws, gathered on the CPU before any GL call, pass by pass and already in
/// drawing order: Backdrop geometry; opaque meshes and world geometry; transparent ones back to
/// front; Overlay geometry, with the models of an interface (meshes under a renderer that
/// `drawsMeshesBelow`) in its order, marked `depth`. Frame geometry is concatenated into one
/// vertex and index stream.
class DrawList {
public:
    /// Walks the enabled renderers. Without a `camera` only Backdrop and Overlay geometry is
    /// gathered; `viewer` is who builders see then (any camera, never drawn from).
    void Gather(const Camera* camera, const Camera& viewer);

    static DrawBlend BlendOf(const Material& material);

    const std::vector<DrawItem>& backdrop() const { return backdrop_; }
    const std::vector<DrawItem>& opaque() const { return opaque_; }
    const std::vector<DrawItem>& transparent() const { return transparent_; }
    const std::vector<DrawItem>& overlay() const { return overlay_; }
    const std::vector<GeometryVertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }

private:
    void GatherMeshes(const Camera& camera);
    /// The submeshes of `renderer` as draw items; `camera` (null in the interface) sorts transparents.
    void AppendMesh(const MeshRenderer& renderer, const Camera* camera, std::vector<DrawItem>* into);
    void GatherGeometry(const Camera* camera, const Camera& viewer);
    /// Appends the geometry to the stream; false (logged once) when its indices are bad.
    bool Stream(const Geometry& geometry, DrawItem& item);
    void Place(DrawItem item);

    std::vector<DrawItem> backdrop_, opaque_, transparent_, overlay_;
    std::vector<GeometryVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<Geometry> built_;
    std::shared_ptr<Material> defaultLit_ = Material::Create("Lit");
    std::shared_ptr<Material> defaultUnlit_ = Material::Create("Unlit");
    bool badIndicesLogged_ = false;
};

}  // namespace ws

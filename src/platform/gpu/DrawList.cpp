/*
 * Turns the enabled renderers into four lists of draw items plus one shared vertex and index
 * stream. Gather empties last frame's results, collects meshes, then lets geometry renderers build
 * theirs, and sorts at the end, so the order of collection settles ties. World items reach the
 * opaque or transparent list through Place, while backdrop and overlay items are pushed directly.
 * Meshes keep their own buffers and carry a matrix; built geometry is copied into the stream and
 * refers to it by index range.
 */
#include "platform/gpu/DrawList.h"

#include <algorithm>

#include "platform/render/Camera.h"
#include "platform/render/GeometryRenderer.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Transform.h"
#include "platform/system/Log.h"

namespace ws {

namespace {

// Perspective sorts by distance from the eye; orthographic by depth along the view.
float ViewDistance(const Camera& camera, Vec3 point) {
    const Vec3 eye = camera.transform().position();
    // The dot product ignores sideways offset: a point 3 to the side and 4 ahead gives 4 here but
    // 5 in perspective. It is negative behind the eye.
    if (camera.orthographic()) return Vec3::Dot(point - eye, camera.transform().forward());
    return Vec3::Distance(point, eye);
}

// Takes the middle of the bounding box, not the average, so densely packed vertices don't pull it:
// x values 0, 0, 0, 10 give 5. `vertices` must not be empty, which GatherGeometry checks first.
Vec3 CentreOf(const std::vector<GeometryVertex>& vertices) {
    Vec3 lo = vertices.front().position, hi = lo;
    for (const auto& v : vertices) {
        lo = Vec3::Min(lo, v.position);
        hi = Vec3::Max(hi, v.position);
    }
    return (lo + hi) * 0.5f;
}

}  // namespace

DrawBlend DrawList::BlendOf(const Material& material) {
    // The shader name is tested first, so an "Additive" material blends additively whatever
    // `transparent()` says.
    if (material.shader() == "Additive") return DrawBlend::Additive;
    return material.transparent() ? DrawBlend::Alpha : DrawBlend::Opaque;
}

void DrawList::Gather(const Camera* camera, const Camera& viewer) {
    // Clearing also releases the materials and meshes that last frame's items kept alive, while
    // the vectors keep their capacity for this frame.
    for (auto* pass : {&backdrop_, &opaque_, &transparent_, &overlay_}) pass->clear();
    vertices_.clear();
    indices_.clear();
    built_.clear();

    if (camera) GatherMeshes(*camera);
    GatherGeometry(camera, viewer);

    // Lower orders draw first, and the stable sort keeps equal ones as gathered: a(1), b(0), c(1)
    // becomes b, a, c.
    const auto byOrder = [](const DrawItem& a, const DrawItem& b) { return a.sortingOrder < b.sortingOrder; };
    std::stable_sort(backdrop_.begin(), backdrop_.end(), byOrder);
    std::stable_sort(overlay_.begin(), overlay_.end(), byOrder);
    // Runs of one material keep the GL state changes few.
    std::stable_sort(opaque_.begin(), opaque_.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.material->renderQueue() != b.material->renderQueue())
            return a.material->renderQueue() < b.material->renderQueue();
        // The address order means nothing in itself; it only brings equal materials together
        // within one render queue.
        return a.material.get() < b.material.get();
    });
    std::stable_sort(transparent_.begin(), transparent_.end(), [](const DrawItem& a, const DrawItem& b) {
        // The sorting order outranks distance: an item of order 0 at distance 2 draws before one
        // of order 1 at distance 9. Only within one order does the farther item come first.
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return a.distance > b.distance;
    });
}

void DrawList::Place(DrawItem item) {
    (item.blend == DrawBlend::Opaque ? opaque_ : transparent_).push_back(std::move(item));
}

namespace {

// A model of an interface is drawn by the interface, in its order, not by the scene.
bool UnderInterface(const MeshRenderer& renderer) {
    const Transform* t = &renderer.transform();
    while (t->parent()) t = t->parent();
    // Only the topmost ancestor counts; a GeometryRenderer halfway up the hierarchy doesn't claim
    // the mesh.
    const auto* root = t->gameObject().GetComponent<GeometryRenderer>();
    return root && root->drawsMeshesBelow();
}

}  // namespace

void DrawList::GatherMeshes(const Camera& camera) {
    // Meshes left out here can still be drawn: GatherGeometry appends those that an overlay
    // renderer hands over as `geometry.mesh`.
    for (MeshRenderer* renderer : MeshRenderer::all())
        if (renderer->isActiveAndEnabled() && !UnderInterface(*renderer)) AppendMesh(*renderer, &camera, nullptr);
}

// Works in two ways. With `into` null, items go to the scene passes by blend; otherwise every
// submesh goes to `into` in submesh order, whatever its blend, and gets no distance.
void DrawList::AppendMesh(const MeshRenderer& renderer, const Camera* camera, std::vector<DrawItem>* into) {
    const MeshFilter* filter = renderer.GetComponent<MeshFilter>();
    const std::shared_ptr<Mesh> mesh = filter ? filter->sharedMesh() : nullptr;
    if (!mesh || mesh->vertexCount() == 0) return;
    const Matrix4& toWorld = renderer.transform().localToWorldMatrix();
    // Mirroring one axis, as scale (-1, 1, 1) does, gives a negative determinant; mirroring two
    // gives a positive one and leaves the winding alone.
    const bool mirrored = toWorld.determinant() < 0.0f;
    bool distanceKnown = false;
    float distance = 0;
    for (int s = 0; s < mesh->subMeshCount(); ++s) {
        if (mesh->GetTriangles(s).size() < 3) continue;
        DrawItem item;
        item.material = renderer.GetMaterialForSubmesh(s);
        // From here on the material is never null, which BlendOf and the opaque sort rely on.
        if (!item.material) item.material = defaultLit_;
        item.blend = BlendOf(*item.material);
        item.mesh = mesh;
        item.submesh = s;
        item.objectToWorld = toWorld;
        item.mirrored = mirrored;
        item.sortingOrder = renderer.sortingOrder();
        if (into) {
            item.depth = true;
            into->push_back(std::move(item));
            continue;
        }
        if (item.blend != DrawBlend::Opaque && camera) {
            // The distance is worked out at the first blended submesh and shared by the rest, so
            // fully opaque meshes never ask for their bounds.
            if (!distanceKnown) distance = ViewDistance(*camera, renderer.bounds().center);
            distanceKnown = true;
            item.distance = distance;
        }
        Place(std::move(item));
    }
}

void DrawList::GatherGeometry(const Camera* camera, const Camera& viewer) {
    // Builders run game code, which may enable or disable renderers: walk a copy.
    const std::vector<GeometryRenderer*> renderers = GeometryRenderer::all();
    for (GeometryRenderer* renderer : renderers) {
        // Checked at each renderer's turn, so one that an earlier builder disabled is skipped.
        if (!renderer->isActiveAndEnabled()) continue;
        const GeometryRenderer::Space space = renderer->space();
        if (space == GeometryRenderer::Space::World && !camera) continue;
        // Marks where this renderer's entries start in the shared `built_`, so the loop below and
        // RecycleGeometry leave earlier renderers' entries alone.
        const size_t first = built_.size();
        renderer->BuildGeometry(camera ? *camera : viewer, built_);
        for (size_t g = first; g < built_.size(); ++g) {
            Geometry& geometry = built_[g];
            if (geometry.mesh) {
                if (space == GeometryRenderer::Space::Overlay && renderer->drawsMeshesBelow()) {
                    // AppendMesh may add several items or none, so the old size tells which ones
                    // need their order replaced.
                    const size_t from = overlay_.size();
                    AppendMesh(*geometry.mesh, nullptr, &overlay_);
                    // The interface's order is the renderer's, whatever the model's own.
                    for (size_t i = from; i < overlay_.size(); ++i) overlay_[i].sortingOrder = renderer->sortingOrder();
                }
                continue;
            }
            if (geometry.empty() || geometry.vertices.empty()) continue;
            DrawItem item;
            item.material = geometry.material ? geometry.material : defaultUnlit_;
            item.blend = BlendOf(*item.material);
            item.sortingOrder = renderer->sortingOrder();
            // The material must be set before this call, since Stream names it when it logs bad
            // indices.
            if (!Stream(geometry, item)) continue;
            if (space == GeometryRenderer::Space::Backdrop) {
                backdrop_.push_back(std::move(item));
            } else if (space == GeometryRenderer::Space::Overlay) {
                overlay_.push_back(std::move(item));
            } else {
                // `camera` can't be null here, because World renderers were skipped above when
                // there is none.
                if (item.blend != DrawBlend::Opaque) item.distance = ViewDistance(*camera, CentreOf(geometry.vertices));
                Place(std::move(item));
            }
        }
        // Streamed: the renderer may take its buffers back for the next frame.
        renderer->RecycleGeometry(built_, first);
    }
}

bool DrawList::Stream(const Geometry& geometry, DrawItem& item) {
    const auto base = static_cast<uint32_t>(vertices_.size());
    // Drops a trailing partial triangle: 7 indices become 6.
    const size_t count = geometry.indices.size() - geometry.indices.size() % 3;
    // All used indices are checked before anything is appended, so a rejected geometry leaves both
    // streams unchanged.
    for (size_t i = 0; i < count; ++i)
        if (geometry.indices[i] >= geometry.vertices.size()) {
            if (!badIndicesLogged_)
                Log::Error("GpuRenderer: frame geometry with an index past its vertices is skipped (material \"" +
                           item.material->name() + "\", shader \"" + item.material->shader() + "\")");
            badIndicesLogged_ = true;
            return false;
        }
    item.firstIndex = static_cast<uint32_t>(indices_.size());
    item.indexCount = static_cast<uint32_t>(count);
    vertices_.insert(vertices_.end(), geometry.vertices.begin(), geometry.vertices.end());
    // Indices are shifted from the geometry's own numbering to the stream's: with 100 vertices
    // already there, index 2 becomes 102. `base` therefore has to be read before the vertices are
    // inserted.
    for (size_t i = 0; i < count; ++i) indices_.push_back(base + geometry.indices[i]);
    return true;
}

}  // namespace ws

#include "platform/slicing/MeshSlicer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/slicing/CapTriangulator.h"
#include "platform/slicing/MeshHalf.h"
#include "platform/slicing/MeshSection.h"
#include "platform/slicing/TriangleSplitter.h"

namespace ws {

namespace {

// How near the plane a vertex counts as on it: this share of the mesh's size (its distance
// from the origin included, since float precision falls off with it).
constexpr float kNearPlane = 1e-5f;
// Section points closer than this share of that are one: enough for the rounding between the
// twin vertices of a seam, too little to merge the ends of a real (if tiny) cut edge, which
// would open a crack beside it.
constexpr float kWeldShare = 0.1f;
// A loop left open by a gap narrower than this many times that is closed across it.
constexpr float kGapShare = 10.0f;

float EpsilonFor(const Mesh& mesh) {
    const Bounds& box = mesh.bounds();
    const float epsilon = (box.size.magnitude() + box.center.magnitude()) * kNearPlane;
    return std::isfinite(epsilon) && epsilon > 0.0f ? epsilon : kNearPlane;
}

// The caps over the section: the same triangles in both halves, facing out of each; planar uv
// from one square over the section's extent (so the two caps' textures meet), flat normals and,
// where the mesh has colours, white, leaving the cap's look to its material.
void AddCaps(const MeshSection& section, Vec3 normal, int submesh, MeshHalf& upper, MeshHalf& lower) {
    CapTriangulator triangulator;
    std::vector<int> triangles;
    std::vector<const std::vector<int>*> holes;
    for (const MeshSection::Outline& outline : section.outlines()) {
        holes.clear();
        for (const int h : outline.holes) holes.push_back(&section.loops()[static_cast<size_t>(h)]);
        triangulator.Triangulate(section.flat(), section.loops()[static_cast<size_t>(outline.outer)], holes, triangles);
    }
    if (triangles.empty()) return;

    const std::vector<Vec2>& flat = section.flat();
    Vec2 lo = flat[static_cast<size_t>(triangles[0])], hi = lo;
    for (const int p : triangles) {
        lo = Vec2::Min(lo, flat[static_cast<size_t>(p)]);
        hi = Vec2::Max(hi, flat[static_cast<size_t>(p)]);
    }
    const float extent = std::max(hi.x - lo.x, hi.y - lo.y);
    const Vec2 centre = (lo + hi) * 0.5f;

    std::vector<int> upperIndex(flat.size(), -1), lowerIndex(flat.size(), -1);
    const auto capVertex = [&](MeshHalf& half, std::vector<int>& index, int p, Vec3 facing) {
        int& i = index[static_cast<size_t>(p)];
        if (i < 0) {
            MeshHalf::Point point;
            point.position = section.points()[static_cast<size_t>(p)];
            point.normal = facing;
            point.uv = extent > 0.0f ? Vec2{0.5f, 0.5f} + (flat[static_cast<size_t>(p)] - centre) / extent
                                     : Vec2{0.5f, 0.5f};
            i = half.Add(point);
        }
        return i;
    };
    // Counter-clockwise in the section's basis faces along the normal: out of the lower half.
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const int a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
        const int la = capVertex(lower, lowerIndex, a, normal), lb = capVertex(lower, lowerIndex, b, normal),
                  lc = capVertex(lower, lowerIndex, c, normal);
        lower.Triangle(submesh, la, lb, lc);
        const int ua = capVertex(upper, upperIndex, a, -normal), uc = capVertex(upper, upperIndex, c, -normal),
                  ub = capVertex(upper, upperIndex, b, -normal);
        upper.Triangle(submesh, ua, uc, ub);
    }
}

}  // namespace

std::optional<SlicedHull> MeshSlicer::Slice(const Mesh& mesh, const Plane& plane, int capSubmesh) {
    const float length = plane.normal.magnitude();
    if (mesh.vertexCount() == 0 || !(length > 0.0f) || !std::isfinite(length) || !std::isfinite(plane.distance))
        return std::nullopt;
    Plane unit;
    unit.normal = plane.normal / length;
    unit.distance = plane.distance / length;

    const float epsilon = EpsilonFor(mesh);
    TriangleSplitter splitter(mesh, unit, epsilon, epsilon * kWeldShare);
    if (!splitter.cuts()) return std::nullopt;

    const int count = mesh.subMeshCount();
    const int cap = capSubmesh >= 0 && capSubmesh < count ? capSubmesh : count;
    const int submeshes = cap == count ? count + 1 : count;
    // The section has about one point per crossing triangle; its cap about as many triangles.
    const int crossing = splitter.crossingTriangles();
    MeshHalf upper(mesh, submeshes), lower(mesh, submeshes);
    for (const bool isUpper : {true, false}) {
        std::vector<int> indices = splitter.IndicesPerSubmesh(isUpper);
        indices.resize(static_cast<size_t>(submeshes), 0);
        indices[static_cast<size_t>(cap)] += 3 * (crossing + 8);
        (isUpper ? upper : lower).Reserve(splitter.VerticesAtMost(isUpper) + crossing + 8, indices);
    }
    MeshSection section(unit, epsilon * kWeldShare, epsilon * kGapShare);
    section.Reserve(crossing + 8);
    splitter.Split(upper, lower, section);
    if (upper.triangleCount() == 0 || lower.triangleCount() == 0) return std::nullopt;

    section.Build();
    // The walls' vertices along the cut take the cap's positions, so that the two meet exactly
    // and a later cut finds twins that are equal.
    const std::vector<TriangleSplitter::End>& ends = splitter.sectionEnds();
    for (size_t i = 0; i < ends.size(); ++i) {
        const Vec3 p = section.points()[static_cast<size_t>(section.endPoints()[i])];
        upper.Move(ends[i].upper, p);
        const int l = ends[i].lower >= 0 ? ends[i].lower : lower.IndexOf(ends[i].source);
        if (l >= 0) lower.Move(l, p);
    }
    AddCaps(section, unit.normal, cap, upper, lower);
    return SlicedHull{upper.Finish(mesh.name()), lower.Finish(mesh.name())};
}

std::optional<SlicedHull> MeshSlicer::Slice(const GameObject& object, Vec3 point, Vec3 normal,
                                            const std::shared_ptr<Material>& capMaterial) {
    const MeshFilter* filter = object.GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh()) return std::nullopt;
    const Mesh& mesh = *filter->sharedMesh();

    // Points go through the inverse; normals through its inverse transpose, the plain transpose
    // of localToWorld, which keeps them perpendicular under non-uniform scale.
    const Matrix4& toWorld = object.transform().localToWorldMatrix();
    if (toWorld.determinant() == 0.0f) return std::nullopt;
    const Vec3 localPoint = toWorld.inverse().MultiplyPoint3x4(point);
    const Vec3 localNormal = toWorld.transpose().MultiplyVector(normal);
    const float length = localNormal.magnitude();
    if (!(length > 0.0f) || !std::isfinite(length)) return std::nullopt;
    Plane plane;
    plane.normal = localNormal / length;
    plane.distance = -Vec3::Dot(plane.normal, localPoint);

    int cap = mesh.subMeshCount();
    if (const MeshRenderer* renderer = object.GetComponent<MeshRenderer>(); renderer && capMaterial)
        for (int s = 0; s < mesh.subMeshCount(); ++s)
            if (renderer->GetMaterialForSubmesh(s) == capMaterial) {
                cap = s;
                break;
            }
    return Slice(mesh, plane, cap);
}

}  // namespace ws

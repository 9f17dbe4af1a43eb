#include "platform/physics/ShapeBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btConvexPolyhedron.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <LinearMath/btConvexHullComputer.h>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/MeshCollider.h"
#include "platform/scene/Transform.h"

namespace ws {

namespace {

// Below this a box side counts as zero and is given a sliver of thickness.
constexpr float kSmallestHalfExtent = 1e-4f;

Vec3 Abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

std::unique_ptr<btConvexShape> MakeBox(Vec3 halfExtents) {
    const Vec3 half = Vec3::Max(Abs(halfExtents), Vec3{kSmallestHalfExtent, kSmallestHalfExtent, kSmallestHalfExtent});
    auto box = std::make_unique<btBoxShape>(ToBullet(half));
    // The box keeps its outer size whatever the margin; a margin above a quarter of its thinnest side would fold it.
    box->setMargin(std::min(ShapeBuilder::kMargin, 0.25f * std::min({half.x, half.y, half.z})));
    // Faces for contact clipping against hulls (boxes among themselves have their own test).
    box->initializePolyhedralFeatures();
    return box;
}

// Whether the points lie in one plane (or on one line, or at one point), to a tolerance that
// follows their spread.
bool Flat(const std::vector<Vec3>& points, float spread) {
    const float tolerance = std::max(1e-6f, 1e-4f * spread);
    const Vec3 a = points.front();
    Vec3 b = a;
    for (Vec3 p : points)
        if ((p - a).sqrMagnitude() > (b - a).sqrMagnitude()) b = p;
    const Vec3 line = (b - a).normalized();
    if (line == Vec3::zero()) return true;
    Vec3 c = a;
    float farthest = 0.0f;
    for (Vec3 p : points) {
        const Vec3 off = (p - a) - line * Vec3::Dot(p - a, line);
        if (off.sqrMagnitude() > farthest) {
            farthest = off.sqrMagnitude();
            c = p;
        }
    }
    const Vec3 normal = Vec3::Cross(b - a, c - a).normalized();
    if (normal == Vec3::zero() || std::sqrt(farthest) < tolerance) return true;
    for (Vec3 p : points)
        if (std::fabs(Vec3::Dot(p - a, normal)) > tolerance) return false;
    return true;
}

// The faces Bullet clips contacts from, taken from the hull as computed. Bullet's own
// initializePolyhedralFeatures computes the hull again and fits a box inside it by trial, which
// costs a few hundred microseconds a piece; only the separating-axis test it is not used for needs that box.
btConvexPolyhedron Faces(const btConvexHullComputer& hull) {
    btConvexPolyhedron faces;
    const int count = hull.vertices.size();
    btVector3 center(0, 0, 0);
    faces.m_vertices.resize(count);
    for (int i = 0; i < count; ++i) {
        faces.m_vertices[i] = hull.vertices[i];
        center += hull.vertices[i];
    }
    center /= static_cast<btScalar>(count);
    btScalar radius = BT_LARGE_FLOAT;
    // Each face is made in its place: one pushed on would be copied, and the array's growth would
    // copy every face before it, each with its own list of corners.
    faces.m_faces.reserve(hull.faces.size());
    for (int f = 0; f < hull.faces.size(); ++f) {
        btFace& face = faces.m_faces.expand();
        const btConvexHullComputer::Edge* edge = &hull.edges[hull.faces[f]];
        const int start = edge->getSourceVertex();
        face.m_indices.push_back(start);
        for (int next = edge->getTargetVertex(); next != start && face.m_indices.size() <= count; next = edge->getTargetVertex()) {
            face.m_indices.push_back(next);
            edge = edge->getNextEdgeOfFace();
        }
        if (face.m_indices.size() < 3) {
            faces.m_faces.pop_back();
            continue;
        }
        // Wound as the hull computer gives it: the first two edges turn about the outward normal.
        const btVector3& a = hull.vertices[face.m_indices[0]];
        const btVector3& b = hull.vertices[face.m_indices[1]];
        const btVector3& c = hull.vertices[face.m_indices[2]];
        const btVector3 normal = (b - a).normalized().cross((c - b).normalized()).normalized();
        btScalar offset = BT_LARGE_FLOAT;
        for (int k = 0; k < face.m_indices.size(); ++k) offset = std::min(offset, hull.vertices[face.m_indices[k]].dot(normal));
        face.m_plane[0] = normal.x();
        face.m_plane[1] = normal.y();
        face.m_plane[2] = normal.z();
        face.m_plane[3] = -offset;
        radius = std::min(radius, std::fabs(center.dot(normal) - offset));
    }
    faces.m_localCenter = center;
    faces.m_radius = radius;
    const btScalar inner = radius / std::sqrt(3.0f);
    faces.m_extents.setValue(inner, inner, inner);
    return faces;
}

BuiltShape MakeHull(const std::vector<Vec3>& vertices, Vec3 scale) {
    std::vector<Vec3> points;
    points.reserve(vertices.size());
    Bounds box(Vec3::Scale(vertices.front(), scale), Vec3::zero());
    for (Vec3 v : vertices) {
        points.push_back(Vec3::Scale(v, scale));
        box.Encapsulate(points.back());
    }
    const auto thinBox = [&box] {
        const Vec3 thickness{ShapeBuilder::kThinBox, ShapeBuilder::kThinBox, ShapeBuilder::kThinBox};
        return BuiltShape{MakeBox(Vec3::Max(box.size, thickness) * 0.5f), box.center};
    };
    if (points.size() < 4 || Flat(points, box.size.magnitude())) return thinBox();

    // Built round its box's centre, where its body's centre of mass is when it is the only collider.
    for (Vec3& p : points) p -= box.center;
    // A mesh repeats each corner for every face that meets there; the hull needs it once.
    std::sort(points.begin(), points.end(), [](Vec3 a, Vec3 b) { return a.x != b.x ? a.x < b.x : a.y != b.y ? a.y < b.y : a.z < b.z; });
    points.erase(std::unique(points.begin(), points.end()), points.end());
    btConvexHullComputer hull;
    hull.compute(&points.front().x, static_cast<int>(sizeof(Vec3)), static_cast<int>(points.size()), 0.0f, 0.0f);
    if (hull.vertices.size() < 4) return thinBox();
    if (hull.vertices.size() > ShapeBuilder::kMostHullPoints) {
        // A finely rounded piece: its hull from the corners that stand out most, which contacts
        // test far faster and which differs from the full hull by no more than the rounding.
        std::vector<Vec3> extremes;
        for (int x = -1; x <= 1; ++x)
            for (int y = -1; y <= 1; ++y)
                for (int z = -1; z <= 1; ++z) {
                    if (x == 0 && y == 0 && z == 0) continue;
                    const btVector3 direction(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
                    int best = 0;
                    for (int i = 1; i < hull.vertices.size(); ++i)
                        if (hull.vertices[i].dot(direction) > hull.vertices[best].dot(direction)) best = i;
                    const btVector3& v = hull.vertices[best];
                    extremes.push_back(Vec3{v.x(), v.y(), v.z()});
                }
        std::sort(extremes.begin(), extremes.end(), [](Vec3 a, Vec3 b) { return a.x != b.x ? a.x < b.x : a.y != b.y ? a.y < b.y : a.z < b.z; });
        extremes.erase(std::unique(extremes.begin(), extremes.end()), extremes.end());
        btConvexHullComputer reduced;
        reduced.compute(&extremes.front().x, static_cast<int>(sizeof(Vec3)), static_cast<int>(extremes.size()), 0.0f, 0.0f);
        if (reduced.vertices.size() >= 4) hull = reduced;
    }
    auto shape = std::make_unique<btConvexHullShape>(&hull.vertices[0].x(), hull.vertices.size(),
                                                     static_cast<int>(sizeof(btVector3)));
    shape->setMargin(ShapeBuilder::kMargin);
    shape->recalcLocalAabb();
    // Contacts are then clipped from the hull's own faces, where the mesh has them: the margin
    // does not inflate it, and a resting piece gets a whole face of contact points.
    btConvexPolyhedron faces = Faces(hull);
    shape->setPolyhedralFeatures(faces);
    return BuiltShape{std::move(shape), box.center};
}

}  // namespace

BuiltShape ShapeBuilder::Build(const Collider& collider, Vec3 scale) {
    if (const auto* box = dynamic_cast<const BoxCollider*>(&collider))
        return BuiltShape{MakeBox(Vec3::Scale(box->size(), scale) * 0.5f), Vec3::Scale(box->center(), scale)};
    if (const auto* meshCollider = dynamic_cast<const MeshCollider*>(&collider)) {
        const Mesh* mesh = meshCollider->sharedMesh().get();
        if (mesh && mesh->vertexCount() > 0) {
            // The last few hulls built: a piece's copy is made holding the piece's mesh. A vertex
            // version is never given to two meshes, so it names the vertices exactly.
            struct Recent {
                uint64_t vertices = 0;
                Vec3 scale;
                std::weak_ptr<btConvexShape> shape;
                Vec3 offset;
            };
            static std::array<Recent, 8> recent;
            static size_t next = 0;
            const uint64_t version = mesh->verticesVersion();
            for (const Recent& r : recent)
                if (r.vertices == version && r.scale == scale)
                    if (std::shared_ptr<btConvexShape> shared = r.shape.lock()) return BuiltShape{std::move(shared), r.offset};
            BuiltShape built = MakeHull(mesh->vertices(), scale);
            recent[next] = Recent{version, scale, built.shape, built.offset};
            next = (next + 1) % recent.size();
            return built;
        }
    }
    return BuiltShape{};
}

Bounds ShapeBuilder::WorldBounds(const Collider& collider) {
    const Transform& t = collider.transform();
    const Vec3 position = t.position();
    const Quat rotation = t.rotation();
    const Vec3 scale = t.lossyScale();
    if (const auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
        const Vec3 half = Abs(Vec3::Scale(box->size(), scale)) * 0.5f;
        // Each world axis gathers the box's half sides along it.
        const Vec3 axes[3] = {rotation * Vec3::right(), rotation * Vec3::up(), rotation * Vec3::forward()};
        Vec3 extent;
        for (int i = 0; i < 3; ++i) extent[i] = std::fabs(axes[0][i]) * half.x + std::fabs(axes[1][i]) * half.y + std::fabs(axes[2][i]) * half.z;
        return Bounds(position + rotation * Vec3::Scale(box->center(), scale), extent * 2.0f);
    }
    if (const auto* meshCollider = dynamic_cast<const MeshCollider*>(&collider)) {
        const Mesh* mesh = meshCollider->sharedMesh().get();
        if (mesh && mesh->vertexCount() > 0) {
            const auto& vertices = mesh->vertices();
            Bounds bounds(position + rotation * Vec3::Scale(vertices.front(), scale), Vec3::zero());
            for (Vec3 v : vertices) bounds.Encapsulate(position + rotation * Vec3::Scale(v, scale));
            return bounds;
        }
    }
    return Bounds(position, Vec3::zero());
}

Vec3 ShapeBuilder::ClosestPoint(const btConvexShape& shape, Vec3 position, Quat rotation, Vec3 point) {
    btSphereShape dot(0.0f);
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver depth;
    btGjkPairDetector gjk(&dot, &shape, &simplex, &depth);
    // A hull's surface is its faces; a box's margin lies inside its faces.
    gjk.setIgnoreMargin(shape.getShapeType() == CONVEX_HULL_SHAPE_PROXYTYPE);
    btGjkPairDetector::ClosestPointInput input;
    input.m_transformA = ToBullet(point, Quat::identity());
    input.m_transformB = ToBullet(position, rotation);
    btPointCollector result;
    gjk.getClosestPoints(input, result, nullptr);
    if (!result.m_hasResult || result.m_distance <= 0.0f) return point;
    return FromBullet(result.m_pointInWorld);
}

}  // namespace ws

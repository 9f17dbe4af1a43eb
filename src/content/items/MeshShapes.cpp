/*
 * Builds closed-form solids as triangle meshes from 2D point lists. A profile of (radius, y)
 * points is turned around the y axis by Lathe, and an outline is given depth along z by Extrude.
 * Lathe first has ProfileRings work out normals and v, while Extrude has its caps cut into
 * triangles by Triangulate; both decide with kCreaseCos where shading breaks. Ring is a Lathe of a
 * circular profile, stood up by Transformed. Transformed and Merge make new meshes and leave their
 * inputs as they were. No state is kept between calls, so the order of calls is free.
 */
#include "content/items/MeshShapes.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/render/MeshBuilder.h"

namespace ws {

namespace {

// Compared with the dot product of two unit normals, so a larger dot means a gentler turn: a 30°
// turn gives 0.87 and is smoothed, a 45° turn gives 0.71 and is split.
constexpr float kCreaseCos = 0.766f;  // cos 40°: a sharper turn keeps its edge

// The outward normal of a profile segment walked with the solid on its left.
Vec2 SegmentNormal(Vec2 from, Vec2 to) {
    const Vec2 t = to - from;
    const float length = t.magnitude();
    // Turns the direction a quarter clockwise: walking up, (0, 1), gives (1, 0), away from the
    // axis. A repeated point has no direction and gets a zero normal.
    return length > 0 ? Vec2{t.y / length, -t.x / length} : Vec2{0, 0};
}

struct ProfileRing {
    Vec2 at;      // (radius, y)
    Vec2 normal;  // in the (radius, y) plane
    float v;
};

// The profile's rings with their normals; a crease gives two rings in one place.
std::vector<ProfileRing> ProfileRings(const std::vector<Vec2>& profile) {
    // For the cylinder profile (0,-1), (1,-1), (1,1), (0,1) the length is 4, so v is 0, 0.25,
    // 0.75, 1. Both rims turn by 90° and are doubled, which makes six rings.
    std::vector<ProfileRing> rings;
    const size_t n = profile.size();
    float total = 0;
    for (size_t i = 1; i < n; ++i) total += (profile[i] - profile[i - 1]).magnitude();
    float run = 0;
    for (size_t i = 0; i < n; ++i) {
        if (i > 0) run += (profile[i] - profile[i - 1]).magnitude();
        const float v = total > 0 ? run / total : 0;
        const Vec2 before = i > 0 ? SegmentNormal(profile[i - 1], profile[i]) : Vec2{};
        const Vec2 after = i + 1 < n ? SegmentNormal(profile[i], profile[i + 1]) : Vec2{};
        // The first and last points have a segment on one side only, so they take that segment's
        // normal unblended, also when the profile closes on itself.
        if (i == 0 || i + 1 == n) {
            rings.push_back(ProfileRing{profile[i], i == 0 ? after : before, v});
        } else if (Vec2::Dot(before, after) < kCreaseCos) {
            rings.push_back(ProfileRing{profile[i], before, v});
            rings.push_back(ProfileRing{profile[i], after, v});
        } else {
            rings.push_back(ProfileRing{profile[i], (before + after).normalized(), v});
        }
    }
    return rings;
}

Vec3 Around(Vec2 at, float angle) { return {at.x * std::cos(angle), at.y, at.x * std::sin(angle)}; }
Vec3 NormalAround(Vec2 normal, float angle) { return {normal.x * std::cos(angle), normal.y, normal.x * std::sin(angle)}; }


bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    // Twice the signed area of o, u, w: positive when w lies left of the line from o to u.
    const auto side = [](Vec2 o, Vec2 u, Vec2 w) { return (u.x - o.x) * (w.y - o.y) - (u.y - o.y) * (w.x - o.x); };
    const float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
    // Needs a, b, c counter-clockwise. Points on an edge count as inside, so a corner that merely
    // touches a candidate ear also blocks it.
    return d1 >= 0 && d2 >= 0 && d3 >= 0;
}

// Ear clipping of a counter-clockwise simple polygon; triangles as index triples.
std::vector<int> Triangulate(const std::vector<Vec2>& polygon) {
    // Holds indices into `polygon`, not points, so the triangles still refer to the caller's
    // numbering after corners have been removed.
    std::vector<int> left(polygon.size());
    for (size_t i = 0; i < left.size(); ++i) left[i] = static_cast<int>(i);
    std::vector<int> triangles;
    size_t guard = 0;
    while (left.size() > 3 && guard++ < polygon.size() * polygon.size()) {
        bool clipped = false;
        for (size_t i = 0; i < left.size(); ++i) {
            const int ia = left[(i + left.size() - 1) % left.size()], ib = left[i], ic = left[(i + 1) % left.size()];
            const Vec2 a = polygon[static_cast<size_t>(ia)], b = polygon[static_cast<size_t>(ib)],
                       c = polygon[static_cast<size_t>(ic)];
            // Also skips corners on a straight line, which would give a triangle without area.
            if ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) <= 0) continue;  // reflex
            bool empty = true;
            for (const int other : left)
                if (other != ia && other != ib && other != ic && InTriangle(polygon[static_cast<size_t>(other)], a, b, c)) {
                    empty = false;
                    break;
                }
            if (!empty) continue;
            triangles.insert(triangles.end(), {ia, ib, ic});
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            // The erase shifts the indices and gives two corners new neighbours, so the search
            // starts again from the front.
            break;
        }
        if (!clipped) break;  // not simple: what is left is fanned
    }
    // Normally three corners are left and the fan is the last triangle, n - 2 in all: five corners
    // give two clips and this one. With fewer than three corners nothing is added.
    for (size_t i = 1; i + 1 < left.size(); ++i) triangles.insert(triangles.end(), {left[0], left[i], left[i + 1]});
    return triangles;
}

}  // namespace

std::shared_ptr<Mesh> MeshShapes::Lathe(const std::vector<Vec2>& profile, int sides, bool faceted, std::string name) {
    MeshBuilder builder;
    sides = std::max(sides, 3);
    const std::vector<ProfileRing> rings = ProfileRings(profile);
    const float turn = 2.0f * Mathf::kPi / static_cast<float>(sides);
    if (!faceted) {
        // One column more than there are sides: the last lies where the first does but has u = 1.
        // Sharing the first column would run the texture backwards across the last side.
        std::vector<std::vector<int>> index(rings.size(), std::vector<int>(static_cast<size_t>(sides + 1)));
        for (size_t k = 0; k < rings.size(); ++k)
            for (int j = 0; j <= sides; ++j) {
                const float angle = turn * static_cast<float>(j);
                index[k][static_cast<size_t>(j)] =
                    builder.Add(Around(rings[k].at, angle), NormalAround(rings[k].normal, angle),
                                {static_cast<float>(j) / static_cast<float>(sides), rings[k].v});
            }
        for (size_t k = 0; k + 1 < rings.size(); ++k) {
            // Both rings of a crease copy the same profile point, so the exact comparison with 0
            // finds them.
            if ((rings[k].at - rings[k + 1].at).sqrMagnitude() == 0) continue;  // the two sides of a crease
            for (int j = 0; j < sides; ++j) {
                const auto a = static_cast<size_t>(j), b = static_cast<size_t>(j + 1);
                builder.Quad(index[k][a], index[k][b], index[k + 1][b], index[k + 1][a]);
            }
        }
        return builder.Finish(std::move(name));
    }
    // Flat facets: each facet has its own vertices, with the facet's middle direction.
    for (int j = 0; j < sides; ++j) {
        // With 6 sides, facet 0 spans 0° to 60° and both of its edges take the normal direction at
        // 30°, so the light does not vary around the facet.
        const float a0 = turn * static_cast<float>(j), a1 = turn * static_cast<float>(j + 1), mid = 0.5f * (a0 + a1);
        const float u0 = static_cast<float>(j) / static_cast<float>(sides), u1 = static_cast<float>(j + 1) / static_cast<float>(sides);
        for (size_t k = 0; k + 1 < rings.size(); ++k) {
            if ((rings[k].at - rings[k + 1].at).sqrMagnitude() == 0) continue;
            const Vec3 n0 = NormalAround(rings[k].normal, mid), n1 = NormalAround(rings[k + 1].normal, mid);
            // On the axis the facet narrows to a point: a triangle, with no vertex left unused.
            const bool pointStart = rings[k].at.x == 0, pointEnd = rings[k + 1].at.x == 0;
            const int p = builder.Add(Around(rings[k].at, a0), n0, {pointStart ? 0.5f * (u0 + u1) : u0, rings[k].v});
            const int q = pointStart ? p : builder.Add(Around(rings[k].at, a1), n0, {u1, rings[k].v});
            const int r = builder.Add(Around(rings[k + 1].at, a1), n1, {pointEnd ? 0.5f * (u0 + u1) : u1, rings[k + 1].v});
            const int s = pointEnd ? r : builder.Add(Around(rings[k + 1].at, a0), n1, {u0, rings[k + 1].v});
            if (pointStart) builder.Triangle(p, r, s);
            else if (pointEnd) builder.Triangle(p, q, r);
            else builder.Quad(p, q, r, s);
        }
    }
    return builder.Finish(std::move(name), true);
}

std::shared_ptr<Mesh> MeshShapes::Extrude(const std::vector<Vec2>& source, float halfDepth, float bevel, std::string name) {
    std::vector<Vec2> outline = source;
    // The edge normals and the ear clipping below both rely on counter-clockwise order; a
    // clockwise outline would turn the normals inwards and leave no convex corner to clip.
    if (SignedArea(outline) < 0) std::reverse(outline.begin(), outline.end());
    const size_t n = outline.size();
    MeshBuilder builder;
    if (n < 3) return builder.Finish(std::move(name));
    // Keeps at least a tenth of the half depth as straight wall: a half depth of 1 with a bevel of
    // 2 gives 0.9, so `wall` is 0.1. The half depth has to be above 0, as it also divides v below.
    bevel = std::clamp(bevel, 0.0f, halfDepth * 0.9f);

    Vec2 low = outline[0], high = outline[0];
    for (const Vec2& p : outline) {
        low = Vec2::Min(low, p);
        high = Vec2::Max(high, p);
    }
    // The lower bound avoids dividing by zero in `planar` when the outline has no width or height.
    const Vec2 extent = Vec2::Max(high - low, Vec2{1e-6f, 1e-6f});
    const auto planar = [&](Vec2 p) { return Vec2{(p.x - low.x) / extent.x, (p.y - low.y) / extent.y}; };

    // Outward normals of the edges (counter-clockwise: the inside is on the left) and at the corners.
    std::vector<Vec2> edgeNormal(n), cornerNormal(n), inset(n);
    for (size_t i = 0; i < n; ++i) {
        const Vec2 t = (outline[(i + 1) % n] - outline[i]).normalized();
        edgeNormal[i] = Vec2{t.y, -t.x};
    }
    std::vector<bool> crease(n);
    for (size_t i = 0; i < n; ++i) {
        const Vec2 before = edgeNormal[(i + n - 1) % n], after = edgeNormal[i];
        cornerNormal[i] = (before + after).normalized();
        crease[i] = Vec2::Dot(before, after) < kCreaseCos;
        // Moving each edge in by `bevel` takes bevel / c along the corner's normal: at a right
        // angle c is 0.707, so a bevel of 1 moves the corner (0, 0) of a square to (1, 1). The
        // floor of 0.35 limits the move to about 2.9 bevels, as it would grow without bound at a
        // needle-sharp corner.
        const float c = std::max(Vec2::Dot(cornerNormal[i], after), 0.35f);
        inset[i] = outline[i] - cornerNormal[i] * (bevel / c);
    }

    // Front and back caps on the inset outline.
    const std::vector<int> cap = Triangulate(inset);
    for (const float side : {1.0f, -1.0f}) {
        std::vector<int> index(n);
        for (size_t i = 0; i < n; ++i)
            index[i] = builder.Add(Vec3{inset[i].x, inset[i].y, side * halfDepth}, Vec3{0, 0, side}, planar(inset[i]));
        for (size_t t = 0; t + 2 < cap.size(); t += 3)
            builder.Triangle(index[static_cast<size_t>(cap[t])], index[static_cast<size_t>(cap[t + 1])],
                             index[static_cast<size_t>(cap[t + 2])], Vec3{0, 0, side});
    }

    // Around the rim: bevel, wall, bevel; each edge with its own vertices so creases stay sharp.
    float perimeter = 0;
    for (size_t i = 0; i < n; ++i) perimeter += (outline[(i + 1) % n] - outline[i]).magnitude();
    float run = 0;
    const float wall = halfDepth - bevel;
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        const float length = (outline[j] - outline[i]).magnitude();
        const float u0 = run / perimeter, u1 = (run + length) / perimeter;
        run += length;
        // At a smooth corner both neighbouring edges use the shared corner normal and the shading
        // runs through; at a crease each keeps its own edge's normal.
        const Vec2 ni = crease[i] ? edgeNormal[i] : cornerNormal[i];
        const Vec2 nj = crease[j] ? edgeNormal[i] : cornerNormal[j];
        const Vec3 out{edgeNormal[i].x, edgeNormal[i].y, 0};
        // Rows from the front cap's rim to the back cap's: inset, full, full, inset.
        struct Row {
            Vec2 a, b;
            float z, tilt;
        };
        const Row rows[4] = {{inset[i], inset[j], halfDepth, 1}, {outline[i], outline[j], wall, 0},
                             {outline[i], outline[j], -wall, 0}, {inset[i], inset[j], -halfDepth, -1}};
        // Without a bevel the inset rows coincide with the full ones, so only the wall band, from
        // row 1 to row 2, is made.
        const int first = bevel > 0 ? 0 : 1, last = bevel > 0 ? 3 : 2;
        for (int r = first; r < last; ++r) {
            const Row& p = rows[r];
            const Row& q = rows[r + 1];
            // Bevel bands lean halfway between the wall and the cap.
            const float lean = r == 0 ? 1.0f : r == 2 ? -1.0f : 0.0f;
            const auto normal = [lean](Vec2 side) { return Vec3{side.x, side.y, lean}.normalized(); };
            // With a half depth of 1 and a bevel of 0.2, the rows get v = 1, 0.9, 0.1 and 0 from
            // front to back.
            const float v0 = 0.5f + 0.5f * p.z / halfDepth, v1 = 0.5f + 0.5f * q.z / halfDepth;
            const int a = builder.Add({p.a.x, p.a.y, p.z}, normal(ni), {u0, v0});
            const int b = builder.Add({p.b.x, p.b.y, p.z}, normal(nj), {u1, v0});
            const int c = builder.Add({q.b.x, q.b.y, q.z}, normal(nj), {u1, v1});
            const int d = builder.Add({q.a.x, q.a.y, q.z}, normal(ni), {u0, v1});
            builder.Quad(a, b, c, d, out + Vec3{0, 0, lean});
        }
    }
    return builder.Finish(std::move(name));
}

std::shared_ptr<Mesh> MeshShapes::Ring(float radius, float tube, int segments, int sides) {
    std::vector<Vec2> profile;
    sides = std::max(sides, 3);
    // The end point repeats the start to close the tube. The walk is counter-clockwise, keeping
    // the solid on the left as SegmentNormal expects: a radius of 2 and a tube of 0.5 start at (2,
    // -0.5) and reach (2.5, 0) after a quarter. The tube must be thinner than the radius, or the
    // profile crosses the axis.
    for (int i = 0; i <= sides; ++i) {
        const float angle = -0.5f * Mathf::kPi + 2.0f * Mathf::kPi * static_cast<float>(i) / static_cast<float>(sides);
        profile.push_back({radius + tube * std::cos(angle), tube * std::sin(angle)});
    }
    // Turned around y, then stood up so the hole looks along z.
    auto lying = Lathe(profile, segments, false, "ring");
    return Transformed(*lying, Quat::Euler(90, 0, 0), Vec3::zero());
}

std::shared_ptr<Mesh> MeshShapes::Transformed(const Mesh& mesh, Quat rotation, Vec3 offset) {
    auto moved = mesh.Copy();
    std::vector<Vec3> vertices = mesh.vertices();
    for (Vec3& v : vertices) v = rotation * v + offset;
    std::vector<Vec3> normals = mesh.normals();
    // Normals are directions, so the offset is left out; a pure rotation keeps their length.
    for (Vec3& n : normals) n = rotation * n;
    moved->vertices(std::move(vertices));
    moved->normals(std::move(normals));
    return moved;
}

std::shared_ptr<Mesh> MeshShapes::Merge(const std::vector<std::shared_ptr<Mesh>>& parts, std::string name) {
    std::vector<Vec3> vertices, normals;
    std::vector<Vec2> uv;
    std::vector<int> triangles;
    for (const auto& part : parts) {
        if (!part) continue;
        // Must be read before this part's vertices are appended. After a first part with 4
        // vertices, index 0 of the second becomes 4.
        const int base = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(), part->vertices().begin(), part->vertices().end());
        std::vector<Vec3> n = part->normals();
        // Pads a part without normals, and likewise without uv, so that the arrays stay in step
        // with the vertices and later parts do not slip.
        n.resize(part->vertices().size());
        normals.insert(normals.end(), n.begin(), n.end());
        std::vector<Vec2> u = part->uv();
        u.resize(part->vertices().size());
        uv.insert(uv.end(), u.begin(), u.end());
        // Only submesh 0 is taken from each part, and the result has a single triangle list.
        for (const int index : part->GetTriangles(0)) triangles.push_back(base + index);
    }
    auto mesh = Mesh::Create();
    mesh->name(std::move(name));
    mesh->vertices(std::move(vertices));
    mesh->normals(std::move(normals));
    mesh->uv(std::move(uv));
    mesh->triangles(std::move(triangles));
    return mesh;
}

float MeshShapes::SignedArea(const std::vector<Vec2>& outline) {
    // The shoelace sum, positive for counter-clockwise order: the unit square adds up to 2 and
    // gives 1, or -1 when reversed. An empty outline gives 0.
    float area = 0;
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return 0.5f * area;
}

}  // namespace ws

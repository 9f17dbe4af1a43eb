/*
 * Makes the meshes of item pieces out of named shapes, and keeps the table of those shapes and
 * their fields. Each mesh grows as a `Soup` of tagged triangles: `Base` makes the plain shape
 * around the origin, `Shaped` grooves and bends it, `Place` moves a detail to its spot, and
 * `ToMesh` sorts the triangles into one submesh per look. Tags first tell sides from flat ends and
 * are later rewritten as indexes into the list of looks. Bands are cut and looks given out while
 * the body is still straight, since height alone decides them; bending must follow.
 */
#include "content/items/ItemShapes.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <map>
#include <utility>

#include "content/items/ItemPieceDesign.h"
#include "content/items/MeshShapes.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quat.h"

namespace ws {

namespace {

constexpr float kTwoPi = 2.0f * Mathf::kPi;
constexpr float kCreaseCos = 0.766f;  // cos 40°: a sharper turn of a profile keeps its edge
// What a base shape's triangle is before looks are given out: its side, or one of its flat faces.
constexpr int kSide = 0;
// Holds only until `Build` hands out looks. After that a tag of 1 is simply the second look, so
// ends must be told apart before then.
constexpr int kEnd = 1;

// Triangles as they are made, each with the look it wears, before they become a mesh.
struct Soup {
    // Parallel lists: one index names a vertex in all three.
    std::vector<Vec3> p, n;
    std::vector<Vec2> uv;
    std::vector<int> tri;  // index triples, cross(b - a, c - a) pointing outwards
    std::vector<int> tag;  // per triangle

    // Adds a new vertex on each call, even at a place already used, so one spot can carry several
    // normals or texture coordinates.
    int Add(Vec3 position, Vec3 normal, Vec2 texture) {
        p.push_back(position);
        n.push_back(normal);
        uv.push_back(texture);
        return static_cast<int>(p.size()) - 1;
    }
    // Accepts the corners in either winding and turns them to face `outward`, so builders need not
    // keep track of it. The triangle starts out as a side; a caller that wants an end changes the
    // last tag.
    void Tri(int a, int b, int c, Vec3 outward) {
        const Vec3 face = Vec3::Cross(p[static_cast<size_t>(b)] - p[static_cast<size_t>(a)],
                                      p[static_cast<size_t>(c)] - p[static_cast<size_t>(a)]);
        // For (0,0,0), (1,0,0), (0,0,1) the cross product points to -y, so an outward of +y swaps
        // the last two corners.
        if (Vec3::Dot(face, outward) < 0) std::swap(b, c);
        tri.insert(tri.end(), {a, b, c});
        tag.push_back(0);
    }
    // Takes the sum of the corner normals as outward, so the normals must already be right when
    // this is called.
    void Tri(int a, int b, int c) {
        Tri(a, b, c, n[static_cast<size_t>(a)] + n[static_cast<size_t>(b)] + n[static_cast<size_t>(c)]);
    }
    // The corners must go round the edge in order, either way, as the split runs from a to c.
    void Quad(int a, int b, int c, int d) {
        Tri(a, b, c);
        Tri(a, c, d);
    }
    // The other soup's indices are shifted by the vertex count from before the insert. Tags are
    // copied as they stand, so both soups must already mean the same thing by them.
    void Append(const Soup& other) {
        const int base = static_cast<int>(p.size());
        p.insert(p.end(), other.p.begin(), other.p.end());
        n.insert(n.end(), other.n.begin(), other.n.end());
        uv.insert(uv.end(), other.uv.begin(), other.uv.end());
        for (const int index : other.tri) tri.push_back(base + index);
        tag.insert(tag.end(), other.tag.begin(), other.tag.end());
    }
};

// Facets around a round shape: more for larger ones, a multiple of four so it is as wide as its
// box both ways, and enough to draw every rib.
int SidesFor(float radius, int ribs) {
    // A radius of 0.075 gives 3 times 4, so 12 sides, and 12 ribs raise that to 24. Two sides per
    // rib, one for the groove and one for the lobe, hold up to 16 ribs; beyond that the count
    // stays at 32.
    const int sides = Mathf::Clamp(Mathf::RoundToInt(1.5f + 20 * radius) * 4, 8, 20);
    return std::max(sides, std::min(32, ribs * 2));
}

// Outward normal of a profile segment, `turn` saying which side the solid lies on.
Vec2 SegmentNormal(Vec2 a, Vec2 b, float turn) {
    // The normal lies to the right of the direction of travel when `turn` is 1. Going straight up
    // the outer wall, (0, 1) gives (1, 0), away from the axis.
    const Vec2 t = (b - a).normalized();
    return Vec2{t.y, -t.x} * turn;
}

// Takes submesh 0 only and tags it all as side; flat ends are found afterwards by `MarkEnds`.
Soup FromMesh(const Mesh& mesh) {
    Soup soup;
    soup.p = mesh.vertices();
    soup.n = mesh.normals();
    soup.uv = mesh.uv();
    soup.tri = mesh.GetTriangles(0);
    soup.tag.assign(soup.tri.size() / 3, kSide);
    return soup;
}

// A (radius, y) profile from the axis round to the axis, turned about y; `squash` scales z.
// With `facets` the turn is that many flat sides.
Soup Lathe(std::vector<Vec2> profile, int sides, float squash, int facets) {
    // Neighbouring points that coincide would make a segment without a direction and so without a
    // normal. A capsule no taller than it is wide has them, since its two caps meet at the
    // equator. At least one point off the axis must remain between the two poles.
    profile.erase(std::unique(profile.begin(), profile.end(),
                              [](Vec2 a, Vec2 b) { return (a - b).sqrMagnitude() < 1e-12f; }),
                  profile.end());
    const size_t count = profile.size();
    const float area = MeshShapes::SignedArea(profile);
    if (facets > 0) {
        // The builder walks up the outside and in over the top.
        if (area < 0) std::reverse(profile.begin(), profile.end());
        Soup flat = FromMesh(*MeshShapes::Lathe(profile, facets, true));
        for (Vec3& p : flat.p) p.z *= squash;
        // A normal scales inversely to the surface: flattening z to half doubles the normal's z,
        // so it leans further towards the flattened side.
        for (Vec3& n : flat.n) n = Vec3{n.x, n.y, n.z / squash}.normalized();
        return flat;
    }
    Soup soup;
    const float turn = area >= 0 ? 1.0f : -1.0f;
    struct Ring {
        Vec2 at, normal;
        float v;
    };
    float total = 0;
    for (size_t i = 1; i < count; ++i) total += (profile[i] - profile[i - 1]).magnitude();
    std::vector<Ring> rings;
    float run = 0;
    for (size_t i = 1; i + 1 < count; ++i) {
        // The texture's v follows the distance walked along the profile, so closely spaced points
        // do not stretch the picture.
        run += (profile[i] - profile[i - 1]).magnitude();
        const float v = run / total;
        const Vec2 before = SegmentNormal(profile[i - 1], profile[i], turn);
        const Vec2 after = SegmentNormal(profile[i], profile[i + 1], turn);
        // A sharp turn gets two rings at the same place, each with its own segment's normal, so
        // the light breaks there. A cylinder's rim turns 90° (cosine 0) and is split; a round
        // sphere in 12 rings turns 15° at a time (0.966) and shares one averaged normal.
        if (Vec2::Dot(before, after) < kCreaseCos) {
            rings.push_back({profile[i], before, v});
            rings.push_back({profile[i], after, v});
        } else {
            rings.push_back({profile[i], (before + after).normalized(), v});
        }
    }
    const auto around = [&](Vec2 at, Vec2 normal, float angle, Vec2 uv) {
        const float c = std::cos(angle), s = std::sin(angle);
        const Vec3 position{at.x * c, at.y, at.x * s * squash};
        const Vec3 direction = Vec3{normal.x * c, normal.y, normal.x * s / squash}.normalized();
        return soup.Add(position, direction, uv);
    };
    const float step = kTwoPi / static_cast<float>(sides);
    std::vector<std::vector<int>> index(rings.size());
    // Each ring has one vertex more than it has sides. The last sits where the first does but has
    // u = 1 instead of 0, so the texture does not run backwards across the closing facet.
    for (size_t k = 0; k < rings.size(); ++k)
        for (int j = 0; j <= sides; ++j)
            index[k].push_back(around(rings[k].at, rings[k].normal, step * static_cast<float>(j),
                                      {static_cast<float>(j) / static_cast<float>(sides), rings[k].v}));
    for (size_t k = 0; k + 1 < rings.size(); ++k) {
        // An exact comparison is enough, because both rings of a crease copy the same profile
        // point. Without the skip a strip of triangles with no area would join them.
        if ((rings[k].at - rings[k + 1].at).sqrMagnitude() == 0) continue;  // the two sides of a crease
        for (size_t j = 0; j < static_cast<size_t>(sides); ++j)
            soup.Quad(index[k][j], index[k][j + 1], index[k + 1][j + 1], index[k + 1][j]);
    }
    // Each end on the axis closes in a fan: one pole vertex per facet, so every facet has its own u.
    for (const bool top : {false, true}) {
        const Vec2 pole = top ? profile.back() : profile.front();
        const Vec2 normal = top ? SegmentNormal(profile[count - 2], pole, turn) : SegmentNormal(pole, profile[1], turn);
        const std::vector<int>& ring = top ? index.back() : index.front();
        // The pole's normal is straight up or down whatever the slope beside it. `MarkEnds`
        // therefore has to look at all three corners to tell a flat cap from a cone's tip.
        const Vec3 up{0, normal.y >= 0 ? 1.0f : -1.0f, 0};
        for (size_t j = 0; j < static_cast<size_t>(sides); ++j) {
            const int centre = soup.Add({0, pole.y, 0}, up, {(static_cast<float>(j) + 0.5f) / static_cast<float>(sides), top ? 1.0f : 0.0f});
            soup.Tri(centre, ring[j], ring[j + 1], up + soup.n[static_cast<size_t>(ring[j])]);
        }
    }
    return soup;
}

// Replaces the corner at `at` by a short curve `radius` back along each of its edges.
void RoundCorner(std::vector<Vec2>& profile, size_t at, float radius) {
    // The first and last points are the poles and must stay on the axis, so they are left alone.
    if (radius <= 0 || at == 0 || at + 1 >= profile.size()) return;
    const Vec2 corner = profile[at], before = profile[at - 1], after = profile[at + 1];
    // Taking at most 45% of either edge keeps the curves at both ends of one edge from meeting.
    const float reach = std::min({radius, 0.45f * (before - corner).magnitude(), 0.45f * (after - corner).magnitude()});
    const Vec2 a = corner + (before - corner).normalized() * reach, b = corner + (after - corner).normalized() * reach;
    std::vector<Vec2> curve;
    constexpr int kSteps = 3;
    for (int i = 0; i <= kSteps; ++i) {
        const float t = static_cast<float>(i) / kSteps;
        // A quadratic Bézier curve with the old corner as its control point: it starts at `a`,
        // ends at `b` and runs along both edges there. Four points replace one, so later points
        // move up by three places.
        curve.push_back(a * ((1 - t) * (1 - t)) + corner * (2 * t * (1 - t)) + b * (t * t));
    }
    profile.erase(profile.begin() + static_cast<std::ptrdiff_t>(at));
    profile.insert(profile.begin() + static_cast<std::ptrdiff_t>(at), curve.begin(), curve.end());
}

Soup Sphere(Vec3 e, int ribs, int facets) {
    const int sides = SidesFor(std::max(e.x, e.z), ribs);
    // Three rings for every four sides, within 6 to 12: 12 sides give 9 rings.
    const int rings = Mathf::Clamp(Mathf::RoundToInt(static_cast<float>(sides) * 0.75f), 6, 12);
    std::vector<Vec2> profile;
    for (int i = 0; i <= rings; ++i) {
        const float t = Mathf::kPi * static_cast<float>(i) / static_cast<float>(rings);
        // The poles get an exact 0, as the sine of a float pi is not quite 0. The profile runs
        // from the bottom up.
        profile.push_back({i == 0 || i == rings ? 0.0f : e.x * std::sin(t), -e.y * std::cos(t)});
    }
    return Lathe(profile, sides, e.z / e.x, facets);
}

// `rings` more rings along the straight middle, for a capsule that is to bend.
Soup Capsule(Vec3 e, int ribs, int rings) {
    const int sides = SidesFor(std::max(e.x, e.z), ribs);
    // When the shape is wider than tall, the caps flatten to fit the height and no straight middle
    // remains.
    const float cap = std::min(e.x, e.y);
    std::vector<Vec2> profile;
    constexpr int kCapRings = 4;
    for (int i = 0; i <= kCapRings; ++i) {
        const float t = 0.5f * Mathf::kPi * static_cast<float>(i) / kCapRings;
        profile.push_back({i == 0 ? 0.0f : e.x * std::sin(t), -(e.y - cap) - cap * std::cos(t)});
    }
    // With 4 rings this adds circles at -0.5, 0 and 0.5 of the straight half height; with 1 it
    // adds none.
    for (int k = 1; k < rings; ++k)
        profile.push_back({e.x, (e.y - cap) * (2 * static_cast<float>(k) / static_cast<float>(rings) - 1)});
    for (int i = kCapRings; i >= 0; --i) {
        const float t = 0.5f * Mathf::kPi * static_cast<float>(i) / kCapRings;
        profile.push_back({i == 0 ? 0.0f : e.x * std::sin(t), (e.y - cap) + cap * std::cos(t)});
    }
    return Lathe(profile, sides, e.z / e.x, 0);
}

Soup Cylinder(Vec3 e, float taper, float round, int ribs, int facets) {
    std::vector<Vec2> profile{{0, -e.y}, {e.x, -e.y}};
    if (taper > 0) {
        profile.push_back({e.x * taper, e.y});
        profile.push_back({0, e.y});
        // The top corner must be rounded first. Rounding corner 1 puts four points in its place
        // and would move this one from index 2 to 5.
        RoundCorner(profile, 2, round);
    } else {
        // Without a top radius the wall runs straight to the axis, leaving a point and only the
        // base rim to round.
        profile.push_back({0, e.y});
    }
    RoundCorner(profile, 1, round);
    // The number of sides follows the wider end, which is the top when the taper is above 1.
    return Lathe(profile, SidesFor(std::max(e.x, e.z) * std::max(1.0f, taper), ribs), e.z / e.x, facets);
}

Soup Turned(Vec3 e, const std::vector<Vec2>& fractions, int ribs, int facets) {
    std::vector<Vec2> profile;
    // Radius fractions count from the axis, height fractions from the bottom. With half sizes of
    // 0.1 and 0.2, the point (0.5, 0.25) becomes (0.05, -0.1).
    for (const Vec2& f : fractions) profile.push_back({f.x * e.x, (f.y - 0.5f) * 2 * e.y});
    return Lathe(profile, SidesFor(std::max(e.x, e.z), ribs), e.z / e.x, facets);
}

// A torus: the tube is as thick as the ring is tall, and the whole ring as wide as its box.
Soup Ring(Vec3 e) {
    Soup soup;
    const float tube = std::min(e.y, 0.9f * e.x);
    const float middle = e.x - tube;
    const int around = 16, across = 8;
    const float squash = e.z / e.x;
    std::vector<int> grid;
    for (int i = 0; i <= around; ++i)
        for (int j = 0; j <= across; ++j) {
            const float a = kTwoPi * static_cast<float>(i) / around, b = kTwoPi * static_cast<float>(j) / across;
            const float r = middle + tube * std::cos(b);
            const Vec3 normal = Vec3{std::cos(b) * std::cos(a), std::sin(b), std::cos(b) * std::sin(a) / squash}.normalized();
            grid.push_back(soup.Add({r * std::cos(a), tube * std::sin(b), r * std::sin(a) * squash}, normal,
                                    {static_cast<float>(i) / around, static_cast<float>(j) / across}));
        }
    // The grid holds 17 by 9 vertices: the last row and column repeat the first ones' places with
    // a u or v of 1.
    const auto at = [&](int i, int j) { return grid[static_cast<size_t>(i * (across + 1) + j)]; };
    for (int i = 0; i < around; ++i)
        for (int j = 0; j < across; ++j) soup.Quad(at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
    return soup;
}

// A slice of a cylinder, `degrees` around the y axis and opening towards +x, its point on the axis.
Soup Wedge(Vec3 e, float degrees, int ribs) {
    Soup soup;
    const float span = degrees * Mathf::kDeg2Rad;
    // The wedge takes its share of a full circle's sides, but at least 2: 12 sides at 90° give 3
    // steps.
    const int steps = std::max(2, Mathf::RoundToInt(static_cast<float>(SidesFor(e.x, ribs)) * degrees / 360.0f));
    const float squash = e.z / e.x;
    const auto rim = [&](int k) {
        // The arc lies evenly about +x: 90° in 3 steps gives -45°, -15°, 15° and 45°.
        const float a = -0.5f * span + span * static_cast<float>(k) / static_cast<float>(steps);
        return Vec2{std::cos(a), std::sin(a)};
    };
    for (const float side : {-1.0f, 1.0f}) {
        const Vec3 up{0, side, 0};
        const int centre = soup.Add({0, side * e.y, 0}, up, {0.5f, 0.5f});
        std::vector<int> arc;
        for (int k = 0; k <= steps; ++k) {
            const Vec2 d = rim(k);
            arc.push_back(soup.Add({d.x * e.x, side * e.y, d.y * e.z}, up, {0.5f + 0.5f * d.x, 0.5f + 0.5f * d.y}));
        }
        for (int k = 0; k < steps; ++k) {
            soup.Tri(centre, arc[static_cast<size_t>(k)], arc[static_cast<size_t>(k + 1)], up);
            // `Base` returns a wedge without calling `MarkEnds`, so its flat faces are tagged here
            // as they are made.
            soup.tag.back() = kEnd;
        }
    }
    for (int k = 0; k <= steps; ++k) {
        const Vec2 d = rim(k);
        const Vec3 normal = Vec3{d.x, 0, d.y / squash}.normalized();
        const float u = static_cast<float>(k) / static_cast<float>(steps);
        soup.Add({d.x * e.x, -e.y, d.y * e.z}, normal, {u, 0});
        soup.Add({d.x * e.x, e.y, d.y * e.z}, normal, {u, 1});
    }
    // The wall's vertices were added just before in pairs, bottom then top, so step k has its
    // bottom at `wall + 2 * k`. Adding anything in between would break this count.
    const int wall = static_cast<int>(soup.p.size()) - 2 * (steps + 1);
    for (int k = 0; k < steps; ++k) soup.Quad(wall + 2 * k, wall + 2 * k + 2, wall + 2 * k + 3, wall + 2 * k + 1);
    for (const int k : {0, steps}) {
        const Vec2 d = rim(k);
        // Each straight cut faces away from the slice, so the two cuts turn the arm's direction by
        // a quarter in opposite ways. Dividing by `squash` keeps the normal square to the face
        // when depth and width differ.
        const Vec3 out = k == 0 ? Vec3{d.y, 0, -d.x / squash} : Vec3{-d.y, 0, d.x / squash};
        const Vec3 edge{d.x * e.x, 0, d.y * e.z};
        const int a = soup.Add({0, -e.y, 0}, out.normalized(), {0, 0});
        const int b = soup.Add({edge.x, -e.y, edge.z}, out.normalized(), {1, 0});
        const int c = soup.Add({edge.x, e.y, edge.z}, out.normalized(), {1, 1});
        const int d2 = soup.Add({0, e.y, 0}, out.normalized(), {0, 1});
        soup.Tri(a, b, c, out);
        soup.Tri(a, c, d2, out);
        // The two triangles just added are the cut face, which wears the `ends` look like the top
        // and bottom.
        soup.tag.end()[-1] = soup.tag.end()[-2] = kEnd;
    }
    return soup;
}

// Where the grid lines of a rounded box's face run along one axis: the flat middle, and the
// rounded edges sampled evenly in angle once pushed out onto their curve.
std::vector<float> BoxLines(float extent, float round) {
    if (round <= 0) return {-extent, extent};
    const float inner = extent - round;
    std::vector<float> lines;
    const int steps = round < 0.02f ? 1 : 2;  // a fine rounding reads as well in one step
    // The outermost line is the face's edge exactly, so neighbouring faces meet vertex on vertex.
    const auto line = [&](int k) { return k == steps ? extent : inner + round * std::tan(0.25f * Mathf::kPi * k / steps); };
    // The lines come out in rising order. An extent of 0.1 with a rounding of 0.04 gives 0.06,
    // 0.0766 and 0.1 on either side of the middle.
    for (int k = steps; k >= 1; --k) lines.push_back(-line(k));
    lines.push_back(-inner);
    lines.push_back(inner);
    for (int k = 1; k <= steps; ++k) lines.push_back(line(k));
    return lines;
}

Soup Box(Vec3 e, float round) {
    Soup soup;
    // Keeps the inner box from vanishing, also for a design that did not pass through the reader's
    // limit.
    round = std::min({round, 0.95f * e.x, 0.95f * e.y, 0.95f * e.z});
    const Vec3 inner = e - Vec3{round, round, round};
    for (int axis = 0; axis < 3; ++axis)
        for (const float side : {-1.0f, 1.0f}) {
            const int ua = (axis + 1) % 3, va = (axis + 2) % 3;
            const std::vector<float> us = BoxLines(e[ua], round), vs = BoxLines(e[va], round);
            std::vector<int> grid;
            for (const float v : vs)
                for (const float u : us) {
                    Vec3 point;
                    point[axis] = side * e[axis];
                    point[ua] = u;
                    point[va] = v;
                    Vec3 normal;
                    normal[axis] = side;
                    if (round > 0) {
                        // The nearest point of the inner box. Over the flat middle it lies
                        // straight behind the face, so the normal is the face's own; near an edge
                        // or corner the point is drawn in to `round` from it. With half sizes of
                        // 0.1 and a rounding of 0.04, the corner lands at about 0.083 on each
                        // axis.
                        const Vec3 core = Vec3::Max(Vec3::Min(point, inner), -inner);
                        normal = (point - core).normalized();
                        point = core + normal * round;
                    }
                    grid.push_back(soup.Add(point, normal, {0.5f + 0.5f * u / e[ua], 0.5f + 0.5f * v / e[va]}));
                }
            const size_t row = us.size();
            Vec3 out;
            out[axis] = side;
            for (size_t j = 0; j + 1 < vs.size(); ++j)
                for (size_t i = 0; i + 1 < row; ++i) {
                    const int a = grid[j * row + i], b = grid[j * row + i + 1];
                    const int c = grid[(j + 1) * row + i + 1], d = grid[(j + 1) * row + i];
                    soup.Tri(a, b, c, out);
                    soup.Tri(a, c, d, out);
                }
        }
    return soup;
}


Soup Extruded(Vec3 e, const std::vector<Vec2>& fractions, float round) {
    std::vector<Vec2> outline;
    for (const Vec2& f : fractions) outline.push_back({(f.x - 0.5f) * 2 * e.x, (f.y - 0.5f) * 2 * e.y});
    return FromMesh(*MeshShapes::Extrude(outline, e.z, round));
}

// Cuts every triangle crossing the plane y = `height` in two, so a band of another look starts
// along a clean line. Cut points come from an edge's two positions in a fixed order, so the
// same edge met from either side (or from a uv seam's twin) lands in the same place.
void SplitAt(Soup& soup, float height) {
    // New vertices by the edge they cut. Two triangles that share an edge by its indices get the
    // same vertex, so no gap opens between them.
    std::map<std::pair<int, int>, int> made;
    const auto cut = [&](int a, int b) {
        const std::pair<int, int> key{std::min(a, b), std::max(a, b)};
        if (const auto found = made.find(key); found != made.end()) return found->second;
        const Vec3 pa = soup.p[static_cast<size_t>(a)], pb = soup.p[static_cast<size_t>(b)];
        const bool swap = std::tie(pb.x, pb.y, pb.z) < std::tie(pa.x, pa.y, pa.z);
        const int lo = swap ? b : a, hi = swap ? a : b;
        const Vec3 p0 = soup.p[static_cast<size_t>(lo)], p1 = soup.p[static_cast<size_t>(hi)];
        // The two heights cannot be equal here, because only edges with ends strictly on opposite
        // sides are cut.
        const float t = (height - p0.y) / (p1.y - p0.y);
        Vec3 at = p0 + (p1 - p0) * t;
        // Set exactly, so interpolation cannot leave the point slightly off the plane.
        at.y = height;
        const Vec3 normal = (soup.n[static_cast<size_t>(lo)] * (1 - t) + soup.n[static_cast<size_t>(hi)] * t).normalized();
        const Vec2 uv = soup.uv[static_cast<size_t>(lo)] * (1 - t) + soup.uv[static_cast<size_t>(hi)] * t;
        const int index = soup.Add(at, normal, uv);
        made[key] = index;
        return index;
    };
    std::vector<int> triangles;
    std::vector<int> tags;
    // A vertex within 1e-6 of the plane counts as lying on it, which avoids sliver triangles and
    // makes a second cut at the same height do nothing.
    const auto side = [&](int i) {
        const float d = soup.p[static_cast<size_t>(i)].y - height;
        return std::fabs(d) < 1e-6f ? 0 : (d > 0 ? 1 : -1);
    };
    for (size_t t = 0; t < soup.tag.size(); ++t) {
        const int corner[3] = {soup.tri[3 * t], soup.tri[3 * t + 1], soup.tri[3 * t + 2]};
        const int s[3] = {side(corner[0]), side(corner[1]), side(corner[2])};
        const bool above = s[0] > 0 || s[1] > 0 || s[2] > 0, below = s[0] < 0 || s[1] < 0 || s[2] < 0;
        // A triangle that only touches the plane, or lies in it, is kept whole.
        if (!above || !below) {
            triangles.insert(triangles.end(), corner, corner + 3);
            tags.push_back(soup.tag[t]);
            continue;
        }
        // Walk the corners in order: each side's polygon keeps the triangle's winding.
        std::vector<int> upper, lower;
        // A corner on the plane goes to both polygons, and so does each cut point. One corner
        // above and two below give a triangle on top and a four-cornered piece beneath, three
        // triangles in all.
        for (int k = 0; k < 3; ++k) {
            const int a = corner[k], b = corner[(k + 1) % 3];
            if (s[k] >= 0) upper.push_back(a);
            if (s[k] <= 0) lower.push_back(a);
            if (s[k] * s[(k + 1) % 3] < 0) {
                const int c = cut(a, b);
                upper.push_back(c);
                lower.push_back(c);
            }
        }
        for (const std::vector<int>* polygon : {&upper, &lower})
            for (size_t k = 1; k + 1 < polygon->size(); ++k) {
                triangles.insert(triangles.end(), {(*polygon)[0], (*polygon)[k], (*polygon)[k + 1]});
                tags.push_back(soup.tag[t]);
            }
    }
    soup.tri = std::move(triangles);
    soup.tag = std::move(tags);
}

// Moves every vertex through `map`, turning its normal by the map's local stretch (the
// cofactors of its Jacobian, found by central differences), so creases stay creases.
template <class Map>
void Deform(Soup& soup, Map map) {
    // Half the width of the difference in scene units: `map` is called this far to both sides of
    // each vertex on every axis, so it must be defined there too.
    constexpr float kStep = 1e-4f;
    for (size_t i = 0; i < soup.p.size(); ++i) {
        const Vec3 at = soup.p[i];
        Vec3 column[3];
        for (int axis = 0; axis < 3; ++axis) {
            Vec3 d;
            d[axis] = kStep;
            column[axis] = (map(at + d) - map(at - d)) / (2 * kStep);
        }
        const Vec3 n = soup.n[i];
        // Doubling x alone turns a normal of (1, 1, 0) into (1, 2, 0), which is square to the
        // stretched surface; moving the normal like a point would give (2, 1, 0).
        const Vec3 turned = Vec3::Cross(column[1], column[2]) * n.x + Vec3::Cross(column[2], column[0]) * n.y +
                            Vec3::Cross(column[0], column[1]) * n.z;
        // Where the map squeezes the surface to nothing there is no direction to take, so the old
        // normal stays.
        if (turned.sqrMagnitude() > 1e-20f) soup.n[i] = turned.normalized();
        soup.p[i] = map(at);
    }
}

void Ribbed(Soup& soup, int ribs, float depth) {
    // Grooves are narrow and the lobes between them round, like a pumpkin's.
    const auto factor = [ribs, depth](float x, float z) {
        // Reaches 0 at `ribs` evenly spaced angles, the grooves. The absolute value also makes
        // both ends of the angle's range agree when the number of ribs is odd.
        const float lobe = std::fabs(std::sin(0.5f * static_cast<float>(ribs) * std::atan2(z, x)));
        // With a depth of 0.12 the radius shrinks to 0.88 in a groove, is 0.97 where the lobe is
        // at half, and stays whole at its top.
        return 1 - depth * (1 - lobe) * (1 - lobe);
    };
    std::vector<Vec3> keep = soup.n;
    Deform(soup, [&](Vec3 p) {
        const float f = factor(p.x, p.z);
        return Vec3{p.x * f, p.y, p.z * f};
    });
    // On the axis the grooves meet and the difference says nothing.
    for (size_t i = 0; i < soup.p.size(); ++i)
        if (soup.p[i].x * soup.p[i].x + soup.p[i].z * soup.p[i].z < 1e-10f) soup.n[i] = keep[i];
}

// Bends the height into an arc of `degrees`, the middle staying put and the ends coming to +x.
void Bent(Soup& soup, float height, float degrees) {
    // Chosen so that the line x = 0 keeps its length: a height of 0.3 bent through 90° has a
    // radius of about 0.19, and each end turns 45°. Zero degrees would divide by zero, which
    // `Shaped` rules out. A negative angle gives a negative radius and sends the ends to -x.
    const float radius = height / (degrees * Mathf::kDeg2Rad);
    Deform(soup, [radius](Vec3 p) {
        const float angle = p.y / radius;
        return Vec3{radius - (radius - p.x) * std::cos(angle), (radius - p.x) * std::sin(angle), p.z};
    });
}

// Marks the triangles lying flat across `axis` as ends, and maps each end's uv onto its own
// extent, so a sawn end shows its whole picture of rings.
// How many slabs a bent shape is cut into along its height, so it curves smoothly.
int BendSteps(float bend) {
    // One slab per 15°, within 3 to 10: 20° gives 3, 90° gives 6 and 180° gives 10. Without a bend
    // the result is 1, which leaves the loops that add rings with nothing to do.
    return bend == 0 ? 1 : Mathf::Clamp(static_cast<int>(std::ceil(std::fabs(bend) / 15.0f)), 3, 10);
}

// Must run before the shape is grooved, bent or turned, while its flat faces still lie square to
// the axis.
void MarkEnds(Soup& soup, int axis) {
    const auto flat = [&](int index) { return std::fabs(soup.n[static_cast<size_t>(index)][axis]) > 0.999f; };
    // Each height has its own extent, so a tapered cylinder's small top shows the whole picture
    // just as its larger bottom does.
    std::map<long, std::pair<Vec2, Vec2>> extent;  // by the plane's rounded height: low and high corners
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    const auto plane = [&](int index) { return std::lround(soup.p[static_cast<size_t>(index)][axis] * 1e4f); };
    for (size_t t = 0; t < soup.tag.size(); ++t) {
        const int a = soup.tri[3 * t], b = soup.tri[3 * t + 1], c = soup.tri[3 * t + 2];
        if (!flat(a) || !flat(b) || !flat(c)) continue;
        soup.tag[t] = kEnd;
        for (const int i : {a, b, c}) {
            const Vec2 at{soup.p[static_cast<size_t>(i)][u], soup.p[static_cast<size_t>(i)][v]};
            auto [found, fresh] = extent.try_emplace(plane(i), at, at);
            if (!fresh) found->second = {Vec2::Min(found->second.first, at), Vec2::Max(found->second.second, at)};
        }
    }
    // A second pass, because a face's extent is known only once all its triangles have been seen.
    for (size_t t = 0; t < soup.tag.size(); ++t) {
        if (soup.tag[t] != kEnd) continue;
        for (size_t k = 0; k < 3; ++k) {
            const auto i = static_cast<size_t>(soup.tri[3 * t + k]);
            const auto& [low, high] = extent[plane(static_cast<int>(i))];
            // The lower bound avoids a division by zero for a face with no width.
            const Vec2 size = Vec2::Max(high - low, Vec2{1e-6f, 1e-6f});
            soup.uv[i] = {(soup.p[i][u] - low.x) / size.x, (soup.p[i][v] - low.y) / size.y};
        }
    }
}

// Builders work with half sizes around the origin. Extrusions have their flat faces across z;
// cylinders, cones and lathes leave the switch to have theirs marked across y. The others return
// directly, the wedge having tagged its own.
Soup Base(const ItemShapeDesign& design) {
    const Vec3 e = design.size * 0.5f;
    const int ribs = design.ribs;
    Soup soup;
    switch (design.shape) {
        case ItemShape::Sphere: return Sphere(e, ribs, design.facets);
        case ItemShape::Box: return Box(e, design.round);
        case ItemShape::Capsule: return Capsule(e, ribs, BendSteps(design.bend));
        case ItemShape::Ring: return Ring(e);
        case ItemShape::Wedge: return Wedge(e, design.angle, ribs);
        case ItemShape::Extrude:
            soup = Extruded(e, design.outline, design.round);
            MarkEnds(soup, 2);
            return soup;
        case ItemShape::Lathe: soup = Turned(e, design.profile, ribs, design.facets); break;
        case ItemShape::Cylinder:
        case ItemShape::Cone: soup = Cylinder(e, design.taper, design.round, ribs, design.facets); break;
    }
    MarkEnds(soup, 1);
    return soup;
}

void Shaped(Soup& soup, const ItemShapeDesign& design) {
    // Grooves come before the bend, since they are measured around a straight y axis.
    if (design.ribs > 0 && design.ribDepth > 0) Ribbed(soup, design.ribs, design.ribDepth);
    if (design.bend != 0) {
        // Rings along the height first: a long straight side has none to bend by (a capsule makes its own).
        const int steps = BendSteps(design.bend);
        const float height = design.size.y;
        // A height of 0.3 in 3 slabs is cut at -0.05 and 0.05.
        if (design.shape != ItemShape::Capsule)
            for (int k = 1; k < steps; ++k) SplitAt(soup, height * (static_cast<float>(k) / static_cast<float>(steps) - 0.5f));
        Bent(soup, height, design.bend);
    }
}

void Place(Soup& soup, const ItemShapeDesign& design) {
    const Quat rotation = Quat::Euler(design.rotation);
    // Turned about its own middle first and moved afterwards, so the position itself is not
    // rotated.
    for (Vec3& p : soup.p) p = rotation * p + design.position;
    for (Vec3& n : soup.n) n = rotation * n;
}

// Each tag must lie from 0 to `submeshes` - 1. A look that no triangle wears keeps an empty
// submesh, so submesh numbers still match the list of looks.
std::shared_ptr<Mesh> ToMesh(const Soup& soup, int submeshes, std::string name) {
    std::vector<std::vector<int>> lists(static_cast<size_t>(submeshes));
    for (size_t t = 0; t < soup.tag.size(); ++t)
        lists[static_cast<size_t>(soup.tag[t])].insert(lists[static_cast<size_t>(soup.tag[t])].end(),
                                                        soup.tri.begin() + static_cast<std::ptrdiff_t>(3 * t),
                                                        soup.tri.begin() + static_cast<std::ptrdiff_t>(3 * t + 3));
    auto mesh = Mesh::Create();
    mesh->name(std::move(name));
    mesh->vertices(soup.p);
    mesh->normals(soup.n);
    mesh->uv(soup.uv);
    mesh->subMeshCount(submeshes);
    for (size_t i = 0; i < lists.size(); ++i) mesh->SetTriangles(std::move(lists[i]), static_cast<int>(i));
    return mesh;
}

// Gives a look already in the list its old index, so parts wearing the same skin share a submesh.
int LookIndex(std::vector<std::string>& looks, const std::string& look) {
    const auto found = std::find(looks.begin(), looks.end(), look);
    if (found != looks.end()) return static_cast<int>(found - looks.begin());
    looks.push_back(look);
    return static_cast<int>(looks.size()) - 1;
}

}  // namespace

namespace {

// The one table of shapes: each one's name in the file and the fields of `ownFields` it reads, in
// the order of `ItemShape`.
struct ShapeEntry {
    ItemShape shape;
    std::string name;
    std::vector<std::string_view> fields;
};

const std::vector<ShapeEntry>& Table() {
    static const std::vector<ShapeEntry> table{
        {ItemShape::Sphere, "sphere", {"facets"}},
        {ItemShape::Box, "box", {"round"}},
        {ItemShape::Cylinder, "cylinder", {"ends", "round", "taper", "facets"}},
        {ItemShape::Cone, "cone", {"ends", "round", "taper", "facets"}},
        {ItemShape::Capsule, "capsule", {}},
        {ItemShape::Ring, "ring", {}},
        {ItemShape::Wedge, "wedge", {"ends", "angle"}},
        {ItemShape::Lathe, "lathe", {"ends", "profile", "facets"}},
        {ItemShape::Extrude, "extrude", {"ends", "outline", "round"}},
    };
    return table;
}

// The enum's value is the row number, so a new shape needs its row at the same place in the table.
// The assert checks this in debug builds only.
const ShapeEntry& EntryOf(ItemShape shape) {
    const ShapeEntry& entry = Table()[static_cast<size_t>(shape)];
    assert(entry.shape == shape && "the shape table keeps the order of ItemShape");
    return entry;
}

bool Reads(const ShapeEntry& entry, std::string_view field) {
    return std::find(entry.fields.begin(), entry.fields.end(), field) != entry.fields.end();
}

}  // namespace

const std::vector<std::string>& ItemShapes::names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const ShapeEntry& entry : Table()) all.push_back(entry.name);
        return all;
    }();
    return names;
}

const std::string& ItemShapes::Name(ItemShape shape) { return EntryOf(shape).name; }

std::optional<ItemShape> ItemShapes::Parse(std::string_view name) {
    for (const ShapeEntry& entry : Table())
        if (entry.name == name) return entry.shape;
    return std::nullopt;
}

// The fields that only some shapes read. A new one must be listed here as well as in the table, or
// `ItemReader` will not refuse it on the wrong shape.
const std::vector<std::string_view>& ItemShapes::ownFields() {
    static const std::vector<std::string_view> fields{"ends", "profile", "outline", "round", "taper", "angle", "facets"};
    return fields;
}

// Bending and grooving work on a finished soup whatever its shape, so these three fields are
// accepted here and have no place in the table.
bool ItemShapes::Takes(ItemShape shape, std::string_view field) {
    return Reads(EntryOf(shape), field) || field == "bend" || field == "ribs" || field == "ribDepth";
}

// The views point at names in the static table and stay valid. A field the table does not hold,
// such as "bend", gives an empty list.
std::vector<std::string_view> ItemShapes::NamesTaking(std::string_view field) {
    std::vector<std::string_view> takers;
    for (const ShapeEntry& entry : Table())
        if (Reads(entry, field)) takers.push_back(entry.name);
    return takers;
}

ItemShapes::Made ItemShapes::Build(const ItemPieceDesign& piece) {
    Made made;
    Soup body = Base(piece);
    // Registered first, so the body's own look has index 0, the value used below for triangles
    // under all bands.
    LookIndex(made.looks, piece.look);
    const int ends = piece.ends.empty() ? 0 : LookIndex(made.looks, piece.ends);
    // A band from 0.75 on a body 0.4 tall is cut at y = 0.1. After these cuts no triangle crosses
    // a band's start.
    for (const ItemPieceDesign::Band& band : piece.bands) SplitAt(body, (band.from - 0.5f) * piece.size.y);
    std::vector<int> bandTags;
    for (const ItemPieceDesign::Band& band : piece.bands) bandTags.push_back(LookIndex(made.looks, band.look));
    for (size_t t = 0; t < body.tag.size(); ++t) {
        if (body.tag[t] == kEnd) {
            body.tag[t] = ends;
            continue;
        }
        // With the cuts made, the middle of a triangle's corners is enough to tell which band it
        // lies in.
        const float middle = (body.p[static_cast<size_t>(body.tri[3 * t])].y + body.p[static_cast<size_t>(body.tri[3 * t + 1])].y +
                              body.p[static_cast<size_t>(body.tri[3 * t + 2])].y) / 3;
        int tag = 0;
        // The last match wins: with bands from 0.3 and 0.7, a triangle at 0.8 passes both and
        // wears the second.
        for (size_t b = 0; b < piece.bands.size(); ++b)
            if (middle > (piece.bands[b].from - 0.5f) * piece.size.y) tag = bandTags[b];
        body.tag[t] = tag;
    }
    Shaped(body, piece);
    for (const ItemShapeDesign& detail : piece.details) {
        Soup part = Base(detail);
        // A detail gets its own grooves and bend before it is placed, and the body's do not touch
        // it.
        Shaped(part, detail);
        Place(part, detail);
        const int look = LookIndex(made.looks, detail.look);
        const int flat = detail.ends.empty() ? look : LookIndex(made.looks, detail.ends);
        // The tags must become looks before `Append`, because the body's tags already are.
        for (int& tag : part.tag) tag = tag == kEnd ? flat : look;
        body.Append(part);
    }
    made.mesh = ToMesh(body, static_cast<int>(made.looks.size()), ItemShapes::Name(piece.shape));
    return made;
}

// The bare shape in one submesh: it is grooved and bent, but its looks, position and rotation are
// not applied.
std::shared_ptr<Mesh> ItemShapes::Shape(const ItemShapeDesign& shape) {
    Soup soup = Base(shape);
    Shaped(soup, shape);
    for (int& tag : soup.tag) tag = 0;
    return ToMesh(soup, 1, ItemShapes::Name(shape.shape));
}

}  // namespace ws

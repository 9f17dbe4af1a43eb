/*
 * Sorts a mesh's vertices by signed distance to a plane, derives one fate per triangle from them,
 * and then hands the triangles to two halves, cutting those that cross. The constructor does all
 * the sorting and counting, so the room each half needs is known before `Split` adds anything.
 * `Split` walks the submeshes in the constructor's order, because `fates_` is one flat list with
 * no submesh of its own. Edges of the upper half that lie in the plane go to the section, and
 * `ends_` grows by two for each.
 */
#include "platform/slicing/TriangleSplitter.h"

#include <algorithm>
#include <cmath>

#include "platform/slicing/MeshHalf.h"
#include "platform/slicing/MeshSection.h"

namespace ws {

TriangleSplitter::TriangleSplitter(const Mesh& mesh, const Plane& plane, float epsilon, float twins)
    : mesh_(mesh), plane_(plane) {
    const std::vector<Vec3>& vertices = mesh.vertices();
    distance_.resize(vertices.size());
    side_.resize(vertices.size());
    std::vector<int> borderline;  // near the edge of the tolerance, where twins may fall apart
    for (size_t i = 0; i < vertices.size(); ++i) {
        const float d = plane.GetDistanceToPoint(vertices[i]);
        int8_t side = 0;
        // Tested first because a NaN distance fails both comparisons below and would pass for a
        // vertex on the plane.
        if (!std::isfinite(d)) side = kUnusable;
        else if (d > epsilon) side = 1;
        else if (d < -epsilon) side = -1;
        // Twins differ in distance by at most `twins`, so only vertices this close to the
        // tolerance can disagree on being on the plane. With epsilon 0.01 and twins 0.001,
        // distances 0.0105 (above) and 0.0098 (on the plane) are both collected.
        if (std::isfinite(d) && std::fabs(std::fabs(d) - epsilon) <= twins) borderline.push_back(static_cast<int>(i));
        side_[i] = side;
        distance_[i] = d;
    }
    // Must come before the counts and fates below, since it can still move vertices onto the
    // plane.
    MatchTwins(borderline, twins);
    for (const int8_t side : side_) {
        verticesAbove_ += side == 1 || side == 0;
        verticesBelow_ += side == -1 || side == 0;
    }

    upperPerSubmesh_.assign(static_cast<size_t>(mesh.subMeshCount()), 0);
    lowerPerSubmesh_.assign(static_cast<size_t>(mesh.subMeshCount()), 0);
    // Triangles in the plane wait until all are seen: a sliver's facing is rounding noise, so
    // slivers follow the way most of the area in the plane faces.
    struct Flat {
        size_t triangle;
        int submesh;
        float facing;  // twice the area, signed along the normal
        bool sure;
    };
    std::vector<Flat> flats;
    float flatFacing = 0;
    const auto count = [&](Fate fate, int submesh) {
        const auto s = static_cast<size_t>(submesh);
        if (fate == Fate::Upper) {
            ++upper_;
            ++upperPerSubmesh_[s];
        } else if (fate == Fate::Lower) {
            ++lower_;
            ++lowerPerSubmesh_[s];
        } else if (fate == Fate::Crossing) {
            // Two pieces per half is an upper bound: a cut gives one and two, or one and one when
            // it runs through a corner.
            ++crossing_;
            upperPerSubmesh_[s] += 2;
            lowerPerSubmesh_[s] += 2;
        }
    };
    size_t triangles = 0;
    for (int s = 0; s < mesh.subMeshCount(); ++s) triangles += mesh.GetTriangles(s).size() / 3;
    fates_.reserve(triangles);
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        const std::vector<int>& list = mesh.GetTriangles(s);
        for (size_t i = 0; i + 2 < list.size(); i += 3) {
            const Fate fate = FateOf(list[i], list[i + 1], list[i + 2]);
            if (fate == Fate::InPlane) {
                const Vec3 a = vertices[static_cast<size_t>(list[i])], b = vertices[static_cast<size_t>(list[i + 1])],
                           c = vertices[static_cast<size_t>(list[i + 2])];
                // The cross product is as long as twice the triangle's area, and its dot with the
                // unit normal gives that a sign.
                const float facing = Vec3::Dot(Vec3::Cross(b - a, c - a), plane.normal);
                const float longest = std::sqrt(std::max({(b - a).sqrMagnitude(), (c - b).sqrMagnitude(), (a - c).sqrMagnitude()}));
                // Twice the area divided by the longest side is the height over that side, so this
                // asks for a height above epsilon. With a longest side of 2 and epsilon 0.01,
                // `facing` must exceed 0.02.
                flats.push_back({fates_.size(), s, facing, std::fabs(facing) > epsilon * longest});
                flatFacing += facing;
            } else {
                count(fate, s);
            }
            fates_.push_back(fate);
        }
    }
    for (const Flat& flat : flats) {
        const float facing = flat.sure ? flat.facing : flatFacing;
        // The top of a box below the plane faces along the normal and stays with the lower half;
        // the bottom of a box above it faces the other way and goes up. A sum of exactly zero goes
        // up too.
        fates_[flat.triangle] = facing > 0 ? Fate::Lower : Fate::Upper;
        count(fates_[flat.triangle], flat.submesh);
    }
}

void TriangleSplitter::MatchTwins(std::vector<int>& borderline, float twins) {
    // A closed mesh is often closed only by position (seams, a cap beside its walls): twins
    // must fall on the same side, or the cut would leave a chink between their triangles. So
    // when one of a group lies on the plane, all of it does.
    const std::vector<Vec3>& vertices = mesh_.vertices();
    std::sort(borderline.begin(), borderline.end(), [&](int a, int b) {
        return vertices[static_cast<size_t>(a)].x < vertices[static_cast<size_t>(b)].x;
    });
    // Repeated because a vertex moved onto the plane can pull in a neighbour that was too far from
    // the first one. It ends, since each change puts another vertex on the plane and none ever
    // leaves it.
    bool changed = true;
    while (changed) {
        changed = false;
        for (size_t k = 0; k < borderline.size(); ++k) {
            const auto a = static_cast<size_t>(borderline[k]);
            for (size_t j = k; j-- > 0;) {
                const auto b = static_cast<size_t>(borderline[j]);
                // The list is sorted by x, so every earlier vertex is at least this far away as
                // well.
                if (vertices[a].x - vertices[b].x > twins) break;
                if ((side_[a] == 0) == (side_[b] == 0) || Vec3::Distance(vertices[a], vertices[b]) > twins) continue;
                side_[a] = side_[b] = 0;
                changed = true;
            }
        }
    }
}

std::vector<int> TriangleSplitter::IndicesPerSubmesh(bool upper) const {
    std::vector<int> indices = upper ? upperPerSubmesh_ : lowerPerSubmesh_;
    for (int& count : indices) count *= 3;
    return indices;
}

int TriangleSplitter::VerticesAtMost(bool upper) const {
    // Each crossing triangle brings at most two new vertices.
    return (upper ? verticesAbove_ : verticesBelow_) + 2 * crossing_;
}

TriangleSplitter::Fate TriangleSplitter::FateOf(int a, int b, int c) const {
    const int sa = side(a), sb = side(b), sc = side(c);
    // Must stay ahead of the sign tests, where `kUnusable`, being positive, would read as above.
    if (sa == kUnusable || sb == kUnusable || sc == kUnusable) return Fate::Dropped;
    const bool above = sa > 0 || sb > 0 || sc > 0, below = sa < 0 || sb < 0 || sc < 0;
    // Needs corners strictly on both sides: 1, 0, -1 crosses, while 1, 0, 0 only touches the plane
    // and stays whole.
    if (above && below) return Fate::Crossing;
    if (above) return Fate::Upper;
    if (below) return Fate::Lower;
    return Fate::InPlane;
}

void TriangleSplitter::Split(MeshHalf& upper, MeshHalf& lower, MeshSection& section) {
    // A crossing triangle looks up at most two cut edges.
    edges_.Reset(2 * crossing_);
    ends_.clear();
    ends_.reserve(static_cast<size_t>(2 * crossing_ + 16));
    size_t triangle = 0;
    for (int s = 0; s < mesh_.subMeshCount(); ++s) {
        const std::vector<int>& list = mesh_.GetTriangles(s);
        for (size_t i = 0; i + 2 < list.size(); i += 3) {
            const int a = list[i], b = list[i + 1], c = list[i + 2];
            // The counter advances for dropped triangles too, or every later triangle would get
            // its neighbour's fate.
            switch (fates_[triangle++]) {
                case Fate::Upper: Whole(upper, true, s, a, b, c, section); break;
                case Fate::Lower: Whole(lower, false, s, a, b, c, section); break;
                case Fate::Crossing: Cross(upper, lower, s, a, b, c, section); break;
                case Fate::Dropped:
                case Fate::InPlane: break;
            }
        }
    }
}

void TriangleSplitter::Whole(MeshHalf& half, bool upper, int submesh, int a, int b, int c, MeshSection& section) {
    const int ia = half.Vertex(a), ib = half.Vertex(b), ic = half.Vertex(c);
    half.Triangle(submesh, ia, ib, ic);
    // Only the upper half reports edges, so one shared by an upper and a lower triangle reaches
    // the section once.
    if (!upper || (side(a) != 0 && side(b) != 0 && side(c) != 0)) return;
    // The first corner is repeated at the end so that the loop also covers the edge from `c` back
    // to `a`.
    const int corners[4] = {a, b, c, a}, here[4] = {ia, ib, ic, ia};
    for (int k = 0; k < 3; ++k)
        if (side(corners[k]) == 0 && side(corners[k + 1]) == 0)
            Edge(section, half, {here[k], -1, corners[k]}, {here[k + 1], -1, corners[k + 1]});
}

void TriangleSplitter::Edge(MeshSection& section, const MeshHalf& upper, End from, End to) {
    // The section's edge and the two ends are added together; edge k of this split owns ends 2k
    // and 2k + 1.
    section.AddEdge(upper.position(from.upper), upper.position(to.upper));
    ends_.push_back(from);
    ends_.push_back(to);
}

CrossingEdges::Entry TriangleSplitter::CutVertex(MeshHalf& upper, MeshHalf& lower, int a, int b) {
    CrossingEdges::Entry& entry = edges_.Find(a, b);
    // A negative index marks an edge not cut yet. Later triangles on the same edge reuse its
    // vertices.
    if (entry.upper < 0) {
        // Always from the vertex above, so an edge met twice (or its twin across a uv seam)
        // gives the very same position.
        const int from = side(a) > 0 ? a : b, to = from == a ? b : a;
        const float above = distance_[static_cast<size_t>(from)], below = distance_[static_cast<size_t>(to)];
        // Distances 3 and -1 give 3 / 4 = 0.75 of the way down from the upper vertex. The two ends
        // have opposite signs, so the divisor is positive.
        const MeshHalf::Point point = MeshHalf::Between(mesh_, from, to, above / (above - below));
        entry.upper = upper.Add(point);
        entry.lower = lower.Add(point);
    }
    return entry;
}

void TriangleSplitter::Cross(MeshHalf& upper, MeshHalf& lower, int submesh, int a, int b, int c,
                             MeshSection& section) {
    // Turned so that the odd corner comes first: the one on the plane, else the one alone on its side.
    int v[3] = {a, b, c};
    // A crossing triangle has at most one corner on the plane, since the other two must be on
    // opposite sides.
    int odd = 0;
    for (int k = 0; k < 3; ++k)
        if (side(v[k]) == 0) odd = k;
    const bool throughVertex = side(v[odd]) == 0;
    if (!throughVertex)
        for (int k = 0; k < 3; ++k)
            if (side(v[k]) != side(v[(k + 1) % 3]) && side(v[k]) != side(v[(k + 2) % 3])) odd = k;
    // A cyclic turn keeps the winding, so the pieces face the way the triangle did. Sides 1, -1, 1
    // give odd = 1 and the order b, c, a.
    const int v0 = v[odd], v1 = v[(odd + 1) % 3], v2 = v[(odd + 2) % 3];

    if (throughVertex) {
        // v1 and v2 lie on opposite sides: one cut, two triangles.
        const CrossingEdges::Entry x = CutVertex(upper, lower, v1, v2);
        // The corner on the plane belongs to both pieces, so each half gets it.
        const int zu = upper.Vertex(v0), zl = lower.Vertex(v0);
        if (side(v1) > 0) {
            const int u1 = upper.Vertex(v1), l2 = lower.Vertex(v2);
            upper.Triangle(submesh, zu, u1, x.upper);
            lower.Triangle(submesh, zl, x.lower, l2);
            // The edge runs in the winding order of the upper piece, here from the cut back to the
            // corner. The other branch swaps the ends for the same reason, which keeps the
            // section's edges in one consistent direction.
            Edge(section, upper, {x.upper, x.lower, -1}, {zu, zl, v0});
        } else {
            const int l1 = lower.Vertex(v1), u2 = upper.Vertex(v2);
            lower.Triangle(submesh, zl, l1, x.lower);
            upper.Triangle(submesh, zu, x.upper, u2);
            Edge(section, upper, {zu, zl, v0}, {x.upper, x.lower, -1});
        }
        return;
    }

    // v0 alone: a triangle on its side, a quad (two triangles) on the other.
    const CrossingEdges::Entry x = CutVertex(upper, lower, v0, v1);
    const CrossingEdges::Entry y = CutVertex(upper, lower, v0, v2);
    if (side(v0) > 0) {
        const int u0 = upper.Vertex(v0);
        upper.Triangle(submesh, u0, x.upper, y.upper);
        const int l1 = lower.Vertex(v1), l2 = lower.Vertex(v2);
        // The quad x, v1, v2, y is split along the diagonal from x to v2.
        lower.Triangle(submesh, x.lower, l1, l2);
        lower.Triangle(submesh, x.lower, l2, y.lower);
        Edge(section, upper, {x.upper, x.lower, -1}, {y.upper, y.lower, -1});
    } else {
        const int l0 = lower.Vertex(v0);
        lower.Triangle(submesh, l0, x.lower, y.lower);
        const int u1 = upper.Vertex(v1), u2 = upper.Vertex(v2);
        upper.Triangle(submesh, x.upper, u1, u2);
        upper.Triangle(submesh, x.upper, u2, y.upper);
        // Here the upper piece is the quad, whose winding closes from y back to x, the reverse of
        // the case above.
        Edge(section, upper, {y.upper, y.lower, -1}, {x.upper, x.lower, -1});
    }
}

}  // namespace ws

#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Plane.h"
#include "platform/render/Mesh.h"
#include "platform/slicing/CrossingEdges.h"

namespace ws {

class MeshHalf;
class MeshSection;

/// Sorts a mesh's triangles to the two sides of a plane and splits those that cross it. A
/// vertex within `epsilon` of the plane counts as on it: it goes to both halves unmoved, and a
/// triangle through it splits in two, not three. A triangle lying in the plane goes to the half
/// its front faces away from (facing along the normal: the lower half's top), so that each
/// half stays closed; one too thin for its facing to mean anything goes the way most of the
/// area in the plane faces.
class TriangleSplitter {
public:
    /// `mesh` must outlive the splitter; `plane` has a unit normal. Vertices closer than `twins`
    /// are taken for copies of one point (split for uv or normals) and kept on one side.
    TriangleSplitter(const Mesh& mesh, const Plane& plane, float epsilon, float twins);

    /// True when both halves get a triangle.
    bool cuts() const { return crossing_ > 0 || (upper_ > 0 && lower_ > 0); }
    /// Room each half needs for its triangles' indices, per submesh, and for its vertices.
    std::vector<int> IndicesPerSubmesh(bool upper) const;
    int VerticesAtMost(bool upper) const;
    int crossingTriangles() const { return crossing_; }

    /// Where an edge end given to the section lives in the halves: its index in each (lower -1
    /// when unknown then) and the source vertex it copies (-1 for a new one on a cut edge).
    struct End {
        int upper, lower, source;
    };

    /// Fills both halves; the upper half's edges in the plane go to `section`.
    void Split(MeshHalf& upper, MeshHalf& lower, MeshSection& section);
    /// One per edge end given to the section, in the same order.
    const std::vector<End>& sectionEnds() const { return ends_; }

private:
    static constexpr int8_t kUnusable = 2;

    // Dropped: a corner is not a finite point. InPlane: only until sorted to a side.
    enum class Fate : uint8_t { Upper, Lower, Crossing, Dropped, InPlane };

    void MatchTwins(std::vector<int>& borderline, float twins);
    Fate FateOf(int a, int b, int c) const;
    void Whole(MeshHalf& half, bool upper, int submesh, int a, int b, int c, MeshSection& section);
    void Cross(MeshHalf& upper, MeshHalf& lower, int submesh, int a, int b, int c, MeshSection& section);
    void Edge(MeshSection& section, const MeshHalf& upper, End from, End to);
    CrossingEdges::Entry CutVertex(MeshHalf& upper, MeshHalf& lower, int a, int b);
    int side(int vertex) const { return side_[static_cast<size_t>(vertex)]; }

    const Mesh& mesh_;
    Plane plane_;
    std::vector<float> distance_;
    std::vector<int8_t> side_;  // +1 above, -1 below, 0 on the plane, kUnusable for a non-finite position
    std::vector<Fate> fates_;   // per triangle, all submeshes in a row
    std::vector<int> upperPerSubmesh_, lowerPerSubmesh_;  // triangles, split pieces counted as two
    int upper_ = 0, lower_ = 0, crossing_ = 0;
    int verticesAbove_ = 0, verticesBelow_ = 0;  // on the plane counts for both
    CrossingEdges edges_;
    std::vector<End> ends_;
};

}  // namespace ws

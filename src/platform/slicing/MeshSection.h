#pragma once

#include <vector>

#include "platform/math/Plane.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"

namespace ws {

/// Where a plane cuts a mesh: the edges in the plane that border the upper half, their ends
/// welded by position (a mesh splits vertices along uv seams), joined into closed loops and
/// sorted into outlines with their holes. Works in the plane's 2D basis, oriented so that
/// counter-clockwise there faces along the plane's normal.
class MeshSection {
public:
    /// An outer loop (counter-clockwise) and the loops of the holes inside it (clockwise).
    struct Outline {
        int outer = -1;
        std::vector<int> holes;
    };

    /// Points closer than `weld` (mesh units) are one point; a loop left open by no more than
    /// `gap` is closed across it.
    MeshSection(const Plane& plane, float weld, float gap);

    void Reserve(int edges);
    /// An edge of the upper half lying in the plane, in the direction that half's triangle runs it.
    void AddEdge(Vec3 from, Vec3 to);
    /// Welds, cancels edges met both ways, joins loops; what cannot close is dropped.
    void Build();

    Vec2 Project(Vec3 point) const { return {Vec3::Dot(point, u_), Vec3::Dot(point, v_)}; }
    /// The welded points, in mesh space and in the plane's basis.
    const std::vector<Vec3>& points() const { return points_; }
    const std::vector<Vec2>& flat() const { return flat_; }
    /// The point each added edge end became, two per edge in the order added: where the caller
    /// moves its vertices so that they meet the cap exactly.
    const std::vector<int>& endPoints() const { return endPoint_; }
    /// Each loop lists point indices, without repeating the first at the end.
    const std::vector<std::vector<int>>& loops() const { return loops_; }
    const std::vector<Outline>& outlines() const { return outlines_; }

private:
    struct Edge {
        int from, to;
    };

    void Weld();
    void CancelOpposites();
    void JoinLoops();
    void CloseChains(std::vector<std::vector<int>>& chains);
    void KeepLoop(const std::vector<int>& loop);
    void SortIntoOutlines();
    int NextEdge(int at, Vec2 arriving) const;

    Vec3 u_, v_;
    float weld_;
    float gap_;
    std::vector<Vec3> ends_;  // two per edge, as added
    std::vector<int> endPoint_;  // welded point of each end
    std::vector<Vec3> points_;
    std::vector<Vec2> flat_;
    std::vector<Edge> edges_;
    std::vector<int> firstOut_;  // edges leaving point i: outgoing_[firstOut_[i] .. firstOut_[i + 1])
    std::vector<int> outgoing_;
    std::vector<bool> used_;
    std::vector<std::vector<int>> loops_;
    std::vector<double> areas_;  // signed, per loop
    std::vector<Outline> outlines_;
};

}  // namespace ws

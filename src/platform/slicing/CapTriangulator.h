#pragma once

#include <vector>

#include "platform/math/Vec2.h"

namespace ws {

/// Ear clipping of one outline with holes: each hole is first joined to the outline by a
/// bridge to a vertex it can see (from its rightmost vertex), which makes one polygon that
/// runs around the outline and in and out of every hole. Keeps its buffers between calls.
class CapTriangulator {
public:
    /// Appends to `triangles` index triples into `points`, counter-clockwise, covering `outer`
    /// (counter-clockwise) minus `holes` (clockwise), every edge of the polygon in exactly one
    /// triangle. A hole that finds no bridge is left out; where rounding leaves no proper ear,
    /// a sliver may come out turned over rather than leave a gap.
    void Triangulate(const std::vector<Vec2>& points, const std::vector<int>& outer,
                     const std::vector<const std::vector<int>*>& holes, std::vector<int>& triangles);

private:
    void Bridge(const std::vector<int>& hole);
    void ClipEars(std::vector<int>& triangles);
    Vec2 at(int node) const { return (*points_)[static_cast<size_t>(ring_[static_cast<size_t>(node)])]; }
    bool Same(int nodeA, int nodeB) const;
    bool Reflex(int node) const;
    bool IsEar(int node, bool strict) const;
    void Remove(int node);

    const std::vector<Vec2>* points_ = nullptr;
    std::vector<int> ring_;  // point indices around the polygon, bridges and all
    std::vector<int> order_;  // holes, rightmost first
    std::vector<int> prev_, next_;
    std::vector<char> reflex_;
    int reflexCount_ = 0;
};

}  // namespace ws

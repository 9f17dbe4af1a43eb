#include "platform/slicing/CapTriangulator.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"  // kInfinity

namespace ws {

namespace {

// Twice the signed area of a b c: positive when they turn counter-clockwise.
double Orient(Vec2 a, Vec2 b, Vec2 c) {
    return (static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
           (static_cast<double>(b.y) - a.y) * (static_cast<double>(c.x) - a.x);
}

// Inside or on the border of triangle a b c, whichever way it turns.
bool InTriangle(Vec2 a, Vec2 b, Vec2 c, Vec2 p) {
    const double d1 = Orient(a, b, p), d2 = Orient(b, c, p), d3 = Orient(c, a, p);
    const bool negative = d1 < 0 || d2 < 0 || d3 < 0, positive = d1 > 0 || d2 > 0 || d3 > 0;
    return !(negative && positive);
}

// Strictly inside a counter-clockwise triangle.
bool StrictlyInTriangle(Vec2 a, Vec2 b, Vec2 c, Vec2 p) {
    return Orient(a, b, p) > 0 && Orient(b, c, p) > 0 && Orient(c, a, p) > 0;
}

// True when the way from corner b (between a and c of a counter-clockwise polygon) to p starts
// inside the polygon.
bool OpensTowards(Vec2 a, Vec2 b, Vec2 c, Vec2 p) {
    if (Orient(a, b, c) >= 0) return Orient(a, b, p) >= 0 && Orient(b, c, p) >= 0;
    return Orient(a, b, p) >= 0 || Orient(b, c, p) >= 0;
}

}  // namespace

void CapTriangulator::Triangulate(const std::vector<Vec2>& points, const std::vector<int>& outer,
                                  const std::vector<const std::vector<int>*>& holes, std::vector<int>& triangles) {
    points_ = &points;
    ring_.assign(outer.begin(), outer.end());
    // Rightmost holes first, so each later bridge may land on a hole already joined.
    std::vector<float> rightmost(holes.size());
    order_.clear();
    for (size_t h = 0; h < holes.size(); ++h) {
        if (holes[h]->size() < 3) continue;
        float x = -Mathf::kInfinity;
        for (const int p : *holes[h]) x = std::max(x, points[static_cast<size_t>(p)].x);
        rightmost[h] = x;
        order_.push_back(static_cast<int>(h));
    }
    std::sort(order_.begin(), order_.end(),
              [&](int a, int b) { return rightmost[static_cast<size_t>(a)] > rightmost[static_cast<size_t>(b)]; });
    for (const int h : order_) Bridge(*holes[static_cast<size_t>(h)]);
    ClipEars(triangles);
}

void CapTriangulator::Bridge(const std::vector<int>& hole) {
    const std::vector<Vec2>& points = *points_;
    size_t m = 0;
    for (size_t i = 1; i < hole.size(); ++i)
        if (points[static_cast<size_t>(hole[i])].x > points[static_cast<size_t>(hole[m])].x) m = i;
    const Vec2 hm = points[static_cast<size_t>(hole[m])];
    const int n = static_cast<int>(ring_.size());

    // The nearest edge that a ray from the hole towards +x meets from inside: one going up.
    int hit = -1;
    double hitX = 0;
    for (int k = 0; k < n; ++k) {
        const Vec2 a = at(k), b = at((k + 1) % n);
        if (!(a.y <= hm.y && hm.y <= b.y && a.y < b.y)) continue;
        const double x = a.x + (static_cast<double>(hm.y) - a.y) * (static_cast<double>(b.x) - a.x) / (b.y - a.y);
        if (x < hm.x || (hit >= 0 && x >= hitX)) continue;
        hit = k;
        hitX = x;
    }
    if (hit < 0) return;
    const int hitNext = (hit + 1) % n;
    int p = at(hit).y == hm.y ? hit : at(hitNext).y == hm.y ? hitNext : at(hit).x > at(hitNext).x ? hit : hitNext;

    // A reflex corner inside the triangle hole-hit-p would block the view of p: of those, the
    // one closest in angle to the ray is visible.
    const Vec2 hitPoint{static_cast<float>(hitX), hm.y};
    const Vec2 pp = at(p);
    const int seen = ring_[static_cast<size_t>(p)];
    double bestTan = 0, bestDistance = 0;
    bool replaced = false;
    // A ray that meets p itself sees it: there is no triangle to search.
    const bool direct = pp.y == hm.y && static_cast<double>(pp.x) == hitX;
    for (int k = 0; k < n && !direct; ++k) {
        if (ring_[static_cast<size_t>(k)] == seen) continue;
        const Vec2 r = at(k), before = at((k + n - 1) % n), after = at((k + 1) % n);
        if (r.x < hm.x || Orient(before, r, after) > 0 || !InTriangle(hm, hitPoint, pp, r)) continue;
        const double dx = static_cast<double>(r.x) - hm.x, dy = std::fabs(static_cast<double>(r.y) - hm.y);
        const double tan = dx > 0 ? dy / dx : Mathf::kInfinity, distance = dx * dx + dy * dy;
        if (!replaced || tan < bestTan || (tan == bestTan && distance < bestDistance)) {
            p = k;
            bestTan = tan;
            bestDistance = distance;
            replaced = true;
        }
    }

    // A point met twice (the foot of an earlier bridge) has one corner per visit: the bridge
    // must leave from the one that opens towards the hole.
    const auto opens = [&](int k) { return OpensTowards(at((k + n - 1) % n), at(k), at((k + 1) % n), hm); };
    if (!opens(p))
        for (int k = 0; k < n; ++k)
            if (k != p && Same(k, p) && opens(k)) {
                p = k;
                break;
            }

    // around the outline to p, across to the hole, once round it, and back to p
    std::vector<int> inserted;
    inserted.reserve(hole.size() + 2);
    for (size_t i = 0; i <= hole.size(); ++i) inserted.push_back(hole[(m + i) % hole.size()]);
    inserted.push_back(ring_[static_cast<size_t>(p)]);
    ring_.insert(ring_.begin() + p + 1, inserted.begin(), inserted.end());
}

bool CapTriangulator::Same(int a, int b) const {
    return ring_[static_cast<size_t>(a)] == ring_[static_cast<size_t>(b)] || at(a) == at(b);
}

bool CapTriangulator::Reflex(int node) const {
    return Orient(at(prev_[static_cast<size_t>(node)]), at(node), at(next_[static_cast<size_t>(node)])) <= 0;
}

bool CapTriangulator::IsEar(int node, bool strict) const {
    const int p = prev_[static_cast<size_t>(node)], q = next_[static_cast<size_t>(node)];
    const Vec2 a = at(p), b = at(node), c = at(q);
    if (Orient(a, b, c) <= 0) return false;
    // Only a corner that turns the other way (or not at all) can lie inside an ear.
    if (reflexCount_ == 0) return true;
    for (int r = next_[static_cast<size_t>(q)]; r != p; r = next_[static_cast<size_t>(r)]) {
        if (!reflex_[static_cast<size_t>(r)] || Same(r, p) || Same(r, node) || Same(r, q)) continue;
        const Vec2 point = at(r);
        if (strict ? StrictlyInTriangle(a, b, c, point) : InTriangle(a, b, c, point)) return false;
    }
    return true;
}

void CapTriangulator::Remove(int node) {
    const int p = prev_[static_cast<size_t>(node)], q = next_[static_cast<size_t>(node)];
    next_[static_cast<size_t>(p)] = q;
    prev_[static_cast<size_t>(q)] = p;
    if (reflex_[static_cast<size_t>(node)]) --reflexCount_;
    for (const int neighbour : {p, q}) {
        const bool now = Reflex(neighbour);
        char& was = reflex_[static_cast<size_t>(neighbour)];
        reflexCount_ += (now ? 1 : 0) - (was ? 1 : 0);
        was = now;
    }
}

void CapTriangulator::ClipEars(std::vector<int>& triangles) {
    const int n = static_cast<int>(ring_.size());
    if (n < 3) return;
    prev_.resize(static_cast<size_t>(n));
    next_.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        prev_[static_cast<size_t>(i)] = (i + n - 1) % n;
        next_[static_cast<size_t>(i)] = (i + 1) % n;
    }
    reflex_.resize(static_cast<size_t>(n));
    reflexCount_ = 0;
    for (int i = 0; i < n; ++i) {
        reflex_[static_cast<size_t>(i)] = Reflex(i);
        reflexCount_ += reflex_[static_cast<size_t>(i)] ? 1 : 0;
    }
    const auto emit = [&](int node) {
        triangles.push_back(ring_[static_cast<size_t>(prev_[static_cast<size_t>(node)])]);
        triangles.push_back(ring_[static_cast<size_t>(node)]);
        triangles.push_back(ring_[static_cast<size_t>(next_[static_cast<size_t>(node)])]);
    };

    int remaining = n, node = 0, idle = 0;
    bool strict = false;
    while (remaining > 3) {
        const int p = prev_[static_cast<size_t>(node)], q = next_[static_cast<size_t>(node)];
        // A repeated point or a spike out and back (a bridge whose hole is done) has no area.
        const bool empty = Same(node, q) || Same(p, q);
        const bool ear = !empty && IsEar(node, strict);
        if (empty || ear) {
            if (ear) emit(node);
            Remove(node);
            --remaining;
            node = p;
            idle = 0;
            strict = false;
            continue;
        }
        node = q;
        if (++idle < remaining) continue;
        // A full round without an ear: first let corners on an ear's border through, then clip
        // the widest corner whatever it covers. Rounding can leave a sliver turned inside out;
        // it is clipped all the same, as a gap in the cap would open the mesh.
        idle = 0;
        if (!strict) {
            strict = true;
            continue;
        }
        int widest = node;
        double widestArea = -Mathf::kInfinity;
        int k = node;
        for (int i = 0; i < remaining; ++i, k = next_[static_cast<size_t>(k)]) {
            const double area = Orient(at(prev_[static_cast<size_t>(k)]), at(k), at(next_[static_cast<size_t>(k)]));
            if (area > widestArea) {
                widest = k;
                widestArea = area;
            }
        }
        emit(widest);
        node = prev_[static_cast<size_t>(widest)];
        Remove(widest);
        --remaining;
        strict = false;
    }
    const int p = prev_[static_cast<size_t>(node)], q = next_[static_cast<size_t>(node)];
    if (!Same(p, node) && !Same(node, q) && !Same(p, q)) emit(node);
}

}  // namespace ws

#include "platform/slicing/MeshSection.h"

#include <algorithm>
#include <cmath>
#include <numeric>  // std::iota

namespace ws {

namespace {

double Cross(Vec2 a, Vec2 b) { return static_cast<double>(a.x) * b.y - static_cast<double>(a.y) * b.x; }

double SignedArea(const std::vector<Vec2>& flat, const std::vector<int>& loop) {
    double twice = 0;
    for (size_t i = 0, j = loop.size() - 1; i < loop.size(); j = i++)
        twice += Cross(flat[static_cast<size_t>(loop[j])], flat[static_cast<size_t>(loop[i])]);
    return twice * 0.5;
}

// Even-odd crossings of a ray towards +x.
bool Inside(const std::vector<Vec2>& flat, const std::vector<int>& loop, Vec2 p) {
    bool inside = false;
    for (size_t i = 0, j = loop.size() - 1; i < loop.size(); j = i++) {
        const Vec2 a = flat[static_cast<size_t>(loop[i])], b = flat[static_cast<size_t>(loop[j])];
        if ((a.y > p.y) == (b.y > p.y)) continue;
        const double x = a.x + (static_cast<double>(p.y) - a.y) * (static_cast<double>(b.x) - a.x) / (b.y - a.y);
        if (p.x < x) inside = !inside;
    }
    return inside;
}

int Root(std::vector<int>& parent, int i) {
    while (parent[static_cast<size_t>(i)] != i) {
        const int up = parent[static_cast<size_t>(parent[static_cast<size_t>(i)])];
        parent[static_cast<size_t>(i)] = up;
        i = up;
    }
    return i;
}

}  // namespace

MeshSection::MeshSection(const Plane& plane, float weld, float gap) : weld_(weld), gap_(gap) {
    // Any unit u across the normal with v = n x u gives Cross(u, v) = n.
    const Vec3 n = plane.normal;
    const Vec3 away = std::fabs(n.y) < 0.9f ? Vec3::up() : Vec3::right();
    u_ = Vec3::Cross(n, away);
    u_ = u_ / u_.magnitude();
    v_ = Vec3::Cross(n, u_);
}

void MeshSection::Reserve(int edges) { ends_.reserve(static_cast<size_t>(edges) * 2); }

void MeshSection::AddEdge(Vec3 from, Vec3 to) {
    ends_.push_back(from);
    ends_.push_back(to);
}

void MeshSection::Build() {
    points_.clear();
    flat_.clear();
    loops_.clear();
    areas_.clear();
    outlines_.clear();
    if (ends_.empty()) return;
    Weld();
    CancelOpposites();
    JoinLoops();
    SortIntoOutlines();
}

void MeshSection::Weld() {
    const size_t count = ends_.size();
    std::vector<Vec2> flatEnds(count);
    for (size_t i = 0; i < count; ++i) flatEnds[i] = Project(ends_[i]);
    std::vector<int> order(count);
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        return flatEnds[static_cast<size_t>(a)].x < flatEnds[static_cast<size_t>(b)].x;
    });
    std::vector<int> parent(count);
    std::iota(parent.begin(), parent.end(), 0);
    const float reach = weld_ * weld_;
    for (size_t k = 0; k < count; ++k) {
        const Vec2 p = flatEnds[static_cast<size_t>(order[k])];
        for (size_t j = k; j-- > 0;) {
            const Vec2 q = flatEnds[static_cast<size_t>(order[j])];
            if (p.x - q.x > weld_) break;
            if ((p - q).sqrMagnitude() <= reach) {
                const int a = Root(parent, order[k]), b = Root(parent, order[j]);
                parent[static_cast<size_t>(std::max(a, b))] = std::min(a, b);
            }
        }
    }
    // One point per group, at its first end's position, numbered in the order the edges came.
    endPoint_.assign(count, -1);
    for (size_t i = 0; i < count; ++i) {
        const auto root = static_cast<size_t>(Root(parent, static_cast<int>(i)));
        if (endPoint_[root] < 0) {
            endPoint_[root] = static_cast<int>(points_.size());
            points_.push_back(ends_[root]);
            flat_.push_back(flatEnds[root]);
        }
        endPoint_[i] = endPoint_[root];
    }
}

void MeshSection::CancelOpposites() {
    // An edge met both ways lies between two triangles of the upper half: it borders nothing.
    std::vector<Edge> all;
    all.reserve(ends_.size() / 2);
    for (size_t e = 0; e + 1 < ends_.size(); e += 2) {
        const int from = endPoint_[e], to = endPoint_[e + 1];
        if (from != to) all.push_back({from, to});
    }
    std::sort(all.begin(), all.end(), [](const Edge& a, const Edge& b) {
        const int aLow = std::min(a.from, a.to), bLow = std::min(b.from, b.to);
        if (aLow != bLow) return aLow < bLow;
        return std::max(a.from, a.to) < std::max(b.from, b.to);
    });
    edges_.clear();
    for (size_t i = 0; i < all.size();) {
        const int low = std::min(all[i].from, all[i].to), high = std::max(all[i].from, all[i].to);
        int net = 0;  // upward runs minus downward ones
        size_t j = i;
        for (; j < all.size() && std::min(all[j].from, all[j].to) == low && std::max(all[j].from, all[j].to) == high; ++j)
            net += all[j].from == low ? 1 : -1;
        for (; net > 0; --net) edges_.push_back({low, high});
        for (; net < 0; ++net) edges_.push_back({high, low});
        i = j;
    }
}

int MeshSection::NextEdge(int at, Vec2 arriving) const {
    // Where loops touch at a point, the sharpest left turn keeps each loop to its own region.
    int best = -1;
    double bestTurn = -10;
    for (int k = firstOut_[static_cast<size_t>(at)]; k < firstOut_[static_cast<size_t>(at) + 1]; ++k) {
        const int e = outgoing_[static_cast<size_t>(k)];
        if (used_[static_cast<size_t>(e)]) continue;
        const Vec2 leaving = flat_[static_cast<size_t>(edges_[static_cast<size_t>(e)].to)] - flat_[static_cast<size_t>(at)];
        const double turn = std::atan2(Cross(arriving, leaving), Vec2::Dot(arriving, leaving));
        if (best < 0 || turn > bestTurn) {
            best = e;
            bestTurn = turn;
        }
    }
    return best;
}

void MeshSection::JoinLoops() {
    const size_t pointCount = points_.size();
    firstOut_.assign(pointCount + 1, 0);
    for (const Edge& e : edges_) ++firstOut_[static_cast<size_t>(e.from) + 1];
    for (size_t i = 0; i < pointCount; ++i) firstOut_[i + 1] += firstOut_[i];
    outgoing_.assign(edges_.size(), -1);
    std::vector<int> fill(firstOut_.begin(), firstOut_.end() - 1);
    for (size_t e = 0; e < edges_.size(); ++e)
        outgoing_[static_cast<size_t>(fill[static_cast<size_t>(edges_[e].from)]++)] = static_cast<int>(e);
    used_.assign(edges_.size(), false);

    // Walks that stop short are kept as chains, each from its first point to where it stopped.
    std::vector<std::vector<int>> chains;
    std::vector<int> walk;
    for (size_t start = 0; start < edges_.size(); ++start) {
        if (used_[start]) continue;
        used_[start] = true;
        const int first = edges_[start].from;
        walk.assign(1, first);
        int at = edges_[start].to;
        Vec2 arriving = flat_[static_cast<size_t>(at)] - flat_[static_cast<size_t>(first)];
        // Every step uses up an edge, so the walk ends.
        while (at != first) {
            const int e = NextEdge(at, arriving);
            if (e < 0) break;
            used_[static_cast<size_t>(e)] = true;
            walk.push_back(at);
            const int to = edges_[static_cast<size_t>(e)].to;
            arriving = flat_[static_cast<size_t>(to)] - flat_[static_cast<size_t>(at)];
            at = to;
        }
        if (at == first) {
            KeepLoop(walk);
        } else {
            walk.push_back(at);
            chains.push_back(walk);
        }
    }
    CloseChains(chains);
}

void MeshSection::CloseChains(std::vector<std::vector<int>>& chains) {
    // Pieces of one chain meet end to start. What still has a gap (twin vertices a hair apart
    // whose cuts drifted apart along an edge that grazes the plane, an open mesh) is closed by
    // taking the end for the nearest start within `gap_`; the rest is closed straight across.
    std::vector<bool> alive(chains.size(), true);
    std::vector<int> alias(points_.size(), -1);
    const float reach = gap_ * gap_;
    for (size_t c = 0; c < chains.size(); ++c) {
        if (!alive[c]) continue;
        alive[c] = false;
        std::vector<int>& chain = chains[c];
        while (true) {
            const int end = chain.back();
            if (end == chain.front()) {
                chain.pop_back();
                KeepLoop(chain);
                break;
            }
            int next = -1;
            float nearest = (flat_[static_cast<size_t>(end)] - flat_[static_cast<size_t>(chain.front())]).sqrMagnitude();
            bool closes = nearest <= reach;
            for (size_t d = 0; d < chains.size(); ++d) {
                if (!alive[d]) continue;
                const int start = chains[d].front();
                const float apart = (flat_[static_cast<size_t>(end)] - flat_[static_cast<size_t>(start)]).sqrMagnitude();
                if (start == end || (apart <= reach && apart < nearest)) {
                    next = static_cast<int>(d);
                    nearest = apart;
                    closes = false;
                    if (start == end) break;
                }
            }
            if (closes) {
                alias[static_cast<size_t>(end)] = chain.front();
                chain.pop_back();
                KeepLoop(chain);
                break;
            }
            if (next < 0) {
                // Nothing meets its end: the section of an open surface (a shell drawn mirrored
                // on its other side, say) is closed by the chord between its ends.
                KeepLoop(chain);
                break;
            }
            const std::vector<int>& more = chains[static_cast<size_t>(next)];
            if (more.front() != end) alias[static_cast<size_t>(end)] = more.front();
            chain.pop_back();
            chain.insert(chain.end(), more.begin(), more.end());
            alive[static_cast<size_t>(next)] = false;
        }
    }
    // Ends taken for another point go there (the count stops a cycle, which cannot form).
    for (int& point : endPoint_) {
        for (int hops = 0; alias[static_cast<size_t>(point)] >= 0 && hops < static_cast<int>(alias.size()); ++hops)
            point = alias[static_cast<size_t>(point)];
    }
}

void MeshSection::KeepLoop(const std::vector<int>& loop) {
    if (loop.size() < 3) return;
    const double area = SignedArea(flat_, loop);
    if (std::fabs(area) <= static_cast<double>(weld_) * weld_) return;
    loops_.push_back(loop);
    areas_.push_back(area);
}

void MeshSection::SortIntoOutlines() {
    std::vector<int> outlineOf(loops_.size(), -1);
    for (size_t i = 0; i < loops_.size(); ++i)
        if (areas_[i] > 0) {
            outlineOf[i] = static_cast<int>(outlines_.size());
            outlines_.push_back({static_cast<int>(i), {}});
        }
    // A hole belongs to the smallest outer loop around it; one inside none is dropped.
    for (size_t h = 0; h < loops_.size(); ++h) {
        if (areas_[h] > 0) continue;
        const std::vector<int>& hole = loops_[h];
        const Vec2 probe = (flat_[static_cast<size_t>(hole[0])] + flat_[static_cast<size_t>(hole[1])]) * 0.5f;
        int best = -1;
        for (size_t o = 0; o < loops_.size(); ++o) {
            if (areas_[o] <= -areas_[h] || !Inside(flat_, loops_[o], probe)) continue;
            if (best < 0 || areas_[o] < areas_[static_cast<size_t>(best)]) best = static_cast<int>(o);
        }
        if (best >= 0) outlines_[static_cast<size_t>(outlineOf[static_cast<size_t>(best)])].holes.push_back(static_cast<int>(h));
    }
}

}  // namespace ws

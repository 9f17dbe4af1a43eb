#pragma once

#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/render/Mesh.h"

namespace ws::test {

/// What is wrong with a mesh that should be closed, or empty when it is: every edge of every
/// triangle (all submeshes together, vertices welded by position) must be met by exactly one
/// other triangle running the other way. Triangles of no area are left out.
inline std::string OpenEdges(const Mesh& mesh) {
    const auto key = [&](int index) {
        const Vec3 p = mesh.vertices()[static_cast<size_t>(index)];
        constexpr float kGrid = 1e5f;  // positions equal to 1e-5 units are one point
        return std::make_tuple(std::lround(p.x * kGrid), std::lround(p.y * kGrid), std::lround(p.z * kGrid));
    };
    using Point = decltype(key(0));
    std::map<std::pair<Point, Point>, int> directed;
    const std::vector<int> triangles = mesh.triangles();
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const Point a = key(triangles[t]), b = key(triangles[t + 1]), c = key(triangles[t + 2]);
        if (a == b || b == c || c == a) continue;
        ++directed[{a, b}];
        ++directed[{b, c}];
        ++directed[{c, a}];
    }
    int unmatched = 0;
    for (const auto& [edge, count] : directed) {
        const auto back = directed.find({edge.second, edge.first});
        if (count != 1 || back == directed.end() || back->second != 1) ++unmatched;
    }
    return unmatched == 0 ? std::string() : std::to_string(unmatched) + " of " + std::to_string(directed.size()) +
                                                " edges are open, doubled or run the same way as their twin";
}

/// The enclosed volume, positive when the triangles face outwards.
inline float Volume(const Mesh& mesh) {
    double volume = 0;
    const std::vector<int> triangles = mesh.triangles();
    const auto& v = mesh.vertices();
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const Vec3 a = v[static_cast<size_t>(triangles[t])], b = v[static_cast<size_t>(triangles[t + 1])],
                   c = v[static_cast<size_t>(triangles[t + 2])];
        volume += Vec3::Dot(a, Vec3::Cross(b, c));
    }
    return static_cast<float>(volume / 6.0);
}

}  // namespace ws::test

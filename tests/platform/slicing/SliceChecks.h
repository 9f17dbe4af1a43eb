#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "platform/math/Plane.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshBuilder.h"

namespace ws::test {

// Meshes to cut and the checks a good cut passes, for the slicing tests.

/// One integer cell of a voxel shape, 1 unit wide, from (x, y, z) to (x + 1, y + 1, z + 1).
using Cell = std::array<int, 3>;

/// The closed surface around `cells`: a unit square of two triangles wherever a filled cell
/// meets an empty one, each face with its own vertices (as a modelled mesh has), facing out.
inline std::shared_ptr<Mesh> Cells(const std::vector<Cell>& cells) {
    const std::set<Cell> filled(cells.begin(), cells.end());
    MeshBuilder builder;
    for (const Cell& c : cells)
        for (int axis = 0; axis < 3; ++axis)
            for (const int sign : {-1, 1}) {
                Cell beside = c;
                beside[static_cast<size_t>(axis)] += sign;
                if (filled.count(beside)) continue;
                Vec3 normal;
                normal[axis] = static_cast<float>(sign);
                const int u = (axis + 1) % 3, v = (axis + 2) % 3;
                int corners[4];
                for (int k = 0; k < 4; ++k) {
                    Vec3 p{static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2])};
                    p[axis] += sign > 0 ? 1.0f : 0.0f;
                    const int du = k == 1 || k == 2, dv = k >= 2;
                    p[u] += static_cast<float>(du);
                    p[v] += static_cast<float>(dv);
                    corners[k] = builder.Add(p, normal, {static_cast<float>(du), static_cast<float>(dv)});
                }
                builder.Quad(corners[0], corners[1], corners[2], corners[3], normal);
            }
    return builder.Finish("Cells");
}

/// An id per vertex, equal for vertices within `tolerance` of each other, or of a chain of
/// such (so every triangle sees the same welding).
inline std::vector<int> WeldedIds(const Mesh& mesh, float tolerance) {
    const std::vector<Vec3>& v = mesh.vertices();
    std::vector<int> root(v.size());
    for (size_t i = 0; i < v.size(); ++i) root[i] = static_cast<int>(i);
    const auto find = [&](int i) {
        while (root[static_cast<size_t>(i)] != i) i = root[static_cast<size_t>(i)];
        return i;
    };
    for (size_t i = 0; i < v.size(); ++i)
        for (size_t j = i + 1; j < v.size(); ++j)
            if (Vec3::Distance(v[i], v[j]) <= tolerance) {
                const int a = find(static_cast<int>(i)), b = find(static_cast<int>(j));
                root[static_cast<size_t>(std::max(a, b))] = std::min(a, b);
            }
    std::vector<int> id(v.size());
    for (size_t i = 0; i < v.size(); ++i) id[i] = find(static_cast<int>(i));
    return id;
}

/// Watertight by position (vertices within `tolerance` are one): every edge of every triangle,
/// all submeshes together, is met exactly once each way. Also: nothing is NaN, normals are unit
/// and every vertex is used.
inline ::testing::AssertionResult Closed(const Mesh& mesh, float tolerance = 1e-5f) {
    for (const Vec3& p : mesh.vertices())
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
            return ::testing::AssertionFailure() << "a position is not finite";
    for (const Vec3& n : mesh.normals())
        if (!(std::fabs(n.magnitude() - 1.0f) < 1e-3f)) return ::testing::AssertionFailure() << "a normal is not unit";
    for (const Vec2& uv : mesh.uv())
        if (!std::isfinite(uv.x) || !std::isfinite(uv.y)) return ::testing::AssertionFailure() << "a uv is not finite";
    const std::vector<int> id = WeldedIds(mesh, tolerance);
    const std::vector<int> indices = mesh.triangles();
    std::vector<bool> used(mesh.vertices().size(), false);
    std::map<std::pair<int, int>, int> edges;
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const int a = id[static_cast<size_t>(indices[t])], b = id[static_cast<size_t>(indices[t + 1])],
                  c = id[static_cast<size_t>(indices[t + 2])];
        for (size_t k = 0; k < 3; ++k) used[static_cast<size_t>(indices[t + k])] = true;
        // Narrower than the tolerance, a sliver is a seam: its neighbours meet across it.
        if (a == b || b == c || c == a) continue;
        ++edges[{a, b}];
        ++edges[{b, c}];
        ++edges[{c, a}];
    }
    for (size_t i = 0; i < used.size(); ++i)
        if (!used[i]) return ::testing::AssertionFailure() << "vertex " << i << " is in no triangle";
    for (const auto& [edge, count] : edges) {
        const auto back = edges.find({edge.second, edge.first});
        const int backCount = back == edges.end() ? 0 : back->second;
        if (count != 1 || backCount != 1) {
            const Vec3 a = mesh.vertices()[static_cast<size_t>(std::find(id.begin(), id.end(), edge.first) - id.begin())];
            const Vec3 b = mesh.vertices()[static_cast<size_t>(std::find(id.begin(), id.end(), edge.second) - id.begin())];
            return ::testing::AssertionFailure() << "edge (" << a.x << ", " << a.y << ", " << a.z << ") -> (" << b.x
                                                 << ", " << b.y << ", " << b.z << ") is met " << count
                                                 << " times, the other way " << backCount;
        }
    }
    return ::testing::AssertionSuccess();
}

/// Enclosed volume; positive when the fronts face out (clockwise seen from outside).
inline double Volume(const Mesh& mesh) {
    const std::vector<int> indices = mesh.triangles();
    const std::vector<Vec3>& v = mesh.vertices();
    double sixTimes = 0;
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const Vec3 a = v[static_cast<size_t>(indices[t])], b = v[static_cast<size_t>(indices[t + 1])],
                   c = v[static_cast<size_t>(indices[t + 2])];
        sixTimes += static_cast<double>(Vec3::Dot(a, Vec3::Cross(b, c)));
    }
    return sixTimes / 6.0;
}

/// Area of one submesh's triangles.
inline double Area(const Mesh& mesh, int submesh) {
    const std::vector<int>& indices = mesh.GetTriangles(submesh);
    const std::vector<Vec3>& v = mesh.vertices();
    double total = 0;
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const Vec3 a = v[static_cast<size_t>(indices[t])];
        total += 0.5 * Vec3::Cross(v[static_cast<size_t>(indices[t + 1])] - a, v[static_cast<size_t>(indices[t + 2])] - a)
                           .magnitude();
    }
    return total;
}

}  // namespace ws::test

/*
 * Builds box, quad, cylinder and sphere meshes by adding vertices to a local MeshBuilder, joining
 * the returned indices into quads or triangles, and returning what Finish makes under a fixed
 * name. Calls share no state. Vertices are repeated wherever faces need different normals or a
 * seam needs two uvs. Segment and ring counts are raised to a minimum, while sizes and radii are
 * used as given.
 */
#include "platform/render/Primitives.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/render/MeshBuilder.h"

namespace ws {

std::shared_ptr<Mesh> Primitives::Cube(Vec3 size) {
    MeshBuilder b;
    const Vec3 h = size * 0.5f;
    const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.0f, 1.0f}) {
            const Vec3 n = axes[axis] * sign;
            const Vec3 u = axes[(axis + 1) % 3];
            const Vec3 v = axes[(axis + 2) % 3];
            const auto corner = [&](float su, float sv) {
                // Each coordinate is non-zero in exactly one of n, u and v, so it gets its half
                // size once. With size {2, 4, 6}, axis 0 and sign 1, corner(-1, 1) is (1, -2, 3)
                // with uv (0, 1).
                const Vec3 p{n.x * h.x + (u.x * su + v.x * sv) * h.x, n.y * h.y + (u.y * su + v.y * sv) * h.y,
                             n.z * h.z + (u.z * su + v.z * sv) * h.z};
                return b.Add(p, n, {(su + 1) * 0.5f, (sv + 1) * 0.5f});
            };
            b.Quad(corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, 1));
        }
    }
    return b.Finish("Cube");
}

std::shared_ptr<Mesh> Primitives::Quad(float width, float height) {
    MeshBuilder b;
    const Vec3 n{0, 0, -1};
    const float x = width * 0.5f, y = height * 0.5f;
    b.Quad(b.Add({-x, -y, 0}, n, {0, 0}), b.Add({x, -y, 0}, n, {1, 0}), b.Add({x, y, 0}, n, {1, 1}),
           b.Add({-x, y, 0}, n, {0, 1}));
    return b.Finish("Quad");
}

std::shared_ptr<Mesh> Primitives::Cylinder(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    MeshBuilder b;
    const float y = height * 0.5f;
    for (int i = 0; i < segments; ++i) {
        const float a0 = 2.0f * Mathf::kPi * i / segments, a1 = 2.0f * Mathf::kPi * (i + 1) / segments;
        const Vec3 n0{std::cos(a0), 0, std::sin(a0)}, n1{std::cos(a1), 0, std::sin(a1)};
        // The last segment ends at u = 1 on vertices of its own, so the texture doesn't run
        // backwards across the seam. The casts avoid an integer division.
        const float u0 = static_cast<float>(i) / segments, u1 = static_cast<float>(i + 1) / segments;
        b.Quad(b.Add(n0 * radius + Vec3{0, -y, 0}, n0, {u0, 0}), b.Add(n1 * radius + Vec3{0, -y, 0}, n1, {u1, 0}),
               b.Add(n1 * radius + Vec3{0, y, 0}, n1, {u1, 1}), b.Add(n0 * radius + Vec3{0, y, 0}, n0, {u0, 1}));
        for (float sign : {-1.0f, 1.0f}) {
            const Vec3 n{0, sign, 0};
            // Caps need their own vertices because their normals point along y, not outwards like
            // the side's. The uvs map the cap to a circle of radius 0.5 around (0.5, 0.5).
            b.Triangle(b.Add({0, sign * y, 0}, n, {0.5f, 0.5f}),
                       b.Add(n0 * radius + Vec3{0, sign * y, 0}, n, {0.5f + n0.x * 0.5f, 0.5f + n0.z * 0.5f}),
                       b.Add(n1 * radius + Vec3{0, sign * y, 0}, n, {0.5f + n1.x * 0.5f, 0.5f + n1.z * 0.5f}));
        }
    }
    return b.Finish("Cylinder");
}

std::shared_ptr<Mesh> Primitives::Sphere(float radius, int segments, int rings) {
    segments = std::max(segments, 3);
    // With a single ring both pole tests below would skip their triangle, leaving no faces at all.
    rings = std::max(rings, 2);
    MeshBuilder b;
    std::vector<int> grid;
    for (int r = 0; r <= rings; ++r) {
        const float polar = Mathf::kPi * r / rings;
        for (int s = 0; s <= segments; ++s) {
            const float azimuth = 2.0f * Mathf::kPi * s / segments;
            // Polar 0 is the bottom pole, so v grows upwards. The vector has unit length and
            // serves as both normal and, times the radius, position.
            const Vec3 n{std::sin(polar) * std::cos(azimuth), -std::cos(polar), std::sin(polar) * std::sin(azimuth)};
            grid.push_back(b.Add(n * radius, n, {static_cast<float>(s) / segments, static_cast<float>(r) / rings}));
        }
    }
    const int row = segments + 1;
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // Opposite corners of one grid cell. A row holds segments + 1 entries because the seam
            // column is stored twice; with 24 segments, r = 1 and s = 0 give entries 25 and 51.
            const int a = grid[r * row + s], c = grid[(r + 1) * row + s + 1];
            // The poles' quads fold to triangles; a zero-area one would carry no facing.
            if (r > 0) b.Triangle(a, grid[r * row + s + 1], c);
            if (r < rings - 1) b.Triangle(a, c, grid[(r + 1) * row + s]);
        }
    return b.Finish("Sphere");
}

}  // namespace ws

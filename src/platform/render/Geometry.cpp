/*
 * Appends a quad as four vertices and two triangles sharing the a-c diagonal.
 */
#include "platform/render/Geometry.h"

namespace ws {

void Geometry::AddQuad(const GeometryVertex& a, const GeometryVertex& b, const GeometryVertex& c,
                       const GeometryVertex& d) {
    // Taken before the pushes: with 4 vertices already present, the new indices are 4 5 6 and 4 6
    // 7.
    const auto first = static_cast<uint32_t>(vertices.size());
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
    vertices.push_back(d);
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(first + i);
}

}  // namespace ws

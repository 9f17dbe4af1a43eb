#pragma once

#include <memory>

#include "platform/math/Vec3.h"
#include "platform/render/Mesh.h"

namespace ws {

/// Ready-made meshes centred on the origin, with normals, uvs and front faces outwards.
class Primitives {
public:
    /// A box of `size`; each face has its own vertices, so the edges stay sharp.
    static std::shared_ptr<Mesh> Cube(Vec3 size = {1, 1, 1});
    /// A quad in the XY plane facing -z (towards a camera that looks along +z).
    static std::shared_ptr<Mesh> Quad(float width = 1, float height = 1);
    /// Along y, with smooth sides and flat caps; at least 3 segments.
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1, int segments = 24);
    /// A UV sphere; at least 3 segments and 2 rings.
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
};

}  // namespace ws

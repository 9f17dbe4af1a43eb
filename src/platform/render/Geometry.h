#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/render/Material.h"

namespace ws {

class MeshRenderer;

/// One vertex of geometry built on the CPU each frame (lines, trails, sprites, particles, the
/// interface): a position, a colour that multiplies the material's tint, and a texture coordinate.
struct GeometryVertex {
    Vec3 position;
    Color color = Color::white();
    Vec2 uv;
};

/// One draw call's worth of frame geometry: triangles with the material they are drawn with.
/// The material's shader decides the look ("Unlit", "Additive", "Distance", "Background"), its
/// queue decides blending (see `Material::transparent`). Positions are world units, or pixels
/// from the bottom left of the screen for screen-space renderers. An Overlay renderer may
/// instead name a `mesh` to be drawn at that place in its order, in the same units, with depth
/// among such meshes (the models of an interface); such an entry has no triangles of its own.
struct Geometry {
    std::shared_ptr<Material> material;
    std::vector<GeometryVertex> vertices;
    std::vector<uint32_t> indices;  // whole triangles, each index below vertices.size()
    const MeshRenderer* mesh = nullptr;  // not owned; valid until the frame's draw data is gathered

    /// Appends a quad from four corners given in order around it (a b c d), with their uvs.
    void AddQuad(const GeometryVertex& a, const GeometryVertex& b, const GeometryVertex& c,
                 const GeometryVertex& d);
    /// No triangles and no mesh: nothing to draw.
    bool empty() const { return indices.empty() && !mesh; }
};

}  // namespace ws

#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Mesh.h"

namespace ws {

struct ItemPieceDesign;
struct ItemShapeDesign;

/// The closed meshes of item pieces, made from the shape vocabulary of content/items.json.
/// Every mesh is watertight (each edge of every triangle meets exactly one other triangle,
/// welded by position), has normals and uv in [0, 1], and faces outwards, so the slicer can cut
/// it again and again. Round shapes turn about the y axis, u running around and v upwards.
class ItemShapes {
public:
    /// A piece's mesh in its own space (the body's middle at the origin, before the piece's
    /// rotation): one submesh per look, in the order of `looks`.
    struct Made {
        std::shared_ptr<Mesh> mesh;
        std::vector<std::string> looks;
    };

    /// The shape names, in the order the README lists them.
    static const std::vector<std::string>& names();
    /// Whether a shape reads a shape field ("ends", "profile", "outline", "round", "taper",
    /// "angle", "facets");
    /// "bend", "ribs" and "ribDepth" suit every shape.
    static bool Takes(std::string_view shape, std::string_view field);

    /// The body with its bands and details merged; the design is taken as checked by the loader.
    static Made Build(const ItemPieceDesign& piece);
    /// One shape alone, in its own space (its middle at the origin), as one submesh.
    static std::shared_ptr<Mesh> Shape(const ItemShapeDesign& shape);
};

}  // namespace ws

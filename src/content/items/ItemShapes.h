#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/items/ItemShape.h"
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

    /// The shape names, in the order the README lists them (and `ItemShape` has them).
    static const std::vector<std::string>& names();
    /// The name a shape has in the file, e.g. "sphere".
    static const std::string& Name(ItemShape shape);
    /// The shape called `name`, if one is.
    static std::optional<ItemShape> Parse(std::string_view name);
    /// The fields that only some shapes read: "ends", "profile", "outline", "round", "taper",
    /// "angle" and "facets".
    static const std::vector<std::string_view>& ownFields();
    /// Whether a shape reads `field`; "bend", "ribs" and "ribDepth" suit every shape.
    static bool Takes(ItemShape shape, std::string_view field);
    /// The names of the shapes that read `field`, in the order of `names`.
    static std::vector<std::string_view> NamesTaking(std::string_view field);

    /// The body with its bands and details merged; the design is taken as checked by the loader.
    static Made Build(const ItemPieceDesign& piece);
    /// One shape alone, in its own space (its middle at the origin), as one submesh.
    static std::shared_ptr<Mesh> Shape(const ItemShapeDesign& shape);
};

}  // namespace ws

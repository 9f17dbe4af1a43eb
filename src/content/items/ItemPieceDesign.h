#pragma once

#include <optional>
#include <string>
#include <vector>

#include "content/items/ItemShapeDesign.h"
#include "content/items/ItemShapes.h"  // Made: the mesh the loader checked
#include "platform/math/Color.h"

namespace ws {

/// One sliceable piece of an item part: its body shape (the base's fields), bands of other
/// skins up its height, small details merged into its mesh (a stem, a wick), what its cut
/// faces show, and how many copies stand in a row.
struct ItemPieceDesign : ItemShapeDesign {
    /// From `from` (a fraction of the body's height, bottom 0, top 1) upwards, the body wears `look`.
    struct Band {
        float from = 0.5f;
        std::string look;
    };

    /// In rising order of `from`.
    std::vector<Band> bands;
    /// Placed in the piece's own space (its middle at the origin, before its rotation).
    std::vector<ItemShapeDesign> details;
    /// A slice material of `ItemMaterials`; the loader fills in the look's usual one.
    std::string inside;
    /// Splashes instead of throwing debris.
    bool liquid = false;
    /// The splash and debris colour; without one, the inside's own colour.
    std::optional<Color> splash;
    /// Size of the cut and splash particles.
    float particles = 1.0f;
    /// Copies: copy k moves by k × `spacing` and turns k × `turn` degrees about the item's vertical axis.
    int count = 1;
    Vec3 spacing;
    float turn = 0.0f;

    /// Its mesh as the loader made it to check the item's size, handed on to `ItemFactory` so it
    /// is made once; a design made by hand leaves it empty and the factory makes its own.
    ItemShapes::Made made;
};

}  // namespace ws

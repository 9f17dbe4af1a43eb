#pragma once

#include <string>
#include <vector>

#include "content/items/ItemShape.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"

namespace ws {

/// One solid of an item as content/items.json describes it: a named shape filling a box of
/// `size`, placed by its middle and turned, in one look. `ItemShapes` makes its closed mesh.
struct ItemShapeDesign {
    /// Named in the file by `ItemShapes::Name`.
    ItemShape shape = ItemShape::Box;
    /// The box the shape fills before it is bent or turned, in scene units.
    Vec3 size{0.1f, 0.1f, 0.1f};
    /// Where its middle sits (a wedge: the middle of its axis), in the space of what holds it.
    Vec3 position;
    /// Euler angles in degrees.
    Vec3 rotation;
    /// A skin of `ItemMaterials`: "apple-red", "crust", "oak"...
    std::string look;
    /// The skin of its flat faces (a log's sawn ends, a cake's top, a melon slice's flesh);
    /// empty for `look`. Cylinders, cones, lathes, wedges and extrusions.
    std::string ends;

    /// A lathe's outline: (radius, height) as fractions of the half width and of the height
    /// from the bottom, from the axis round to the axis.
    std::vector<Vec2> profile;
    /// An extrusion's outline in the front (x, y) plane as fractions of the width and height.
    std::vector<Vec2> outline;
    /// Edge rounding in scene units: boxes, cylinders, cones and extrusions.
    float round = 0.0f;
    /// A cylinder's or cone's top radius as a fraction of its bottom one.
    float taper = 1.0f;
    /// A wedge's angle around its axis, in degrees.
    float angle = 90.0f;
    /// Degrees the shape's height is bent through, its ends coming towards +x.
    float bend = 0.0f;
    /// Flat sides around for a sphere, cylinder, cone or lathe (a hexagonal crystal); 0 for round.
    int facets = 0;
    /// Grooves down the sides around the y axis, and how deep they cut as a fraction of the radius.
    int ribs = 0;
    float ribDepth = 0.12f;
};

}  // namespace ws

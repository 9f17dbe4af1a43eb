#pragma once

namespace ws {

/// The shapes an item's solid can take in content/items.json; `ItemShapes` holds their names and
/// the fields each reads.
enum class ItemShape { Sphere, Box, Cylinder, Cone, Capsule, Ring, Wedge, Lathe, Extrude };

}  // namespace ws

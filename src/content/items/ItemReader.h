#pragma once

#include <filesystem>
#include <vector>

#include "content/items/ItemDesign.h"

namespace ws {

/// Reads and checks content/items.json (the format is in content/README.md): every field,
/// every shape's own fields, and that each item fits the stage. Failures are `ContentError`s
/// naming the file, the item, the part, the piece and the field.
class ItemReader {
public:
    /// The box every item must fit in, in scene units: width (x), height (y), depth (z).
    static constexpr Vec3 kLargest{0.7f, 0.8f, 0.7f};

    static std::vector<ItemDesign> Read(const std::filesystem::path& file);
};

}  // namespace ws

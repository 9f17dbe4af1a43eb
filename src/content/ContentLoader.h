#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "content/ContentError.h"
#include "content/GameContent.h"

namespace ws {

/// Reads a content folder (sets.json, clients.json, items.json, services.json, credits.txt; the format is in content/README.md) into
/// plain data, checking every field. Main thread, at start-up only.
class ContentLoader {
public:
    /// The whole folder, or a `ContentError` naming the file, the entry and the field and saying
    /// what was expected. Never returns empty sets, weapons, clients or items.
    static GameContent Load(const std::filesystem::path& folder);

    /// The shipped content: the first `content/` holding a sets.json in the running program's
    /// folder or one above it, else in the working directory or one above it. Shown relative to
    /// the working directory when inside it. `ContentError` when there is none.
    static std::filesystem::path DefaultFolder();

    /// What the generator can make, in the order the README lists them.
    static const std::vector<std::string_view>& families();
    /// Names for a weapon's "steel".
    static const std::vector<std::string_view>& bladeMaterials();
    /// Names for a weapon's "grip" and "guard".
    static const std::vector<std::string_view>& handleMaterials();
    static const std::vector<std::string_view>& handleStyles();
    static const std::vector<std::string_view>& hairStyles();
    /// Names for an item piece's "shape", "look" and "inside".
    static const std::vector<std::string_view>& itemShapes();
    static const std::vector<std::string_view>& itemLooks();
    static const std::vector<std::string_view>& itemInsides();
};

}  // namespace ws

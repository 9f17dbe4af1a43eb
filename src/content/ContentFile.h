#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace ws {

/// One JSON file of a content folder, read whole and checked before anything looks inside:
/// present, UTF-8 text, valid JSON, and no field given twice in one object (the second would
/// silently win). Every failure is a `ContentError` naming the file, with the line and column
/// where there is one.
class ContentFile {
public:
    static nlohmann::json Read(const std::filesystem::path& file);

    /// "line L, column C" of byte `offset` in `text`, columns counted in characters from 1.
    static std::string Position(std::string_view text, size_t offset);
};

}  // namespace ws

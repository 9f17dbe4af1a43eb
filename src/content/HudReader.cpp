/*
 * Reads the rate prompt's levels into a HudDesign, keeping the file's order. An absent file
 * returns the empty design early; otherwise each entry must be a whole number in range and not yet
 * listed, and the first that is not ends the reading with an error.
 */
#include "content/HudReader.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <system_error>

#include <nlohmann/json.hpp>

#include "content/ContentEntry.h"
#include "content/ContentFile.h"
#include "platform/system/Log.h"

namespace ws {

HudDesign HudReader::Read(const std::filesystem::path& file) {
    HudDesign design;
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
        Log::Info(file.generic_string() + ": not there, so the rate prompt is never offered");
        return design;
    }
    const nlohmann::json root = ContentFile::Read(file);
    const ContentEntry top(root, file.generic_string(), "", "the file", {"rateLevels"});
    const nlohmann::json& levels = top.ReadList("rateLevels", "level");
    for (size_t i = 0; i < levels.size(); ++i) {
        const nlohmann::json& value = levels[i];
        const std::string place = ContentEntry::Numbered("entry", i);
        // Accepts a float without a fraction: 5.0 passes as 5, 5.5 does not.
        const bool whole = value.is_number_integer() || value.is_number_unsigned() ||
                           (value.is_number_float() && std::floor(value.get<double>()) == value.get<double>());
        // Compared as a double so that a huge number is refused by the range check before it is
        // narrowed to int.
        const double number = whole ? value.get<double>() : 0.0;
        if (!whole || number < 1 || number > kMaxLevel)
            top.Fail("rateLevels", place + " must be a whole number from 1 to " + std::to_string(kMaxLevel) +
                                       ", got " + ContentEntry::Describe(value));
        const int level = static_cast<int>(number);
        // Compares converted values, so 5 and 5.0 count as the same level.
        if (std::find(design.rateLevels.begin(), design.rateLevels.end(), level) != design.rateLevels.end())
            top.Fail("rateLevels", place + " names level " + std::to_string(level) + " a second time");
        design.rateLevels.push_back(level);
    }
    return design;
}

}  // namespace ws

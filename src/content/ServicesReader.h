#pragma once

#include <filesystem>

#include "core/ServiceKeys.h"

namespace ws {

/// Reads services.json, the outside services' keys. Never stops the start: a missing file, a
/// broken one, or a key that is missing or not of its form is told in one log line naming the
/// key (never its value), and that key stays empty, leaving its service off.
class ServicesReader {
public:
    static constexpr const char* kFile = "services.json";

    static ServiceKeys Read(const std::filesystem::path& file);
};

}  // namespace ws

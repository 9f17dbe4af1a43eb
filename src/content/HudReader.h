#pragma once

#include <filesystem>

#include "content/HudDesign.h"

namespace ws {

/// Reads hud.json. A missing file offers no rate prompt (one log line says so); a file that is
/// there is checked like every content file, and a fault is a `ContentError` naming the field.
class HudReader {
public:
    static constexpr const char* kFile = "hud.json";
    /// The highest level number a list may name.
    static constexpr int kMaxLevel = 99999;

    static HudDesign Read(const std::filesystem::path& file);
};

}  // namespace ws

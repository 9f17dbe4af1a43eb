#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace ws {

/// Writes RGBA8 images as PNG files (screenshots).
class PngWriter {
public:
    /// `rgba` holds width * height * 4 bytes, rows bottom to top as GL reads them. False, with
    /// the reason in `error`, when the size is wrong or the file cannot be written.
    static bool Write(const std::filesystem::path& path, int width, int height, const std::vector<uint8_t>& rgba,
                      std::string& error);
};

}  // namespace ws

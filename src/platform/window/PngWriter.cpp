/*
 * Checks the image's size, encodes it in memory with stb_image_write and only then opens the file,
 * so a failed encoding leaves an existing file at `path` as it was.
 */
#include "platform/window/PngWriter.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO  // the file is written here, so errors can be told apart
#include <stb/stb_image_write.h>

#include <fstream>

namespace ws {
namespace {

// The encoder may deliver an image in several pieces; each is added at the end, which keeps their
// order.
void Append(void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<uint8_t>*>(context);
    const auto* begin = static_cast<const uint8_t*>(data);
    bytes->insert(bytes->end(), begin, begin + size);
}

}  // namespace

bool PngWriter::Write(const std::filesystem::path& path, int width, int height, const std::vector<uint8_t>& rgba,
                      std::string& error) {
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        error = "the image is not " + std::to_string(width) + " x " + std::to_string(height) + " RGBA pixels";
        return false;
    }
    // PNG rows run top to bottom: start at the last row and step backwards.
    const int stride = width * 4;
    std::vector<uint8_t> png;
    // With 3 rows of 2 pixels the stride is 8 and the start is byte 16; stepping by -8 reads the
    // rows at 16, 8 and 0.
    const uint8_t* lastRow = rgba.data() + static_cast<std::size_t>(height - 1) * stride;
    if (!stbi_write_png_to_func(Append, &png, width, height, 4, lastRow, -stride)) {
        error = "the PNG encoder failed";
        return false;
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Closing flushes what is still buffered, so a full disk shows in the check below, as does a
    // failed open.
    file.close();
    if (!file) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

}  // namespace ws

/*
 * Writes tiny frames with PngWriter and decodes them with stb_image to check row order and
 * refusals. The define before the stb include compiles the decoder into this file, so no other
 * source linked with it may do the same.
 */
#include "platform/window/PngWriter.h"

#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace ws {
namespace {

TEST(PngWriter, TheBottomRowOfTheFrameIsTheLastRowOfThePicture) {
    test::TempFolder folder;
    // 2 x 2, rows bottom to top as GL reads them: red, green along the bottom; blue, white on top.
    const std::vector<uint8_t> rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    const auto path = folder.path() / "frame.png";
    std::string error;
    ASSERT_TRUE(PngWriter::Write(path, 2, 2, rgba, error)) << error;

    int width = 0, height = 0, channels = 0;
    // The final 4 asks for four channels whatever the file holds, so the buffer is 2 * 2 * 4 = 16
    // bytes.
    stbi_uc* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    const std::vector<uint8_t> read(pixels, pixels + 16);
    stbi_image_free(pixels);
    EXPECT_EQ(width, 2);
    EXPECT_EQ(height, 2);
    const std::vector<uint8_t> topFirst = {0, 0, 255, 255, 255, 255, 255, 255, 255, 0, 0, 255, 0, 255, 0, 255};
    EXPECT_EQ(read, topFirst);
}

TEST(PngWriter, RefusesAWrongSizeAndAnUnwritablePathWithAReason) {
    test::TempFolder folder;
    std::string error;
    // One byte short of the 16 needed.
    EXPECT_FALSE(PngWriter::Write(folder.path() / "a.png", 2, 2, std::vector<uint8_t>(15), error));
    EXPECT_NE(error.find("2 x 2"), std::string::npos) << error;
    // An empty buffer matches 0 x 2, so the zero width itself must be refused.
    EXPECT_FALSE(PngWriter::Write(folder.path() / "a.png", 0, 2, {}, error));
    // Four bytes are right for one pixel, which leaves the absent folder as the cause.
    EXPECT_FALSE(PngWriter::Write(folder.path() / "missing" / "a.png", 1, 1, std::vector<uint8_t>(4), error));
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
}

}  // namespace
}  // namespace ws

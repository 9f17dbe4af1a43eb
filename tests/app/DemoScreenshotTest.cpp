// The shipped binary end to end: `--demo --screenshot` writes a real frame of the demo scene.
#include <gtest/gtest.h>

#include <stb/stb_image.h>  // implemented in RenderCheckTest.cpp

#include <cstdlib>
#include <string>

#include "platform/gpu/OffscreenContext.h"
#include "support/TempFolder.h"

namespace ws {
namespace {

TEST(DemoScreenshot, TheBinaryWritesAFrameWithSomethingInIt) {
    const char* display = std::getenv("DISPLAY");
    if ((!display || !*display) && !OffscreenContext().valid()) GTEST_SKIP() << "no display and no offscreen GPU context";
    test::TempFolder folder;
    const auto shot = folder.path() / "demo.png";
    const std::string command = std::string("'") + WHETSTONE_EXECUTABLE + "' --demo --size 270x480 --frames 30" +
                                " --data-dir '" + (folder.path() / "data").string() + "' --screenshot '" +
                                shot.string() + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = stbi_load(shot.c_str(), &width, &height, &channels, 3);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(width, 270);
    EXPECT_EQ(height, 480);
    // A frame of the demo has a gradient, a blade and a panel: far from one flat colour.
    double sum = 0, squares = 0;
    const int count = width * height * 3;
    for (int i = 0; i < count; ++i) {
        sum += pixels[i];
        squares += double(pixels[i]) * pixels[i];
    }
    stbi_image_free(pixels);
    const double mean = sum / count;
    EXPECT_GT(squares / count - mean * mean, 200.0) << "the frame is nearly uniform";
}

}  // namespace
}  // namespace ws

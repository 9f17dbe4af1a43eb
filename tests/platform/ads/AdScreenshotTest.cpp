// The advert and the test screen drawn by the real renderer, checked where their parts must be
// (no golden images). With WHETSTONE_SHOTS set to a folder, the frames are also written there as PNGs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/ads/AdFixture.h"
#include "platform/gpu/GpuRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiBuilder.h"
#include "platform/window/PngWriter.h"
#include "support/SharedContext.h"

namespace ws::test {
namespace {

// Half of the 1080 x 1920 layout on each axis, so a length of 40 layout units covers 20 pixels
// here.
constexpr int kWidth = 540;
constexpr int kHeight = 960;
// The test colour passes Greenish with green 0.9 and red 0.1, while the night, white and panel
// colours expected below all fail it.
const Color kGame{0.1f, 0.9f, 0.2f, 1};

class AdScreenshot : public AdTest {
protected:
    // The base SetUp comes first because it sets the screen to 1080 x 1920, which the smaller size
    // then replaces. Without a GL context the skip returns from here, so the renderer is not
    // touched and the test body does not run, though TearDown still does.
    void SetUp() override {
        AdTest::SetUp();
        if (!SharedContext().valid()) GTEST_SKIP() << "no offscreen GLES 3 context: " << SharedContext().error();
        Screen::size(kWidth, kHeight);
        ASSERT_TRUE(renderer.Initialize());
        // Hooks drawing into the loop, so each headless frame that Frames steps is also rendered
        // and At can read the latest one.
        loop.render([this] { renderer.Render(kWidth, kHeight); });
        // A game in plain green under everything, so any part the advert leaves uncovered shows.
        GameObject& game = scene.CreateUIObject("Game");
        game.AddComponent<Canvas>();
        Image& back = UiBuilder::AddImage(UiBuilder::Fill(scene, "Play", game.transform()), nullptr, kGame, false);
        (void)back;
    }

    // (x, y) in pixels from the bottom left.
    Color At(int x, int y) const {
        const std::vector<uint8_t>& rgba = renderer.ReadPixels();
        // Four bytes a pixel, rows counted from the bottom: (270, 480) starts at byte (480 * 540 +
        // 270) * 4 = 1037880. There is no bounds check, so x must stay below 540 and y below 960.
        const size_t i = (static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4;
        return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, 1};
    }
    // Judges by the channel that differs most, not by an average. The default tolerance of 0.06
    // allows about 15 of 255 steps in each channel, which leaves room for rounding and blending.
    static ::testing::AssertionResult Near(Color seen, Color expected, float tolerance = 0.06f) {
        const float worst = std::fmax(std::fabs(seen.r - expected.r),
                                      std::fmax(std::fabs(seen.g - expected.g), std::fabs(seen.b - expected.b)));
        if (worst <= tolerance) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "saw (" << seen.r << ", " << seen.g << ", " << seen.b << "), expected ("
                                             << expected.r << ", " << expected.g << ", " << expected.b << ")";
    }
    bool Greenish(Color c) const { return c.g > 0.6f && c.r < 0.4f; }

    // An unset and an empty variable both mean no pictures. A failed write fails the test but does
    // not stop it, so the checks after it still run.
    void Keep(const std::string& name) {
        const char* folder = std::getenv("WHETSTONE_SHOTS");
        if (!folder || !*folder) return;
        std::string error;
        EXPECT_TRUE(PngWriter::Write(std::filesystem::path(folder) / name, kWidth, kHeight, renderer.ReadPixels(), error))
            << error;
    }

    GpuRenderer renderer;
};

TEST_F(AdScreenshot, TheAdvertCoversTheGameWithItsCardCountdownAndLaterItsClose) {
    TestAdNetwork& network = Install("fill=1,load=0,length=5", true);
    std::unique_ptr<RewardedAd> ad = network.CreateRewardedAd("unit");
    ad->Load(AdRequest::Default());
    Frames(1);
    // The ad is loaded but not shown yet, so the game must still be visible. This also proves that
    // the green would be seen if the advert left a gap.
    EXPECT_TRUE(Greenish(At(kWidth / 2, kHeight / 2)));
    ad->Show();
    Frames(2);
    Keep("advert-start.png");

    // Half-size frame of the 1080 x 1920 layout: the close button's middle, the call to play.
    const int closeX = kWidth - 20 - 29, closeY = kHeight - 20 - 29;
    const Color night{0.055f, 0.06f, 0.095f};
    // Samples both side edges, 2 pixels in, at the middle, near the top and near the bottom, where
    // a cover of the wrong size would leave green.
    for (int x : {2, kWidth - 3})
        for (int y : {kHeight / 2, kHeight - 3, 30}) EXPECT_FALSE(Greenish(At(x, y))) << x << ", " << y;
    EXPECT_TRUE(Near(At(8, kHeight / 2), night));
    EXPECT_TRUE(Near(At(closeX, closeY), night)) << "no close button in the first seconds";
    // The height 960 * 0.105 is 100.8, cut to row 100, and the column is 270 - 120 = 150.
    const Color play = At(kWidth / 2 - 120, static_cast<int>(kHeight * 0.105f));
    EXPECT_TRUE(Near(play, {1.0f, 0.6f, 0.16f}, 0.1f));

    // 210 frames are 3.5 seconds at 60 a second: past the three seconds after which the close
    // shows, but before the reward at five.
    Frames(60 * 3 + 30);
    Keep("advert-close.png");
    EXPECT_TRUE(Near(At(closeX, closeY), Color::white(), 0.15f)) << "the cross of the close button";
    // Another two seconds bring the advert to about 5.5 of its 5 seconds, so the close that
    // follows comes after the reward.
    Frames(60 * 2);
    Keep("advert-earned.png");
    ASSERT_TRUE(network.CloseAdvert());
    Frames(2);
    EXPECT_TRUE(Greenish(At(kWidth / 2, kHeight / 2))) << "the game is back once the advert closes";
}

TEST_F(AdScreenshot, TheTestScreenIsAPanelOverTheGame) {
    TestAdNetwork& network = Install("fill=1,load=0.5", true);
    std::unique_ptr<RewardedAd> ad = network.CreateRewardedAd("test-unit-0000000000000000/1111111111");
    network.InitializeMediationAdapter("House partner");
    network.Initialize(nullptr);
    ad->Load(AdRequest::Default());
    // The load takes 0.5 seconds, or 30 frames, so 40 frames leave it finished before the test
    // screen opens.
    Frames(40);
    network.ShowMediationTestSuite();
    Frames(2);
    Keep("test-suite.png");
    EXPECT_TRUE(Near(At(kWidth / 2, kHeight / 2 - 200), {0.96f, 0.96f, 0.97f}, 0.1f)) << "the panel";
    EXPECT_TRUE(Near(At(60, kHeight - 40), {0.17f, 0.3f, 0.62f}, 0.1f)) << "the header";
    EXPECT_FALSE(Greenish(At(10, 10)));
}

}  // namespace
}  // namespace ws::test

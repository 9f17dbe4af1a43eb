// Frames rendered through the screenshot path and read back from the PNG, checked against what
// the scene asked for: no golden images, so a change of look never breaks them, a wrong frame does.
#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/WindowedRun.h"
#include "platform/gpu/OffscreenContext.h"
#include "platform/input/Input.h"
#include "platform/render/Background.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace ws {
namespace {

// A small frame keeps the pixel loops short. It is 9:16, like the 540 x 960 that TearDown
// restores, and the sample positions below are derived from it.
constexpr int kWidth = 180;
constexpr int kHeight = 320;

// Inside this namespace the name hides the UI component, which is why the button scene has to
// write ws::Image.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // rows top to bottom, as the PNG stores them

    // (x, y) in pixels from the bottom left, as the game counts them.
    Color At(int x, int y) const {
        // Flips the row, as the PNG starts at the top: in a 180 x 320 frame, At(0, 0) reads row
        // 319, so byte 319 * 180 * 4 = 229680. Both coordinates must lie within the image.
        const size_t i = (static_cast<size_t>(height - 1 - y) * width + x) * 4;
        return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, rgba[i + 3] / 255.0f};
    }
};

::testing::AssertionResult Near(Color seen, Color expected, float tolerance) {
    // Takes the largest difference of the three colour channels, so one wrong channel is enough to
    // fail. Alpha is not compared, so the alpha of an expected colour has no effect.
    const float worst = std::max({std::fabs(seen.r - expected.r), std::fabs(seen.g - expected.g),
                                  std::fabs(seen.b - expected.b)});
    if (worst <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "saw (" << seen.r << ", " << seen.g << ", " << seen.b << "), expected ("
                                         << expected.r << ", " << expected.g << ", " << expected.b << ")";
}

bool HaveDisplay() {
    const char* display = std::getenv("DISPLAY");
    // A variable that is set but empty counts as no display.
    return display && *display;
}

class RenderCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping here keeps the test body from running, but TearDown still runs. The offscreen
        // context is tried only when there is no display.
        if (!HaveDisplay() && !OffscreenContext().valid()) GTEST_SKIP() << "no display and no offscreen GPU context";
    }
    // The screen size is process-wide and differs during these tests, so it goes back to 540 x 960
    // along with the other global state.
    void TearDown() override {
        Tween::KillAll();
        Input::Reset();
        EventSystem::Reset();
        Time::Reset();
        Screen::size(540, 960);
    }

    // Builds the scene with `build`, renders `frames` frames through the screenshot path, reads the PNG.
    Image Shoot(Scene::Builder build, int frames = 2) {
        // The scene lives only for this call. Builders must therefore copy out what a test needs
        // later, such as a projected corner or a tint, and not keep references to objects;
        // materials are shared and may outlive it.
        Scene scene;
        scene.builder(std::move(build));
        scene.Build();
        LaunchOptions options;
        options.size = LaunchOptions::Size{kWidth, kHeight};
        options.frames = frames;
        options.screenshot = folder.path() / "frame.png";
        EXPECT_EQ(WindowedRun::Screenshot(scene, options), 0);
        Image image;
        int channels = 0;
        // Asking for four channels makes the buffer width * height * 4 bytes whatever the PNG
        // itself holds, and At counts on that.
        stbi_uc* pixels = stbi_load(options.screenshot->c_str(), &image.width, &image.height, &channels, 4);
        if (!pixels) {
            // An ASSERT macro cannot be used in a function that returns a value, so the failure is
            // recorded and an empty 0 x 0 image goes back.
            ADD_FAILURE() << "no PNG was written";
            return image;
        }
        image.rgba.assign(pixels, pixels + static_cast<size_t>(image.width) * image.height * 4);
        stbi_image_free(pixels);
        return image;
    }

    // Stands at z = -10 and faces towards positive z, so a quad with a smaller z is nearer and
    // covers those behind it.
    static Camera& AddCamera(Scene& scene, Color clear) {
        GameObject& object = scene.CreateObject("Camera");
        object.transform().position({0, 0, -10});
        Camera& camera = object.AddComponent<Camera>();
        camera.backgroundColor(clear);
        camera.fieldOfView(40);
        return camera;
    }

    // An alpha below 1 also needs the transparent flag for the quad to blend with what is behind
    // it; opaque colours leave the material as created.
    static std::shared_ptr<Material> Unlit(Color color) {
        auto material = Material::Create("Unlit");
        material->color(color);
        if (color.a < 1) material->transparent(true);
        return material;
    }

    // The size goes into the mesh and the transform keeps its scale, so it is in world units. The
    // scene owns the object, and the reference is good only while the scene lives.
    static GameObject& AddQuad(Scene& scene, Vec3 position, Vec2 size, std::shared_ptr<Material> material) {
        GameObject& object = scene.CreateObject("Quad");
        object.transform().position(position);
        object.AddComponent<MeshFilter>(Primitives::Quad(size.x, size.y));
        object.AddComponent<MeshRenderer>(std::move(material));
        return object;
    }

    test::TempFolder folder;
    test::LogCapture log;
};

TEST_F(RenderCheckTest, TheBackgroundsCornersHaveItsMaterialsColours) {
    auto material = Material::Create("Background");
    material->SetColor("_Color1", {0.9f, 0.3f, 0.1f, 1});
    material->SetColor("_Color2", {0.1f, 0.2f, 0.8f, 1});
    material->SetFloat("_DirX", 0.4f);
    material->SetFloat("_DirY", 1.0f);
    material->SetFloat("_Exponent", 1.6f);
    material->SetFloat("_Intensity", 0.9f);
    const Image image = Shoot([&](Scene& scene) {
        AddCamera(scene, Color::black());
        scene.CreateObject("Background").AddComponent<Background>().material(material);
    });
    ASSERT_EQ(image.width, kWidth);
    ASSERT_EQ(image.height, kHeight);
    // The corners lie at the extremes of the gradient, where a flipped axis or swapped colours
    // would show most.
    const int corners[4][2] = {{0, 0}, {kWidth - 1, 0}, {0, kHeight - 1}, {kWidth - 1, kHeight - 1}};
    for (const auto& [x, y] : corners) {
        SCOPED_TRACE("corner " + std::to_string(x) + ", " + std::to_string(y));
        // The shader colours a pixel at its centre, so the expected colour is computed there too:
        // the left column is at 0.5 / 180, about 0.003, not at 0.
        const Vec2 uv{(x + 0.5f) / kWidth, (y + 0.5f) / kHeight};
        EXPECT_TRUE(Near(image.At(x, y), Background::Evaluate(*material, uv), 3 / 255.0f));
    }
}

TEST_F(RenderCheckTest, TheBackgroundFollowsATweenOfItsMaterial) {
    auto material = Material::Create("Background");
    material->SetColor("_Color1", Color::black());
    material->SetColor("_Color2", Color::black());
    const Image image = Shoot(
        [&](Scene& scene) {
            AddCamera(scene, Color::black());
            scene.CreateObject("Background").AddComponent<Background>().material(material);
            // Both colours go to white, so the centre must end up white however the gradient mixes
            // them there. The 12 frames asked for give these 0.1 s tweens time to finish.
            Tween::MaterialColor(material, "_Color1", Color::white(), 0.1f);
            Tween::MaterialColor(material, "_Color2", Color::white(), 0.1f);
        },
        12);
    EXPECT_TRUE(Near(image.At(kWidth / 2, kHeight / 2), Color::white(), 2 / 255.0f));
}

TEST_F(RenderCheckTest, AnOpaqueMeshCoversWhatItsBoundsProjectTo) {
    // Filled in by the builder, because the camera and the quad are gone once the frame has been
    // shot.
    Vec3 low, high;  // the projected bounds, in pixels
    const Image image = Shoot([&](Scene& scene) {
        Camera& camera = AddCamera(scene, Color::black());
        GameObject& quad = AddQuad(scene, {0.4f, -0.3f, 2}, {1.2f, 2.0f}, Unlit(Color::red()));
        // Projection gives pixels of the current screen, so the size must match the frame first.
        // At 540 x 960 the corners would come out three times too far from the origin.
        Screen::size(kWidth, kHeight);
        const Bounds bounds = quad.GetComponent<MeshRenderer>()->bounds();
        low = camera.WorldToScreenPoint(bounds.min());
        high = camera.WorldToScreenPoint(bounds.max());
    });
    // The inner area loses a pixel on each side, so bounds that are too thin or the wrong way
    // round would leave nothing to check.
    ASSERT_LT(low.x + 4, high.x);
    ASSERT_LT(low.y + 4, high.y);
    int inside = 0, outside = 0, wrongInside = 0, wrongOutside = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const float cx = x + 0.5f, cy = y + 0.5f;
            // Pixels within one pixel of an edge count as neither inside nor outside, since
            // rounding may colour them either way. With low.x at 50.3, the pixel centred on 51.5
            // is inside, the one on 48.5 is outside, and those on 49.5 and 50.5 are ignored.
            const bool in = cx > low.x + 1 && cx < high.x - 1 && cy > low.y + 1 && cy < high.y - 1;
            const bool out = cx < low.x - 1 || cx > high.x + 1 || cy < low.y - 1 || cy > high.y + 1;
            const Color seen = image.At(x, y);
            if (in && !Near(seen, Color::red(), 2 / 255.0f)) ++wrongInside;
            if (out && !Near(seen, Color::black(), 2 / 255.0f)) ++wrongOutside;
            inside += in;
            outside += out;
        }
    // Without enough pixels inside, zero wrong ones would prove nothing.
    EXPECT_GT(inside, 100);
    EXPECT_EQ(wrongInside, 0) << "of " << inside << " pixels inside the projected bounds";
    EXPECT_EQ(wrongOutside, 0) << "of " << outside << " pixels outside them";
}

TEST_F(RenderCheckTest, AHalfTransparentStripBlendsWithWhatIsBehindIt) {
    const Image image = Shoot([&](Scene& scene) {
        AddCamera(scene, Color::black());
        // Both quads are 10 units long so that they run past the edges of the frame and cross at
        // its centre.
        AddQuad(scene, {0, 0, 3}, {10, 1}, Unlit({0, 0, 1, 1}));           // an opaque blue band across
        AddQuad(scene, {0, 0, 1}, {1, 10}, Unlit({1, 1, 1, 0.5f}));        // a white strip down, in front
    });
    const int cx = kWidth / 2, cy = kHeight / 2;
    // Half white plus half of what lies behind: over blue, 0.5 + 0.5 * (0, 0, 1) gives (0.5, 0.5,
    // 1), and over black it gives 0.5 in each channel.
    EXPECT_TRUE(Near(image.At(cx, cy), {0.5f, 0.5f, 1.0f, 1}, 3 / 255.0f)) << "over the band";
    EXPECT_TRUE(Near(image.At(cx, kHeight - 10), {0.5f, 0.5f, 0.5f, 1}, 3 / 255.0f)) << "over the clear colour";
    // Five pixels from the left edge is well clear of the narrow strip in the middle.
    EXPECT_TRUE(Near(image.At(5, cy), {0, 0, 1, 1}, 2 / 255.0f)) << "the band alone";
}

TEST_F(RenderCheckTest, ADisabledButtonCarriesTheDisabledTint) {
    Color disabledTint;
    const Image image = Shoot(
        [&](Scene& scene) {
            AddCamera(scene, Color::black());
            GameObject& root = scene.CreateUIObject("Canvas");
            root.AddComponent<Canvas>();
            const auto addButton = [&](const char* name, Vec2 anchor, bool interactable) {
                GameObject& object = scene.CreateUIObject(name, &root.transform());
                // The cast relies on CreateUIObject giving its objects a RectTransform.
                auto& rect = static_cast<RectTransform&>(object.transform());
                // The anchor is a fraction of the parent, so the buttons sit at 0.3 and 0.7 of the
                // height, and the checks sample those same fractions: rows 96 and 224.
                rect.anchors(anchor);
                rect.sizeDelta({300, 200});
                auto& graphic = object.AddComponent<ws::Image>();
                auto& button = object.AddComponent<Button>();
                button.targetGraphic(&graphic);
                button.interactable(interactable);
                // Each call overwrites this, which does no harm because both buttons keep their
                // default colours.
                disabledTint = button.colors().disabled;
            };
            addButton("Disabled", {0.5f, 0.3f}, false);
            addButton("Enabled", {0.5f, 0.7f}, true);
        },
        20);  // past the tint's fade
    // Blending over black leaves colour * alpha, as the background adds nothing.
    const Color expected = disabledTint * disabledTint.a;  // blended over black
    EXPECT_TRUE(Near(image.At(kWidth / 2, static_cast<int>(kHeight * 0.3f)), expected, 3 / 255.0f));
    // The enabled button is the control: it must stay white, so the tint comes from the disabled
    // state and not from drawing buttons as such.
    EXPECT_TRUE(Near(image.At(kWidth / 2, static_cast<int>(kHeight * 0.7f)), Color::white(), 2 / 255.0f));
}

}  // namespace
}  // namespace ws

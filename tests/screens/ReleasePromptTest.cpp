// The prompt to lift the finger never covers the blade or the wheel: with the stage done and the
// finger still down, the blade may be anywhere the drag takes it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "geometry/Blade.h"
#include "geometry/Grinder.h"
#include "platform/math/Rect.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "screens/Hud.h"
#include "screens/PlayScreen.h"
#include "support/GameFixture.h"
#include "weapons/Weapon.h"

namespace ws {
namespace {

struct WindowCase {
    const char* name;
    int width, height;
};

class ReleasePromptTest : public test::GameFixture, public ::testing::WithParamInterface<WindowCase> {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Screen::areaShape(9.0f / 16.0f, 9.0f / 16.0f);
        Screen::size(GetParam().width, GetParam().height);
    }
    void TearDown() override {
        Screen::Reset();
        GameFixture::TearDown();
    }

    Weapon& weapon() { return *game().weapon; }
    Blade& blade() { return *weapon().blade; }
    Text& prompt() { return *game().hud->playScreen->release; }
    bool promptShown() { return prompt().gameObject().activeInHierarchy(); }

    static Rect OnScreen(const Bounds& box) { return Camera::main()->WorldToScreenRect(box); }

    // The prompt's rectangle at the top of its pulse (1.2 times its resting size).
    Rect PromptAtItsLargest() {
        Vec3 corners[4];
        const RectTransform& rect = *prompt().gameObject().rectTransform();
        rect.GetWorldCorners(corners);
        Rect r = Rect::MinMaxRect(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
        const float grow = 1.2f / rect.localScale().x;
        const Vec2 centre = r.center();
        r.size(r.size() * grow);
        r.center(centre);
        return r;
    }

    void ExpectClear(const Rect& what, const std::string& name) {
        const Rect text = PromptAtItsLargest();
        EXPECT_FALSE(text.Overlaps(what)) << "the prompt (" << text.yMin() << ".." << text.yMax() << ") covers "
                                          << name << " (" << what.yMin() << ".." << what.yMax() << ")";
    }


    // Sweeps the held finger by `by` pixels over half a second.
    void Sweep(Vec2 by) {
        for (int step = 0; step < 30; ++step) {
            pointer().MoveTo(Input::pointerPosition() + by / 30.0f);
            Run(1);
        }
    }
};

TEST_P(ReleasePromptTest, WhereverTheBladeIsTheWordsLieClearOfItAndOfTheWheel) {
    Start();
    ASSERT_EQ(game().level(), 1);
    const auto w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    const int wheels = static_cast<int>(blade().grinders.size());
    int prompted = 0;
    for (int stage = 0; stage < wheels; ++stage) {
        ASSERT_TRUE(RunUntil([&] { return player().enabled(); }, 400));
        pointer().Press({w * 0.5f, h * 0.5f});
        Run(1);
        FinishStage(blade());  // the stage is done while the finger is still down
        Sweep({0, 0});
        Run(10);
        if (!promptShown()) continue;  // only the first few stages of the first level ask
        ++prompted;
        const Grinder& wheel = *blade().grinder();
        // Down as far as it goes, and to either side down there.
        const Vec2 ways[] = {{0, -h}, {-w, 0}, {2 * w, 0}, {-w, h * 0.3f}};
        for (const Vec2 by : ways) {
            Sweep(by);
            ASSERT_TRUE(promptShown());
            ExpectClear(OnScreen(weapon().GetBounds()), "the blade, stage " + std::to_string(stage));
            ExpectClear(OnScreen(wheel.GetComponent<MeshRenderer>()->bounds()), "the wheel");
        }
        pointer().Release();
        Run(1);
    }
    EXPECT_GE(prompted, 1);

    ASSERT_TRUE(RunUntil([&] { return player().enabled() && player().stage == PlayerStage::Sharpen; }, 600));
    pointer().Press({w * 0.5f, h * 0.3f});
    Run(1);
    blade().Perfect();
    Sweep({w * 0.1f, 0});
    Run(10);
    if (promptShown()) {
        ExpectClear(OnScreen(weapon().GetBounds()), "the blade being sharpened");
        ExpectClear(OnScreen(player().sharpener->GetComponent<MeshRenderer>()->bounds()), "the sharpener on its way");
    }
    pointer().Release();
    Run(1);
}

INSTANTIATE_TEST_SUITE_P(Windows, ReleasePromptTest,
                         ::testing::Values(WindowCase{"Portrait", 540, 960}, WindowCase{"Landscape", 900, 600}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ws

// In a landscape window the game plays in its portrait area: the finger is read inside it, a
// drag stops where the finger leaves it, and however far the drag goes, the blade and the
// sharpener stay in what is visible.

#include <gtest/gtest.h>

#include <functional>

#include "geometry/Blade.h"
#include "geometry/Grinder.h"
#include "platform/math/Rect.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "support/GameFixture.h"
#include "support/MathExpect.h"
#include "weapons/Weapon.h"

namespace ws {
namespace {

class PlayAreaDragTest : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Screen::areaShape(9.0f / 16.0f, 9.0f / 16.0f);
        Screen::size(900, 600);
    }
    void TearDown() override {
        Screen::Reset();
        GameFixture::TearDown();
    }

    Weapon& weapon() { return *game().weapon; }
    Blade& blade() { return *weapon().blade; }

    // Where the window backend puts the finger for a point of the window.
    static Vec2 Finger(Vec2 window) { return Screen::WindowToScreen(window); }
    static Vec2 WindowPointOf(Vec3 world) {
        const Vec3 s = Camera::main()->WorldToScreenPoint(world);
        return {s.x + static_cast<float>(Screen::area().x), s.y + static_cast<float>(Screen::area().y)};
    }

    static Rect OnScreen(const Bounds& box) { return Camera::main()->WorldToScreenRect(box); }

    // Within a pixel, and `slack` of the width more.
    static void ExpectInSight(const Rect& seen, const char* what, Vec2 towards, float slack = 0.0f) {
        const auto w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
        const float kPixel = 1.0f + slack * w;
        EXPECT_GE(seen.xMin(), -kPixel) << what << " dragged towards " << towards.x << ", " << towards.y;
        EXPECT_LE(seen.xMax(), w + kPixel) << what << " dragged towards " << towards.x << ", " << towards.y;
        EXPECT_GE(seen.yMin(), -kPixel) << what << " dragged towards " << towards.x << ", " << towards.y;
        EXPECT_LE(seen.yMax(), h + kPixel) << what << " dragged towards " << towards.x << ", " << towards.y;
    }

    // Presses on `moved` and sweeps the finger in a straight line to `to`, a window point well
    // outside the area; then pushes on out there, where the drag must have stopped.
    void DragOut(const Transform& moved, Vec2 to) {
        const Vec2 from = WindowPointOf(moved.position());
        pointer().Press(Finger(from));
        Run(1);
        for (int step = 1; step <= 40; ++step) {
            pointer().MoveTo(Finger(Vec2::Lerp(from, to, static_cast<float>(step) / 40.0f)));
            Run(1);
        }
        Run(10);
        const Vec3 stopped = moved.position();
        pointer().MoveTo(Finger(to + (to - from) * 0.05f));
        Run(10);
        EXPECT_TRUE(test::Near(moved.position(), stopped, 1e-4f)) << "a finger beside the area moves nothing";
    }

    void Lift() {
        pointer().Release();
        Run(1);
    }

};

TEST_F(PlayAreaDragTest, TheAreaIsPortraitAndCentredInTheWindow) {
    EXPECT_EQ(Screen::area(), (Screen::Area{281, 0, 338, 600}));
    EXPECT_EQ(Screen::width(), 338);
}

TEST_F(PlayAreaDragTest, NoDragTakesTheBladeOrTheSharpenerOutOfSight) {
    Start();
    ASSERT_TRUE(RunUntil([&] { return player().enabled(); }, 400));
    // Sideways, downwards and to the lower corners; upwards the wheel stops the blade.
    const Vec2 grindingWays[] = {{890, 300}, {10, 300}, {450, 10}, {890, 10}, {10, 10}};
    for (const Vec2 to : grindingWays) {
        DragOut(weapon().transform(), to);
        // The blade's end may pass the edge by the little the wheel's far end needs (unclamped,
        // most of the blade went).
        ExpectInSight(OnScreen(weapon().GetBounds()), "the blade", to, 0.05f);
        Lift();
    }
    EXPECT_FALSE(weapon().broken);

    const int stages = static_cast<int>(blade().grinders.size());
    for (int stage = 0; stage < stages; ++stage) {
        ASSERT_TRUE(RunUntil([&] { return player().enabled(); }, 400));
        FinishStage(blade());
        pointer().Press(Finger({450, 300}));
        Run(1);
        Lift();
    }
    ASSERT_TRUE(RunUntil([&] { return player().enabled() && player().stage == PlayerStage::Sharpen; }, 400));
    Transform& sharpener = player().sharpener->transform();
    const Vec2 sharpeningWays[] = {{890, 300}, {10, 300}, {450, 590}, {450, 10}, {890, 590}, {10, 10}};
    for (const Vec2 to : sharpeningWays) {
        DragOut(sharpener, to);
        const MeshRenderer* stone = player().sharpener->GetComponent<MeshRenderer>();
        ASSERT_NE(stone, nullptr);
        // The box of a spinning stone swells and shrinks by a pixel or two as it turns.
        ExpectInSight(OnScreen(stone->bounds()), "the sharpener", to, 0.01f);
        Lift();
        if (player().stage != PlayerStage::Sharpen) break;  // a release on a finished edge moves on
    }
}

}  // namespace
}  // namespace ws

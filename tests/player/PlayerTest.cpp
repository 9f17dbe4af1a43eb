// The stage machine and the finger: stage changes with their turns, the input lock, and the
// relative, bounded drag.

#include <gtest/gtest.h>

#include "geometry/Blade.h"
#include "geometry/Grinder.h"
#include "screens/Hud.h"
#include "screens/PlayScreen.h"
#include "support/GameFixture.h"
#include "support/MathExpect.h"
#include "platform/render/Camera.h"
#include "weapons/Handle.h"
#include "weapons/Weapon.h"

namespace ws {
namespace {

class PlayerTest : public test::GameFixture {
protected:
    Weapon& weapon() { return *game().weapon; }
    Blade& blade() { return *weapon().blade; }
    PlayScreen& playScreen() { return *game().hud->playScreen; }

    bool WaitForInput() { return RunUntil([&] { return player().enabled(); }, 400); }


    // A press and a release where the screen is empty.
    void Tap() {
        const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
        pointer().Press(Vec2(w * 0.5f, h * 0.25f));
        Run(1);
        pointer().Release();
        Run(1);
    }

    Vec2 ScreenOf(Vec3 world) {
        const Vec3 s = Camera::main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
};

TEST_F(PlayerTest, ABladeWithOneWheelHasTwoBarsAndGoesFromItsOnlyStageToSharpening) {
    const GameContent content = SmallContent(1, 1, 1);
    Start(content);
    ASSERT_EQ(blade().grinders.size(), 1u);
    EXPECT_EQ(playScreen().stages.size(), 2u);
    ASSERT_TRUE(WaitForInput());
    // The strip blinks in the game's own stage material, an instance per renderer.
    const auto& strip = blade().stageFace->sharedMaterial();
    ASSERT_TRUE(strip);
    EXPECT_NE(strip, game().stageMaterial);
    EXPECT_EQ(strip->mainTexture(), game().stageMaterial->mainTexture());
    EXPECT_GE(strip->color().a, 0.2f - 1e-4f);
    EXPECT_LE(strip->color().a, 0.5f + 1e-4f);
    EXPECT_EQ(player().sharpenerInUse(), nullptr) << "the screens keep clear of no sharpener while grinding";
    FinishStage(blade());
    ASSERT_TRUE(blade().IsStageDone());
    Tap();
    EXPECT_EQ(player().stage, PlayerStage::Sharpen);
    EXPECT_EQ(player().sharpenerInUse(), player().sharpener.get());
    EXPECT_FLOAT_EQ(playScreen().stages[0]->value(), 1.0f);
}

TEST_F(PlayerTest, TheWeaponTurnsOverOnlyWhenTheNextWheelWorksTheOtherEdge) {
    const GameContent content = SmallContent(1, 1, 3);
    Start(content);
    ASSERT_EQ(blade().grinders.size(), 3u);
    blade().shape.grinderIsRight = {true, true, false};
    ASSERT_TRUE(WaitForInput());
    const auto rightUp = [&] { return weapon().transform().right().y; };
    EXPECT_GT(rightUp(), 0.99f) << "the right edge faces the first wheel";

    FinishStage(blade());
    ASSERT_TRUE(blade().IsStageDone());
    Tap();
    EXPECT_FALSE(player().enabled()) << "the change of wheel locks the input";
    ASSERT_TRUE(WaitForInput());
    EXPECT_EQ(blade().shape.stageIndex, 1);
    EXPECT_GT(rightUp(), 0.99f) << "same edge, no turn";

    FinishStage(blade());
    ASSERT_TRUE(blade().IsStageDone());
    Tap();
    ASSERT_TRUE(WaitForInput());
    EXPECT_EQ(blade().shape.stageIndex, 2);
    EXPECT_LT(rightUp(), -0.99f) << "the left edge turned up to its wheel";
    EXPECT_TRUE(test::Near(weapon().transform().up(), Vec3(-1, 0, 0), 1e-3f)) << "turned about the world x axis";
}

TEST_F(PlayerTest, AWheelThatGrindsTheBladeInTwoStopsTheInputAndTheLevelEndsHalfASecondLater) {
    const GameContent content = SmallContent(1, 1, 1);
    Start(content);
    ASSERT_TRUE(WaitForInput());
    // One sample, over the middle point and past the far edge: the pass grinds the blade through there.
    Grinder& wheel = *blade().grinder();
    wheel.line = {Vec3::zero()};
    const BladeShape& shape = blade().shape;
    const float beyond = shape.grinderIsRight[0] ? -1.0f : 1.0f;
    const float middle = static_cast<float>(shape.pointsCount / 2 - 2) * shape.step;
    wheel.transform().position(blade().faces[0]->transform().TransformPoint(Vec3(beyond, middle, 0)));

    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    pointer().Press(Vec2(w * 0.5f, h * 0.25f));
    Run(1);
    EXPECT_TRUE(weapon().broken);
    EXPECT_FALSE(player().enabled());
    EXPECT_EQ(blade().quality(), 0.0f);
    EXPECT_FALSE(blade().stageFace->gameObject().activeSelf()) << "the strip goes with the break";
    Run(24);  // 0.4 s
    EXPECT_EQ(player().stage, PlayerStage::Grind);
    Run(12);
    EXPECT_EQ(player().stage, PlayerStage::Win);
    pointer().Release();
    Run(1);
}

TEST_F(PlayerTest, ReleasingBeforeTheStageIsDoneKeepsItAndInputDuringATransitionIsIgnored) {
    const GameContent content = SmallContent(1, 1, 2);
    Start(content);
    ASSERT_TRUE(WaitForInput());
    Tap();
    EXPECT_EQ(blade().shape.stageIndex, 0);
    EXPECT_TRUE(player().enabled());

    // Move on, then try to drag while the wheels slide: nothing follows the finger.
    FinishStage(blade());
    ASSERT_TRUE(blade().IsStageDone());
    Tap();
    ASSERT_FALSE(player().enabled());
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    pointer().Press(Vec2(w * 0.5f, h * 0.25f));
    Run(1);
    pointer().MoveTo(Vec2(w * 0.2f, h * 0.25f));
    ASSERT_TRUE(WaitForInput());
    const Vec3 settled = weapon().transform().position();
    EXPECT_TRUE(test::Near(settled, player().target, 1e-3f));
    // Only motion after the lock opens counts: a tenth of the width to the right moves it so far.
    const Vec3 before = player().GetPoint(Vec3(w * 0.2f, h * 0.25f, 0));
    const Vec3 after = player().GetPoint(Vec3(w * 0.3f, h * 0.25f, 0));
    pointer().MoveTo(Vec2(w * 0.3f, h * 0.25f));
    Run(10);
    EXPECT_NEAR(weapon().transform().position().x - settled.x, after.x - before.x, 1e-3f);
    pointer().Release();
    Run(1);
}

TEST_F(PlayerTest, ADragPastTheBoundsPinsTheWeaponAndComingBackMovesItAtOnce) {
    const GameContent content = SmallContent(1, 1, 2);
    Start(content);
    ASSERT_TRUE(WaitForInput());
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    pointer().Press(Vec2(w * 0.9f, h * 0.25f));
    Run(1);
    pointer().MoveTo(Vec2(1.0f, h * 0.25f));  // far further left than the weapon may go
    Run(10);
    // Pinned inside the steering bounds: the blade keeps in sight beyond what the wheel needs.
    const float pin = weapon().transform().position().x;
    EXPECT_GE(pin, player().targetMin().x);

    const Vec3 a = player().GetPoint(Vec3(1.0f, h * 0.25f, 0));
    const Vec3 b = player().GetPoint(Vec3(1.0f + w * 0.1f, h * 0.25f, 0));
    pointer().MoveTo(Vec2(1.0f + w * 0.1f, h * 0.25f));
    Run(10);
    EXPECT_NEAR(weapon().transform().position().x, pin + (b.x - a.x), 1e-3f);

    // Off the screen the drag stops where it was, and goes on when the finger comes back.
    const Vec3 held = weapon().transform().position();
    pointer().MoveTo(Vec2(-50.0f, h * 0.5f));
    Run(10);
    EXPECT_TRUE(test::Near(weapon().transform().position(), held, 1e-4f));
    pointer().Release();
    Run(1);
}

TEST_F(PlayerTest, APushUpStopsAtTheTopOfTheDragLessTheWheelsDrop) {
    const GameContent content = SmallContent(1, 1, 2);
    Start(content);
    ASSERT_TRUE(WaitForInput());
    Run(1);  // the bounds are taken on the player's first frame
    const float bladeX = blade().transform().localPosition().x;
    const float top = (weapon().transform().right().y > 0 ? player().targetMax().y - bladeX
                                                         : player().targetMax().y + bladeX) - Player::kGrindTopMargin;
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // Drops that keep the blade off the wheel, so nothing is ground while the drag is measured.
    for (const float drop : {1.0f, 0.5f}) {
        blade().grinder()->dragDrop = drop;
        EXPECT_FLOAT_EQ(player().GrindCeiling(), top - drop);
        pointer().Press(Vec2(w * 0.5f, h * 0.1f));
        Run(1);
        pointer().MoveTo(Vec2(w * 0.5f, h * 0.99f));  // far higher than the weapon may go
        Run(10);
        EXPECT_NEAR(weapon().transform().position().y, top - drop, 1e-3f) << "drop " << drop;
        pointer().MoveTo(Vec2(w * 0.5f, h * 0.1f));
        Run(10);
        pointer().Release();
        Run(1);
        EXPECT_FLOAT_EQ(blade().stageProgress(), 0.0f);
    }
}

TEST_F(PlayerTest, TheCutStageWaitsInItsPoseAndAShortSwipeWindsBackAndSwaysAgain) {
    const GameContent content = SmallContent(1, 1, 1);
    Start(content);
    ASSERT_TRUE(WaitForInput());
    FinishStage(blade());
    ASSERT_TRUE(blade().IsStageDone());
    Tap();
    ASSERT_TRUE(WaitForInput());
    ASSERT_EQ(player().stage, PlayerStage::Sharpen);
    // Finish the blade as the developer key does and let the handle go on.
    blade().Perfect();
    player().UpgradeStage();
    ASSERT_TRUE(RunUntil([&] { return player().stage == PlayerStage::Cut && player().enabled(); }, 400));
    EXPECT_TRUE(test::Near(weapon().transform().localPosition(), player().cutWeapon->localPosition(), 1e-3f));
    EXPECT_TRUE(weapon().handle->gameObject().activeSelf());
    EXPECT_FALSE(playScreen().gameObject().activeSelf());

    // A swipe of exactly a tenth of the screen's height is too short.
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    pointer().Press(Vec2(w * 0.5f, h * 0.5f));
    Run(1);
    EXPECT_TRUE(player().swipe->gameObject().activeSelf());
    pointer().MoveTo(Vec2(w * 0.5f, h * 0.6f));
    Run(3);
    pointer().Release();
    Run(1);
    EXPECT_FALSE(player().swipe->gameObject().activeSelf());
    Run(14);
    EXPECT_TRUE(player().enabled());
    EXPECT_TRUE(Tween::IsTweening(weapon().transform())) << "the idle sway runs again";
}

}  // namespace
}  // namespace ws

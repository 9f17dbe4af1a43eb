// The router as far as the screens go that exist: the level caption, the progress it moves,
// and the developer keys.

#include <gtest/gtest.h>

#include "core/Data.h"
#include "geometry/Blade.h"
#include "screens/Hud.h"
#include "screens/MainScreen.h"
#include "screens/PlayScreen.h"
#include "support/GameFixture.h"
#include "weapons/Item.h"
#include "weapons/Weapon.h"

namespace ws {
namespace {

class HudTest : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        content = SmallContent(2, 2);
        Start(content);
        Run(1);
    }
    Hud& hud() { return *game().hud; }
    Text& caption() { return *hud().mainScreen->level; }
    void Press(Key key, int frames = 1) {
        pointer().KeyDown(key);
        Run(frames);
        pointer().KeyUp(key);
        Run(1);
    }
    GameContent content;
};

TEST_F(HudTest, ThePlayScreenComesWithTheLevelCaptionAndTheSetsScreenMovesTheProgress) {
    EXPECT_TRUE(hud().playScreen->gameObject().activeSelf());
    EXPECT_TRUE(caption().gameObject().activeSelf());
    EXPECT_EQ(caption().text(), "Level 1");

    hud().ShowSetsScreen();
    EXPECT_FALSE(caption().gameObject().activeSelf());
    EXPECT_EQ(Data::weapon(), 1);
    EXPECT_EQ(Data::Get("weapon_0_0", 0), 1) << "the finished weapon is collected";

    hud().Next();
    Run(1);
    EXPECT_EQ(game().weapon->id, "weapon_0_1");
    EXPECT_EQ(caption().text(), "Level 2");
    EXPECT_TRUE(caption().gameObject().activeSelf());
}

TEST_F(HudTest, TheGiftScreenTakesEveryGatheredPoint) {
    Data::gift(7);
    hud().ShowGiftScreen();
    EXPECT_EQ(Data::gift(), 0);
}

TEST_F(HudTest, HoldingRRetriesEveryFrameWithoutMovingOn) {
    const Weapon* first = game().weapon.get();
    pointer().KeyDown(Key::R);
    Run(1);
    const Weapon* second = game().weapon.get();
    Run(1);
    EXPECT_NE(game().weapon.get(), second) << "reloaded again the next frame";
    EXPECT_NE(second, first);
    pointer().KeyUp(Key::R);
    Run(1);
    EXPECT_EQ(game().weapon->id, "weapon_0_0");
    EXPECT_EQ(Game::level(), 1);
}

TEST_F(HudTest, SSkipsToTheNextWeaponAndCFinishesTheBladePerfectly) {
    Press(Key::S);
    EXPECT_EQ(game().weapon->id, "weapon_0_1");
    EXPECT_EQ(caption().text(), "Level 2");
    EXPECT_EQ(player().stage, PlayerStage::Grind);

    Run(90);
    Press(Key::C);
    EXPECT_EQ(player().stage, PlayerStage::Upgrade);
    EXPECT_FLOAT_EQ(game().weapon->blade->quality(), 1.0f);
    ASSERT_TRUE(RunUntil([&] { return player().stage == PlayerStage::Cut && player().enabled(); }, 400));
    EXPECT_FALSE(hud().playScreen->gameObject().activeSelf());
}

TEST_F(HudTest, OpeningPartsSavesThemAndLooksAtTheBadgeAgainEvenWhenNothingChanged) {
    GameObject& badge = scene.CreateUIObject("Badge", &hud().mainScreen->transform());
    hud().mainScreen->notification = &badge.AddComponent<Image>();
    Item& first = *game().items.at(0);
    Data::coins(0);
    hud().UnlockParts(first, 1);
    EXPECT_EQ(Data::Get(first.id, 0), 1);
    EXPECT_FALSE(badge.activeSelf()) << "no coins, nothing to buy";
    Data::coins(1000);
    hud().UnlockParts(first, 1);
    EXPECT_TRUE(badge.activeSelf());
}

}  // namespace
}  // namespace ws

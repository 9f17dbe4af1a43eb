// The router as far as the screens go that exist: the level caption, the progress it moves,
// and the parts it opens.

#include <gtest/gtest.h>

#include "core/Data.h"
#include "screens/CutScreen.h"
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
    GameContent content;
};

TEST_F(HudTest, ThePlayScreenComesWithTheLevelCaptionAndTheSetsScreenMovesTheProgress) {
    EXPECT_TRUE(hud().playScreen->gameObject().activeSelf());
    EXPECT_TRUE(caption().gameObject().activeSelf());
    EXPECT_EQ(caption().text(), "Level 1");

    hud().ShowSetsScreen(PlayerStage::Win);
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

TEST_F(HudTest, TheResultDismissesThePlayScreenAfterABreakWhileGrindingAndTheCutScreenOtherwise) {
    hud().ShowWinScreen(PlayerStage::Grind);
    EXPECT_FALSE(hud().playScreen->gameObject().activeSelf());

    hud().ShowPlayScreen();
    hud().ShowCutScreen();
    ASSERT_TRUE(hud().cutScreen->gameObject().activeSelf());
    hud().ShowWinScreen(PlayerStage::Cut);
    EXPECT_FALSE(hud().cutScreen->gameObject().activeSelf());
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

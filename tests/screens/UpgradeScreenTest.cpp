// The upgrade offer: on which levels it comes, what the stand shows, the skip's pause, the part
// granted only for an earned reward on every way the advert can go, and the cut after it.

#include "screens/UpgradeScreen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/Data.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/TestAdNetwork.h"
#include "platform/ads/TestAdSettings.h"
#include "platform/analytics/AnalyticsOutput.h"
#include "platform/input/Key.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "screens/CutScreen.h"
#include "screens/Hud.h"
#include "services/Ads.h"
#include "support/AdPaths.h"
#include "support/GameFixture.h"
#include "weapons/Item.h"
#include "weapons/Weapon.h"

namespace ws {
namespace {

constexpr int kPerSecond = static_cast<int>(1.0f / FrameLoop::kHeadlessFrameTime + 0.5f);

// What the saved parts of the items look like before the level.
enum class Items { OnePartly, AllComplete, NoneOpen, AllPartly };

class UpgradeScreenTest : public test::GameFixture {
protected:
    /// The game with the test ad network set by `ads`, at `level` (1 to 10).
    void Begin(int level, Items items, const std::string& ads = "fill=0") {
        UseTestAds("load=0.2," + ads);
        Start();
        Run(1);
        Data::coins(0);
        Data::round(0);
        Data::set((level - 1) / 5);
        Data::weapon((level - 1) % 5);
        for (size_t i = 0; i < game().items.size(); ++i) {
            Item& item = *game().items[i];
            // A startUnlocked item never reads less than one part: it is complete in the closed case.
            const bool complete = items == Items::AllComplete || (items != Items::AllPartly && i != kOffered);
            item.unlocked(complete ? item.count() : 1);
            if (items == Items::NoneOpen && i == kOffered) item.unlocked(0);
        }
        game().hud->Retry();
        ASSERT_EQ(Game::level(), level);
    }
    /// The developer key finishes the blade, as a release with sharpening done does.
    void FinishBlade() {
        Run(1);
        pointer().KeyDown(Key::C);
        Run(1);
        pointer().KeyUp(Key::C);
    }
    bool AtTheCut() { return player().stage == PlayerStage::Cut && player().enabled() && cut().item(); }
    UpgradeScreen& upgrade() { return *game().hud->upgradeScreen; }
    CutScreen& cut() { return *game().hud->cutScreen; }
    bool Up() { return upgrade().gameObject().activeSelf(); }
    static bool Sent(const std::string& name) {
        for (const AnalyticsEvent& event : AnalyticsOutput::recent())
            if (event.name == name) return true;
        return false;
    }
    /// To the moment the offer is up and the stand has landed.
    void ToTheOffer() {
        FinishBlade();
        ASSERT_TRUE(RunUntil([&] { return Up(); }, kPerSecond * 3));
        Run(kPerSecond + 2);
    }

    static constexpr size_t kOffered = 2;
};

struct LevelCase {
    int level;
    Items items;
    bool offered;
};

class UpgradeLevelTest : public UpgradeScreenTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(UpgradeLevelTest, TheOfferComesOnTheSecondWeaponFromTheSecondSetWithAPartlyOpenedItem) {
    const LevelCase c = GetParam();
    Begin(c.level, c.items);
    EXPECT_EQ(UpgradeScreen::HasUpgrade(), c.offered);
    FinishBlade();
    // Without an offer the cut follows the handle's 1.8 s; with one, the screen is up by then.
    Run(kPerSecond * 2);
    EXPECT_EQ(Up(), c.offered);
    EXPECT_EQ(player().stage, c.offered ? PlayerStage::Upgrade : PlayerStage::Cut);
    if (!c.offered) {
        EXPECT_TRUE(RunUntil([&] { return AtTheCut(); }, kPerSecond * 3));
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, UpgradeLevelTest,
                         ::testing::Values(LevelCase{2, Items::AllPartly, false}, LevelCase{6, Items::AllPartly, false},
                                           LevelCase{8, Items::AllPartly, false}, LevelCase{7, Items::OnePartly, true},
                                           LevelCase{7, Items::AllComplete, false},
                                           LevelCase{7, Items::NoneOpen, false}));

TEST_F(UpgradeScreenTest, TheStandShowsOnlyTheNextPartOfThePartlyOpenedItemWhileTheWeaponStepsAside) {
    Begin(7, Items::OnePartly);
    Item& offered = *game().items[kOffered];
    FinishBlade();
    // Where the weapon stands the frame before the screen comes, when its step aside begins.
    float weaponX = 0;
    ASSERT_TRUE(RunUntil([&] {
        if (!Up()) weaponX = game().weapon->transform().localPosition().x;
        return Up();
    }, kPerSecond * 3));
    Run(kPerSecond + 2);
    EXPECT_NEAR(game().weapon->transform().localPosition().x - weaponX, 1.0f, 0.01f) << "one unit aside over 1 s";
    EXPECT_EQ(player().stage, PlayerStage::Upgrade) << "no cut before the screen calls it";

    ASSERT_NE(upgrade().item(), nullptr);
    const Item& shown = *upgrade().item();
    EXPECT_EQ(shown.id, offered.id) << "the only partly opened item";
    EXPECT_EQ(&shown.transform().parent()->gameObject(), &upgrade().holder()->gameObject());
    int own = 0;
    for (const MeshRenderer* renderer : shown.gameObject().GetComponentsInChildren<MeshRenderer>())
        if (renderer->sharedMaterial() != game().lockedMaterial) ++own;
    EXPECT_GT(own, 0) << "the next part in its own look";
    EXPECT_LT(own, static_cast<int>(shown.gameObject().GetComponentsInChildren<MeshRenderer>().size()))
        << "the open part and the closed ones are drawn locked";
    const Vec3 seen = Camera::main()->WorldToViewportPoint(shown.transform().position());
    EXPECT_TRUE(seen.x > 0.1f && seen.x < 0.9f && seen.y > 0.2f && seen.y < 0.9f) << seen.x << ", " << seen.y;

    // The skip grows in 3 s after the screen opens, over a quarter of a second.
    EXPECT_FLOAT_EQ(upgrade().skip->transform().localScale().x, 0.0f);
    Run(kPerSecond * 2 - 10);
    EXPECT_LT(upgrade().skip->transform().localScale().x, 0.05f) << "still hidden just before 3 s";
    Run(kPerSecond / 2);
    EXPECT_FLOAT_EQ(upgrade().skip->transform().localScale().x, 1.0f);
    EXPECT_FALSE(upgrade().upgrade->interactable()) << "no fill";
    EXPECT_EQ(upgrade().adText->text().rfind("Loading", 0), 0u);
}

TEST_F(UpgradeScreenTest, SkipDropsTheStandAwayAndCutsWithNoPartAndTheDeveloperSkipTakesTheStandDown) {
    Begin(7, Items::OnePartly);
    const Item& offered = *game().items[kOffered];
    const int before = offered.unlocked();
    ToTheOffer();
    Run(kPerSecond * 2 + 20);
    const float standY = upgrade().holder()->position().y;
    Tap(*upgrade().skip);
    EXPECT_FALSE(upgrade().skip->gameObject().activeSelf());
    EXPECT_FALSE(upgrade().upgrade->gameObject().activeSelf());
    Run(kPerSecond / 2 + 2);
    ASSERT_NE(upgrade().holder(), nullptr);
    EXPECT_NEAR(upgrade().holder()->position().y, standY - 2.0f, 0.01f);
    ASSERT_TRUE(RunUntil([&] { return AtTheCut(); }, kPerSecond * 3));
    EXPECT_EQ(upgrade().holder(), nullptr) << "the cut's screen change destroys the stand";
    EXPECT_EQ(upgrade().item(), nullptr);
    EXPECT_FALSE(Up());
    EXPECT_EQ(offered.unlocked(), before);
    EXPECT_EQ(Data::coins(), 0);

    // Another offer, left by the developer key: nothing of it stays in the world.
    game().hud->Retry();
    ToTheOffer();
    const Ref<Transform> stand(upgrade().holder());
    pointer().KeyDown(Key::S);
    Run(1);
    pointer().KeyUp(Key::S);
    Run(2);
    EXPECT_EQ(stand.get(), nullptr);
    EXPECT_FALSE(Up());
}

TEST_F(UpgradeScreenTest, AnAdvertThatClosesAfterTheLevelWasSkippedLeadsNowhere) {
    Begin(7, Items::OnePartly, "fill=1,length=8");
    ASSERT_TRUE(RunUntil([&] { return game().hud->IsRewardedReady(); }, kPerSecond * 2));
    ToTheOffer();
    Tap(*upgrade().upgrade);
    ASSERT_TRUE(RunUntil([&] { return network().advertCloseVisible(); }, kPerSecond * 10));
    game().hud->SkipLevel();
    Run(2);
    ASSERT_TRUE(network().CloseAdvert());
    Run(kPerSecond * 3);
    EXPECT_EQ(Game::level(), 8);
    EXPECT_EQ(player().stage, PlayerStage::Grind) << "the next level is not pushed to its cut";
    EXPECT_FALSE(Up());
}

class UpgradeAdTest : public UpgradeScreenTest, public ::testing::WithParamInterface<test::AdPath> {};

TEST_P(UpgradeAdTest, ThePartIsGrantedExactlyWhenEarnedAndTheCutFollowsEitherWay) {
    const test::AdPath c = GetParam();
    Begin(7, Items::OnePartly, c.settings);
    const bool filling = c.filling();
    if (filling) {
        ASSERT_TRUE(RunUntil([&] { return game().hud->IsRewardedReady(); }, kPerSecond * 2));
    }
    const Item& offered = *game().items[kOffered];
    const int before = offered.unlocked();
    Data::item(0);
    ToTheOffer();
    const float standY = upgrade().holder()->position().y;
    EXPECT_EQ(upgrade().upgrade->interactable(), filling);
    EXPECT_EQ(upgrade().adText->text().rfind("Loading", 0) == 0, !filling);
    if (filling) {
        Tap(*upgrade().upgrade);
        EXPECT_FALSE(upgrade().upgrade->gameObject().activeSelf());
        EXPECT_FALSE(upgrade().skip->gameObject().activeSelf());
    } else {
        // With nothing loaded a press does nothing, which no advert could ever close: the
        // offer stays until the skip.
        upgrade().Watch();
        EXPECT_TRUE(upgrade().upgrade->gameObject().activeSelf());
        Run(kPerSecond * 2 + 20);
        Tap(*upgrade().skip);
    }
    if (c.viewer == test::AdPath::Viewer::Watches) {
        ASSERT_TRUE(RunUntil([&] { return network().advertCountdown() == "Reward earned"; }, kPerSecond * 10));
        Run(2);
        // Earned and saved while the advert is still up, unless the network reports it late.
        if (std::string(c.name) != "LateReward") {
            EXPECT_EQ(Data::Get(offered.id, -1), before + 1);
        }
        EXPECT_EQ(player().stage, PlayerStage::Upgrade) << "the screen waits for the close";
        ASSERT_TRUE(network().CloseAdvert());
    } else if (c.viewer == test::AdPath::Viewer::ClosesEarly) {
        ASSERT_TRUE(RunUntil([&] { return network().advertCloseVisible(); }, kPerSecond * 10));
        EXPECT_EQ(player().stage, PlayerStage::Upgrade) << "the level waits while the advert plays";
        ASSERT_TRUE(network().CloseAdvert());
    }
    // Either way the stand drops out of sight while the weapon comes back, not under it.
    ASSERT_TRUE(RunUntil([&] { return player().stage == PlayerStage::Cut; }, kPerSecond * 10));
    Run(kPerSecond * 6 / 10);
    ASSERT_NE(upgrade().holder(), nullptr);
    EXPECT_NEAR(upgrade().holder()->position().y, standY - 2.0f, 0.01f);
    ASSERT_TRUE(RunUntil([&] { return AtTheCut(); }, kPerSecond * 10));

    EXPECT_EQ(offered.unlocked(), before + (c.rewarded ? 1 : 0));
    EXPECT_EQ(Data::Get(offered.id, -1), before + (c.rewarded ? 1 : 0)) << "saved";
    EXPECT_EQ(Sent("Item:AdUpgrade:" + offered.id + ":0007"), c.rewarded);
    EXPECT_EQ(Data::item(), c.rewarded ? static_cast<int>(kOffered) : 0) << "a won item is the one cut next";
    EXPECT_EQ(cut().item()->id, c.rewarded ? offered.id : game().items[0]->id);
    EXPECT_FALSE(Up());
    EXPECT_EQ(upgrade().holder(), nullptr);
    EXPECT_EQ(Data::coins(), 0);
    EXPECT_EQ(Ads::tally().requested, filling ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Ads, UpgradeAdTest,
    ::testing::ValuesIn(test::AdPaths()), test::AdPathName);

}  // namespace
}  // namespace ws

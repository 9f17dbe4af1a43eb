// The gift screen: the router spends the points and the box flies out of the gift bar; the gift
// is opened exactly when an ad pays, on every way the ad can go; what each gift holds (the first
// gift's fixed item, a random mystery part, the coins once every mystery item is complete), saved
// the moment it is won; and the screen leaving nothing behind.

#include "screens/GiftScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "core/Data.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/TestAdNetwork.h"
#include "platform/analytics/AnalyticsOutput.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/system/Random.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "screens/Hud.h"
#include "screens/ItemsScreen.h"
#include "screens/MainScreen.h"
#include "services/Ads.h"
#include "support/AdPaths.h"
#include "support/GameFixture.h"
#include "weapons/Item.h"
#include "weapons/Weapon.h"

namespace ws {
namespace {

// Takes the gift screen from the router's call to its removal, with a test ad network that does or
// does not fill. Begin starts the game and GiftDue brings the screen up. A test then either taps
// the watch and skip buttons or calls OpenGift directly, which needs no ad. Outcomes are read from
// the saved data, the item parts, the analytics events and the player's stage. Waits are counted
// in frames, so multiples of this constant are seconds of game time.
constexpr int kPerSecond = 60;

class GiftScreenTest : public test::GameFixture {
protected:
    /// The game with the test ad network set by `ads`.
    void Begin(const std::string& ads = "fill=0") {
        // The caller's settings follow the fixed load setting in one comma-separated string. The
        // default fill of 0 means that no ad ever becomes ready.
        UseTestAds("load=0.2," + ads);
        GameContent content = SmallContent(1, 3);
        // The small content takes over the shipped services, while its sets and weapons stay
        // small.
        content.services = ShippedContent().services;
        Start(content);
        Run(1);
        // The tests index items by kFirstGiftItem, so the list must reach past it. A failed ASSERT
        // in a helper returns from the helper only, not from the test that called it.
        ASSERT_GT(static_cast<int>(game().items.size()), GiftScreen::kFirstGiftItem);
    }
    GiftScreen& screen() { return *game().hud->giftScreen; }
    Hud& hud() { return *game().hud; }
    Item& item(int index) { return *game().items[static_cast<size_t>(index)]; }
    /// The result screen goes on with a full gift bar.
    void GiftDue() {
        // The points must be in place before GiftStage, which decides by them whether a gift is
        // due.
        Data::gift(hud().mainScreen->giftMax);
        player().stage = PlayerStage::Win;
        player().GiftStage();
    }
    /// Every mystery item complete but `open`, which keeps `parts` parts (none when -1).
    void CompleteMystery(int open = -1, int parts = 0) {
        // The mystery items fill the second page of the items screen, indexes per up to 2 * per -
        // 1. The default open of -1 equals none of these, so every one of them is completed.
        const int per = hud().itemsScreen->perPage;
        for (int i = per; i < 2 * per; ++i) item(i).unlocked(i == open ? parts : item(i).count());
    }
    // Callers pass the name without its ":0001" ending. The comparison is on the whole name, so a
    // longer or shorter event does not count.
    static bool Sent(const std::string& name) {
        for (const AnalyticsEvent& event : AnalyticsOutput::recent())
            if (event.name == name + ":0001") return true;
        return false;
    }
    // The box lives in the world and the gift bar in the UI, so their places can be compared only
    // in screen coordinates.
    Vec3 OnScreen(Vec3 world) { return Camera::main()->WorldToScreenPoint(world); }
};

TEST_F(GiftScreenTest, TheRouterSpendsThePointsAndTheBoxFliesOutOfTheGiftBarToBounceAtItsRest) {
    Begin();
    Image& bar = *hud().mainScreen->giftProgress;
    // The bar is filled by hand so that the router's emptying of it can be seen.
    bar.fillAmount(1.0f);
    Data::gift(260);
    player().stage = PlayerStage::Win;
    player().GiftStage();
    EXPECT_EQ(player().stage, PlayerStage::Gift);
    EXPECT_EQ(Data::gift(), 0) << "the gift shown spends every point";
    EXPECT_EQ(bar.fillAmount(), 0.0f);
    ASSERT_TRUE(screen().gameObject().activeSelf());

    Transform* holder = screen().holder();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->position(), Vec3(0, 0, 0));
    EXPECT_NE(holder->gameObject().GetComponentInChildren<ParticleSystem>(), nullptr) << "the glow comes with the box";
    Transform& box = screen().gift()->transform();
    EXPECT_EQ(box.parent(), holder);
    EXPECT_EQ(box.localScale(), Vec3(0, 0, 0));
    const Vec3 from = OnScreen(box.position()), barAt = bar.transform().position();
    EXPECT_NEAR(from.x, barAt.x, 1.0f) << "the box starts where the gift bar is";
    EXPECT_NEAR(from.y, barAt.y, 1.0f);
    // The watch button is there from the start but greyed until an ad is ready, while the skip
    // button starts at scale zero and grows.
    EXPECT_TRUE(screen().watch->gameObject().activeSelf());
    EXPECT_FALSE(screen().watch->interactable());
    EXPECT_EQ(screen().skip->transform().localScale(), Vec3(0, 0, 0));

    EXPECT_TRUE(Tween::IsTweening(game().weapon->transform())) << "the made weapon steps aside";
    // The two spare frames carry the check safely past the half-second mark. At 32 frames the
    // caption reads "Loading", and at 62 it has moved on by one dot.
    Run(kPerSecond / 2 + 2);
    EXPECT_EQ(screen().adText->text(), "Loading") << "no ad: the caption cycles";
    Run(kPerSecond / 2);
    EXPECT_EQ(screen().adText->text(), "Loading.");
    const Transform& rest = screen().giftPrefab->transform();
    EXPECT_LT((box.position() - rest.position()).magnitude(), 0.12f) << "landed, give or take a hop";
    bool squashed = false;
    // A squash lasts only a moment, so each frame of up to one second is looked at. Unequal x and
    // y scales tell it from plain growth, which keeps them equal.
    for (int i = 0; i < kPerSecond && !squashed; ++i) {
        Run(1);
        squashed = std::abs(box.localScale().x - box.localScale().y) > 0.1f;
    }
    EXPECT_TRUE(squashed) << "the box bounces once it has landed";
    EXPECT_LT(screen().skip->transform().localScale().x, 1.0f);
    const float opened = Time::time() - 1.0f - 2.0f / kPerSecond;
    ASSERT_TRUE(RunUntil([&] { return screen().skip->transform().localScale().x >= 1.0f; }, kPerSecond * 4));
    EXPECT_NEAR(Time::time() - opened, 3.25f, 0.25f) << "the skip grows in 3 s after the screen opens";

    Tap(*screen().skip);
    EXPECT_EQ(player().stage, PlayerStage::Set);
    EXPECT_EQ(Data::giftOpened(), 0) << "a skip opens nothing";
    // The screen stays up for its outro after the stage has changed, so its removal is checked
    // only a second later.
    Run(kPerSecond + 2);
    EXPECT_FALSE(screen().gameObject().activeSelf());
    EXPECT_EQ(screen().holder(), nullptr);
    EXPECT_EQ(screen().gift(), nullptr);
}

// Each ad path runs as a test of its own with a fresh game. The path carries the network settings,
// what the viewer does and whether a reward is due.
class GiftAdTest : public GiftScreenTest, public ::testing::WithParamInterface<test::AdPath> {};

TEST_P(GiftAdTest, TheGiftOpensExactlyWhenTheAdPaysAndTheLevelGoesOnEitherWay) {
    const test::AdPath c = GetParam();
    Begin(c.settings);
    const bool filling = c.filling();
    if (filling) {
        // Waiting for the ad before the gift comes up means that the screen's first look already
        // finds it ready.
        ASSERT_TRUE(RunUntil([&] { return hud().IsRewardedReady(); }, kPerSecond * 2));
    }
    GiftDue();
    Run(kPerSecond / 2 + 2);
    EXPECT_EQ(screen().watch->interactable(), filling);
    EXPECT_EQ(screen().adText->text(), filling ? "Open" : "Loading");
    // The parts are counted before the tap, so the later check measures only what the ad added.
    const int parts = item(GiftScreen::kFirstGiftItem).unlocked();

    // The same tap is made on every path. Without an ad it must request nothing, and the player
    // can leave only by the skip button once it has grown to full size.
    Tap(*screen().watch);
    if (!filling) {
        EXPECT_TRUE(screen().watch->gameObject().activeSelf()) << "greyed: the press does nothing";
        EXPECT_EQ(Ads::tally().requested, 0);
        ASSERT_TRUE(RunUntil([&] { return screen().skip->transform().localScale().x >= 1.0f; }, kPerSecond * 4));
        Tap(*screen().skip);
    } else {
        EXPECT_FALSE(screen().watch->gameObject().activeSelf()) << "both buttons go while the ad plays";
        EXPECT_FALSE(screen().skip->gameObject().activeSelf());
    }
    if (c.viewer == test::AdPath::Viewer::Watches) {
        // The reward is earned while the advert is still up. The gift must stay shut until
        // CloseAdvert, which is why the count is checked between the two.
        ASSERT_TRUE(RunUntil([&] { return network().advertCountdown() == "Reward earned"; }, kPerSecond * 10));
        EXPECT_EQ(Data::giftOpened(), 0) << "nothing is handed out before the ad closes";
        ASSERT_TRUE(network().CloseAdvert());
    } else if (c.viewer == test::AdPath::Viewer::ClosesEarly) {
        // Closing is possible only once the advert shows its close button, and here that comes
        // before the reward is earned.
        ASSERT_TRUE(RunUntil([&] { return network().advertCloseVisible(); }, kPerSecond * 10));
        ASSERT_TRUE(network().CloseAdvert());
    }
    // Paths on which the viewer neither watches nor closes early go straight to this wait, which
    // ends at once if no advert is up.
    ASSERT_TRUE(RunUntil([&] { return !network().advertShowing(); }, kPerSecond * 10));
    // The ad layer reports the close (and a late reward) a few frames on.
    RunUntil([&] { return Data::giftOpened() > 0 || player().stage == PlayerStage::Set; }, kPerSecond * 2);
    EXPECT_EQ(Data::giftOpened(), c.rewarded ? 1 : 0);
    EXPECT_EQ(item(GiftScreen::kFirstGiftItem).unlocked(), parts + (c.rewarded ? 1 : 0)) << "saved as it is won";
    EXPECT_EQ(Sent("Item:MysteryUnlock:item_14"), c.rewarded);

    ASSERT_TRUE(RunUntil([&] { return player().stage == PlayerStage::Set; }, kPerSecond * 6))
        << "the sets screen follows the gift, opened or not";
    Run(kPerSecond + 2);
    EXPECT_FALSE(screen().gameObject().activeSelf());
    EXPECT_EQ(screen().holder(), nullptr) << "the box, the glow and the item went with the screen";
    // One request per filled path shows that the tap did not ask for a second ad.
    EXPECT_EQ(Ads::tally().requested, filling ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Ads, GiftAdTest,
    ::testing::ValuesIn(test::AdPaths()), test::AdPathName);

TEST_F(GiftScreenTest, TheFirstGiftIsAlwaysTheSameItemAndLaterOnesAnUnfinishedMysteryItem) {
    Begin();
    const int per = hud().itemsScreen->perPage;
    // Whatever the random state, the first gift is item 14's first part.
    for (const std::uint64_t seed : {1u, 7u, 99u}) {
        // Each round starts from another random state, with the item's parts and the opened count
        // set back to zero. That makes every round a first gift again, so a random pick would show
        // up as a different item.
        Random::seed(seed);
        item(GiftScreen::kFirstGiftItem).unlocked(0);
        Data::giftOpened(0);
        GiftDue();
        Run(2);
        screen().OpenGift();
        EXPECT_EQ(item(GiftScreen::kFirstGiftItem).unlocked(), 1) << "seed " << seed;
        EXPECT_EQ(Data::giftOpened(), 1);
        // Taking the screen down in the middle of its animation clears the way for the next round.
        // The opened count is left at 1, so the gift after the loop is a later one.
        hud().ResetHud();
    }
    EXPECT_TRUE(Sent("Item:MysteryUnlock:item_14"));

    // Later: the one mystery item not complete, which had a part open already.
    const int open = per + 2;
    // With a single unfinished item left, the random choice has one possible result, and the test
    // needs no seed.
    CompleteMystery(open, 1);
    GiftDue();
    Run(2);
    screen().OpenGift();
    EXPECT_EQ(item(open).unlocked(), 2);
    EXPECT_EQ(Data::giftOpened(), 2);
    // An item that already had a part sends MysteryUpgrade, whereas the first part of the first
    // gift sent MysteryUnlock.
    EXPECT_TRUE(Sent("Item:MysteryUpgrade:" + item(open).id));
    ASSERT_TRUE(RunUntil([&] { return player().stage == PlayerStage::Set; }, kPerSecond * 5));
    EXPECT_EQ(Data::item(), open) << "the won item flew into the items icon and is selected";
}

TEST_F(GiftScreenTest, WithEveryMysteryItemCompleteTheGiftIsAThousandCoins) {
    Begin();
    CompleteMystery();
    // A count above zero makes this a later gift, so the fixed first item does not come into play.
    Data::giftOpened(3);
    Data::coins(50);
    GiftDue();
    Run(kPerSecond + 2);
    // This count is the baseline for showing that a coin gift opens no part as well.
    const int parts = item(GiftScreen::kFirstGiftItem).unlocked();
    screen().OpenGift();
    EXPECT_EQ(Data::giftOpened(), 4) << "a coin gift counts as opened";
    EXPECT_EQ(Data::coins(), 50 + GiftScreen::kCoinGift) << "and its coins are saved with it";
    Run(kPerSecond * 3 / 4 + 2);
    EXPECT_EQ(item(GiftScreen::kFirstGiftItem).unlocked(), parts);
    ASSERT_TRUE(RunUntil([&] { return player().stage == PlayerStage::Set; }, kPerSecond * 3));
    // The coins were saved on opening, so the end of the animation must not add them again.
    EXPECT_EQ(Data::coins(), 50 + GiftScreen::kCoinGift) << "paid once";
}

// The opened box tips back and drops away while its prize flies: nothing of it may stay in view,
// and least of all big in the foreground, over the prize's flight.
TEST_F(GiftScreenTest, TheOpenedBoxDropsOutOfSightWhetherItHeldAPartOrCoins) {
    Begin();
    // The order matters. The first round is the first gift and holds a part; by the second the
    // opened count is 1 and every mystery item is complete, so the gift is coins.
    for (const bool coins : {false, true}) {
        if (coins) CompleteMystery();
        GiftDue();
        Run(kPerSecond + 2);
        const Gift* box = screen().gift();
        ASSERT_NE(box, nullptr);
        screen().OpenGift();
        Run(kPerSecond * 8 / 5);  // the opening, the pause and the drop
        // The same box must still exist here, or the measurement below would be of something else.
        ASSERT_EQ(screen().gift(), box);
        float highest = -1e9f;
        for (const MeshRenderer* part : box->gameObject().GetComponentsInChildren<MeshRenderer>()) {
            const Bounds b = part->bounds();
            for (int corner = 0; corner < 8; ++corner) {
                // The three bits of corner choose max or min for x, y and z. Corner 5, binary 101,
                // takes max x, min y and max z, so 0 to 7 visits all eight corners.
                const Vec3 at{corner & 1 ? b.max().x : b.min().x, corner & 2 ? b.max().y : b.min().y,
                              corner & 4 ? b.max().z : b.min().z};
                // Viewport y is 0 at the bottom edge of the view and 1 at the top. If even the
                // highest corner is below 0, the whole box is under the view.
                highest = std::max(highest, Camera::main()->WorldToViewportPoint(at).y);
            }
        }
        EXPECT_LT(highest, 0.0f) << (coins ? "the coin gift's box" : "the part's box") << " still shows";
        hud().ResetHud();
    }
}

TEST_F(GiftScreenTest, TakenDownMidwayItLeavesNothingInTheWorldAndALateAdChangesNothing) {
    Begin("fill=1,length=4");
    ASSERT_TRUE(RunUntil([&] { return hud().IsRewardedReady(); }, kPerSecond * 2));
    GiftDue();
    Run(kPerSecond / 2 + 2);
    Tap(*screen().watch);
    ASSERT_TRUE(RunUntil([&] { return network().advertCountdown() == "Reward earned"; }, kPerSecond * 10));
    hud().ResetHud();  // the developer's skip, say, while the ad plays
    EXPECT_FALSE(screen().gameObject().activeSelf());
    EXPECT_EQ(screen().holder(), nullptr);
    // The reward is already earned when the screen goes, so this close is what could still bring
    // it. The three seconds after it leave time for a late report.
    ASSERT_TRUE(network().CloseAdvert());
    Run(kPerSecond * 3);
    EXPECT_EQ(Data::giftOpened(), 0) << "the screen that asked is gone";
    // The search covers the whole scene, because an empty holder shows only that the screen has
    // let go of the box.
    EXPECT_EQ(game().scene().FindObjectOfType<Gift>(), nullptr) << "no box is left standing";

    // Opened, then the level reloaded under the animation: the part stays won, and the
    // animation's end does not send the new level to the shelf.
    GiftDue();
    // The opened count is still 0 after the abandoned ad, so this is the first gift and must hold
    // the fixed item.
    Run(2);
    screen().OpenGift();
    EXPECT_EQ(item(GiftScreen::kFirstGiftItem).unlocked(), 1);
    hud().Retry();
    // Four seconds outlast the opening animation, so a callback left over from the old screen
    // would have fired by now.
    Run(kPerSecond * 4);
    EXPECT_EQ(player().stage, PlayerStage::Grind);
    EXPECT_EQ(Game::level(), 1);
    EXPECT_EQ(item(GiftScreen::kFirstGiftItem).unlocked(), 1);
    EXPECT_EQ(game().scene().FindObjectOfType<Gift>(), nullptr);
}

}  // namespace
}  // namespace ws

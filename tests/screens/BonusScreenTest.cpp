// The bonus chest: what a key of each quality does to the lock, when the coins leave and what they
// pay, the offer of gold chests on every way the advert can go, the last chest, and a broken key.

#include "screens/BonusScreen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Data.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/TestAdNetwork.h"
#include "platform/analytics/AnalyticsOutput.h"
#include "platform/math/Quat.h"
#include "screens/AnimationEventProxy.h"
#include "screens/Chest.h"
#include "screens/Hud.h"
#include "screens/PlayScreen.h"
#include "screens/WinScreen.h"
#include "support/AdPaths.h"
#include "support/GameFixture.h"
#include "weapons/Weapon.h"

namespace ws {
namespace {

constexpr int kPerSecond = 60;
constexpr int kCommonWorth = 800;  // the common chest's eight coins
// What one gold chest pays. The common chest and two gold ones therefore come to 800 + 2 × 1200 =
// 3200 coins.
constexpr int kGoldWorth = 1200;

class BonusScreenTest : public test::GameFixture {
protected:
    /// A bonus level first, with the test ad network set by `ads`.
    void Begin(const std::string& ads = "fill=0") {
        // The fixed load time goes in front of the caller's settings, so the default gives
        // "load=0.2,fill=0".
        UseTestAds("load=0.2," + ads);
        content = SmallContent(1, 3);
        content.collections[0].sets[0].weapons[0].bonus = true;
        content.services = ShippedContent().services;
        Start(content);
        Run(1);
        // Cleared after the start, so that a later balance is exactly what the chests have paid.
        Data::coins(0);
    }
    BonusScreen& bonus() { return *game().hud->bonusScreen; }
    // Sharpening done with the given quality: the chest comes and the prompt shows.
    void ReachChest(float quality) {
        // No grinding or sharpening is played: the quality is set by hand and the player is sent
        // straight to the chest stage.
        SetQuality(quality);
        player().BonusChestStage();
        ASSERT_TRUE(RunUntil([&] { return Shown(bonus().tap2open.get()); }, kPerSecond * 2));
    }
    void PressChest() {
        // Press and release each get a frame of their own, so a call takes two frames; the timing
        // sums in the key test count them.
        pointer().Press({Screen::width() * 0.5f, Screen::height() * 0.45f});
        Run(1);
        pointer().Release();
        Run(1);
    }
    // Opens the chest on show and waits for the offer (or the end).
    void EmptyChest() {
        // Both endings must be accepted, because the last chest brings no offer and goes on to the
        // Set stage instead.
        PressChest();
        ASSERT_TRUE(RunUntil([&] { return Shown(bonus().success.get()) || player().stage == PlayerStage::Set; },
                             kPerSecond * 8));
    }
    // Later matches overwrite earlier ones, so the result is the last score in the list. No event
    // gives nullopt, while an event without a score gives -1, which keeps the two apart.
    static std::optional<float> Reported(AnalyticsEvent::Status status) {
        std::optional<float> value;
        for (const AnalyticsEvent& event : AnalyticsOutput::recent())
            if (event.type == AnalyticsEvent::Type::Progression && event.status == status)
                value = static_cast<float>(event.score.value_or(-1));
        return value;
    }
    // A null object counts as hidden, and so does an active one under an inactive parent.
    static bool Shown(const GameObject* o) { return o && o->activeInHierarchy(); }
    // The angle has no sign, so this tells how far the lock stands from its start but not which
    // way it turned.
    static float TurnOf(const Transform& lock, Quat from) { return Quat::Angle(from, lock.localRotation()); }

    GameContent content;
};

TEST_F(BonusScreenTest, ABonusLevelStartsOnTheChestScreenInsteadOfThePlayScreen) {
    Begin();
    EXPECT_TRUE(game().weapon->bonus);
    EXPECT_TRUE(bonus().gameObject().activeSelf());
    EXPECT_TRUE(Shown(bonus().title.get()));
    EXPECT_FALSE(game().hud->playScreen->gameObject().activeSelf());
    EXPECT_FALSE(Shown(bonus().tap2open.get()) || Shown(bonus().failed.get()) || Shown(bonus().success.get()));
}

struct KeyCase {
    float quality;
    bool opens;
};

// Takes the screen helpers from one base and the parameter from the other; the second base is what
// makes GetParam available.
class BonusKeyTest : public BonusScreenTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(BonusKeyTest, AKeyOfHalfQualityOrMoreOpensTheChestAndAPoorerOneFailsAfterTheLockTurns) {
    const KeyCase c = GetParam();
    Begin();
    ReachChest(c.quality);
    EXPECT_TRUE(player().enabled());
    Chest& chest = *bonus()._chest;
    Transform& lock = *chest.keyHole;
    const Quat before = lock.localRotation();
    const AnimationEventProxy& relay = *chest.gameObject().GetComponent<AnimationEventProxy>();
    PressChest();
    EXPECT_FALSE(Shown(bonus().tap2open.get()));
    // 42 frames, or 0.7 s, which is just past the 0.6 s the key needs to go in.
    Run(kPerSecond * 7 / 10);
    EXPECT_TRUE(relay.shakeSound->isPlaying()) << "the chest rattles as the key goes in";
    EXPECT_FALSE(relay.openSound->isPlaying());
    // Another 30 frames bring the time to about 1.2 s, after the turn has ended at 0.6 + 0.5 = 1.1
    // s.
    Run(kPerSecond / 2);
    EXPECT_EQ(relay.openSound->isPlaying(), c.opens) << "only an opening lid creaks";
    // The key is in (0.6 s) and turns (0.5 s); a poor one then waits a second before the failure.
    Run(kPerSecond * 19 / 10 - 2 - kPerSecond * 7 / 10 - kPerSecond / 2);
    // The two frames of the press and the runs of 42, 30 and 40 make 114 frames, or 1.9 s. The
    // turn is over by then, but the failure is only due at 0.6 + 0.5 + 1.0 = 2.1 s, so it must not
    // show yet.
    EXPECT_NEAR(TurnOf(lock, before), c.opens ? 180.0f : 30.0f, 0.5f);
    EXPECT_EQ(game().weapon->transform().parent(), &lock) << "the key turns with the lock";
    EXPECT_FALSE(Shown(bonus().failed.get()));
    // 18 more frames reach 2.2 s, just past the moment the failure is due.
    Run(kPerSecond * 3 / 10);
    EXPECT_EQ(Shown(bonus().failed.get()), !c.opens);
    EXPECT_EQ(chest.animator->currentState(), c.opens ? "Shake" : "ShakeOnly");
    // For a poor key the condition holds at once, so only an opening chest is waited for.
    ASSERT_TRUE(RunUntil([&] { return Shown(bonus().success.get()) || !c.opens; }, kPerSecond * 8));
    Run(kPerSecond * 2);
    EXPECT_EQ(Data::coins(), c.opens ? kCommonWorth : 0);
    EXPECT_EQ(Shown(bonus().success.get()), c.opens);
    const std::optional<float> failed = Reported(AnalyticsEvent::Status::Fail);
    EXPECT_EQ(failed.has_value(), !c.opens);
    if (failed) {
        EXPECT_FLOAT_EQ(*failed, static_cast<float>(bonus().score()));
    }
    if (c.opens) {
        EXPECT_EQ(game().weapon->transform().parent(), nullptr) << "the key has come back out";
        EXPECT_TRUE(game().weapon->blade->gameObject().activeSelf());
    }
}

INSTANTIATE_TEST_SUITE_P(Quality, BonusKeyTest,
                         ::testing::Values(KeyCase{1.0f, true}, KeyCase{0.5f, true}, KeyCase{0.49f, false}),
                         [](const ::testing::TestParamInfo<KeyCase>& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // quality is written as a whole percentage. Rounding keeps 0.49 from
                             // becoming 48 if the float product falls just below 49.
                             return "Quality" + std::to_string(static_cast<int>(std::lround(info.param.quality * 100)));
                         });

TEST_F(BonusScreenTest, APressOpensAChestOnceAndOnlyWhileThePromptShows) {
    Begin();
    SetQuality(1.0f);
    player().BonusChestStage();
    Run(kPerSecond / 2);
    PressChest();  // the chest is still arriving
    ASSERT_TRUE(RunUntil([&] { return Shown(bonus().tap2open.get()); }, kPerSecond * 2));
    // Still idle once the prompt is up, so the early press was dropped and not kept for later.
    EXPECT_EQ(bonus()._chest->animator->currentState(), "Idle");
    Transform& lock = *bonus()._chest->keyHole;
    const Quat before = lock.localRotation();
    PressChest();
    Run(kPerSecond / 2);
    PressChest();  // while it opens
    Run(kPerSecond);
    // About 94 frames, or 1.6 s, have passed since the press that counted, well after the 1.1 s
    // the key and the turn take. The second press fell inside that time and must not have added to
    // the angle.
    EXPECT_NEAR(TurnOf(lock, before), 180.0f, 0.5f) << "turned once";
    ASSERT_TRUE(RunUntil([&] { return Shown(bonus().success.get()); }, kPerSecond * 8));
    PressChest();  // on the offer, with the gold chest arriving and no advert watched
    Run(kPerSecond * 3);
    EXPECT_EQ(Data::coins(), kCommonWorth);
    EXPECT_FALSE(Shown(bonus().tap2open.get()));
}

TEST_F(BonusScreenTest, TenCoinsLeaveFromHalfASecondEveryFifthOfASecondAndPayAThousand) {
    Begin();
    // A copy of the prefab is used directly, without key or lid, so that the coins' timing is
    // measured on its own.
    Chest& chest = scene.Instantiate(*bonus().chestCommon);
    Transform& heap = chest.money->transform();
    while (heap.children().size() < 10) scene.Instantiate(heap.children().front()->gameObject(), &heap);
    Run(1);
    // The heap was filled up with copies of its first coin, and each coin is worth 100.
    ASSERT_EQ(chest.worth(), 1000);
    std::vector<Vec3> start;
    // In the chest's own frame: the chest tips as they leave.
    for (const Transform* coin : heap.children()) start.push_back(coin->localPosition());
    // -1 means the coin has not left yet; afterwards the entry keeps the first frame in which it
    // moved. A coin that never leaves stays at -1 and fails the timing check, whose smallest
    // expected value is 30.
    std::vector<int> left(10, -1);
    chest.Collect(*bonus().money);
    // The last coin leaves at 0.5 + 9 × 0.2 = 2.3 s, frame 138, so 240 frames leave it 1.7 s to
    // land.
    for (int frame = 1; frame <= kPerSecond * 4; ++frame) {
        Run(1);
        for (size_t i = 0; i < 10; ++i)
            if (left[i] < 0 && Vec3::Distance(heap.children()[i]->localPosition(), start[i]) > 1e-3f) left[i] = frame;
    }
    for (size_t i = 0; i < 10; ++i) {
        // Coin 3, for example, is due at (0.5 + 0.6) × 60 = frame 66. The three frames of
        // tolerance leave room for a slow start, since a coin counts as gone only after moving
        // more than 0.001.
        const float expected = (0.5f + 0.2f * static_cast<float>(i)) * kPerSecond;
        EXPECT_NEAR(static_cast<float>(left[i]), expected, 3.0f) << "coin " << i;
        EXPECT_EQ(heap.children()[i]->localScale(), Vec3(0, 0, 0)) << "coin " << i << " landed";
    }
    EXPECT_EQ(Data::coins(), 1000);
    EXPECT_FALSE(Shown(&bonus().money->gameObject()));
}

class BonusAdTest : public BonusScreenTest, public ::testing::WithParamInterface<test::AdPath> {};

TEST_P(BonusAdTest, AGoldChestOpensOnlyForAnEarnedRewardAndOtherwiseTheLevelEndsWithTheCommonOne) {
    const test::AdPath c = GetParam();
    Begin(c.settings);
    const bool filling = c.filling();
    ReachChest(1.0f);
    EmptyChest();
    ASSERT_TRUE(Shown(bonus().success.get()));
    Run(kPerSecond * 3);
    ASSERT_EQ(bonus().extra->interactable(), filling);
    // Tapped on every path, also when no advert could be loaded: the disabled button must then do
    // nothing, which the offer still showing confirms below.
    Tap(*bonus().extra);
    // Only these two viewers act on the advert. On the other paths nothing is pressed, and the
    // wait below passes as soon as no advert is showing.
    if (c.viewer == test::AdPath::Viewer::Watches) {
        ASSERT_TRUE(RunUntil([&] { return network().advertCountdown() == "Reward earned"; }, kPerSecond * 10));
        ASSERT_TRUE(network().CloseAdvert());
    } else if (c.viewer == test::AdPath::Viewer::ClosesEarly) {
        ASSERT_TRUE(RunUntil([&] { return network().advertCloseVisible(); }, kPerSecond * 10));
        ASSERT_TRUE(network().CloseAdvert());
    }
    ASSERT_TRUE(RunUntil([&] { return !network().advertShowing(); }, kPerSecond * 10));
    Run(kPerSecond * 2);
    if (!filling) {
        // Nothing to watch: the offer stays until skip.
        ASSERT_TRUE(Shown(bonus().success.get()));
        Tap(*bonus().skip);
        Run(kPerSecond);
    }
    EXPECT_EQ(Shown(bonus().tap2open.get()), c.rewarded);
    EXPECT_EQ(player().enabled(), true);
    if (c.rewarded) {
        EmptyChest();
        Run(kPerSecond * 2);
    }
    // 800 + 1200 = 2000 with an earned reward, and 800 without one.
    EXPECT_EQ(Data::coins(), kCommonWorth + (c.rewarded ? kGoldWorth : 0));
    if (!c.rewarded) {
        EXPECT_EQ(player().stage, PlayerStage::Set) << "the level ends as skip ends it";
        EXPECT_FALSE(bonus().gameObject().activeSelf());
        ASSERT_TRUE(Reported(AnalyticsEvent::Status::Complete).has_value());
        EXPECT_FLOAT_EQ(*Reported(AnalyticsEvent::Status::Complete), 100.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Ads, BonusAdTest,
    ::testing::ValuesIn(test::AdPaths()), test::AdPathName);

TEST_F(BonusScreenTest, AfterTheLastGoldChestTheScreenLeavesByItselfAndSkipWaitsOnlyAfterTheFirst) {
    Begin("fill=1,length=1");
    ASSERT_EQ(bonus().maxCount, 2);
    ReachChest(1.0f);
    // Three chests: the common one and the two gold ones that maxCount allows. The loop leaves
    // after emptying the third, because there is no further offer to accept.
    for (int chest = 0; chest < 3; ++chest) {
        EmptyChest();
        if (chest == 2) break;
        ASSERT_TRUE(Shown(bonus().success.get())) << "chest " << chest;
        Transform& skip = bonus().skip->transform();
        if (chest == 0) {
            EXPECT_EQ(skip.localScale(), Vec3(0, 0, 0));
            // Stops at 114 frames, slightly short of the 2 s; the half second after it then covers
            // both the delay and the button's growth to full size.
            Run(kPerSecond * 2 - 6);
            EXPECT_EQ(skip.localScale(), Vec3(0, 0, 0)) << "not before 2 s";
            Run(kPerSecond / 2);
        }
        // After the first gold chest there is no wait before this check, so skip must already be
        // at full size when the offer appears.
        EXPECT_EQ(skip.localScale(), Vec3(1, 1, 1)) << "chest " << chest;
        ASSERT_TRUE(RunUntil([&] { return bonus().extra->interactable(); }, kPerSecond * 3));
        Tap(*bonus().extra);
        ASSERT_TRUE(RunUntil([&] { return network().advertCountdown() == "Reward earned"; }, kPerSecond * 10));
        ASSERT_TRUE(network().CloseAdvert());
        ASSERT_TRUE(RunUntil([&] { return Shown(bonus().tap2open.get()); }, kPerSecond * 3));
    }
    EXPECT_FALSE(Shown(bonus().success.get())) << "no offer after the last chest";
    ASSERT_TRUE(RunUntil([&] { return player().stage == PlayerStage::Set; }, kPerSecond * 2));
    EXPECT_EQ(Data::coins(), kCommonWorth + 2 * kGoldWorth);
    // The count covers the gold chests only; the common one is not in it.
    EXPECT_EQ(bonus().count, 2);
}

TEST_F(BonusScreenTest, ABrokenKeyFailsOnTheChestScreenAndRetryReplaysTheLevel) {
    Begin();
    // Retry replaces the weapon, so the id is copied now, and the pointer is later only compared,
    // not followed.
    const Weapon* first = game().weapon.get();
    const std::string id = first->id;
    player().Break();
    EXPECT_TRUE(Shown(bonus().failed.get()));
    EXPECT_EQ(player().stage, PlayerStage::Grind) << "not the result screen";
    EXPECT_FALSE(game().hud->winScreen->gameObject().activeSelf());
    EXPECT_TRUE(Reported(AnalyticsEvent::Status::Fail).has_value());
    Run(kPerSecond);
    Tap(*bonus().retry);
    Run(2);
    EXPECT_NE(game().weapon.get(), first);
    EXPECT_EQ(game().weapon->id, id) << "the same level again";
    EXPECT_EQ(Game::level(), 1);
    EXPECT_TRUE(bonus().gameObject().activeSelf());
    EXPECT_FALSE(Shown(bonus().failed.get()));
    EXPECT_EQ(player().stage, PlayerStage::Grind);
}

TEST_F(BonusScreenTest, SkippingTheLevelAtTheChestTakesTheScreenAndTheChestAway) {
    Begin();
    ReachChest(1.0f);
    // Shows that the search does find the chest, without which the null result after the skip
    // would prove nothing.
    ASSERT_NE(scene.FindObjectOfType<Chest>(), nullptr);
    game().hud->SkipLevel();
    Run(kPerSecond * 2);
    EXPECT_EQ(scene.FindObjectOfType<Chest>(), nullptr);
    // Only the first weapon was marked as a bonus in Begin, so an ordinary weapon here also shows
    // that the game has moved to another level.
    EXPECT_FALSE(game().weapon->bonus);
    EXPECT_FALSE(bonus().gameObject().activeSelf());
    EXPECT_TRUE(game().hud->playScreen->gameObject().activeSelf());
}

}  // namespace
}  // namespace ws

// The result screen: the reward and the decision from the blade's quality, what a loss and a
// retry report, where `Next` leads, the rewarded bonus on every way the ad can go, and where the
// two weapons stand on screen.

#include "screens/WinScreen.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Data.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/TestAdNetwork.h"
#include "platform/analytics/AnalyticsOutput.h"
#include "platform/desktop/SqliteStore.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "screens/ClientPanel.h"
#include "screens/Comparer.h"
#include "screens/Hud.h"
#include "screens/MainScreen.h"
#include "screens/PlayScreen.h"
#include "services/Ads.h"
#include "support/AdPaths.h"
#include "support/GameFixture.h"
#include "support/TempFolder.h"
#include "weapons/Weapon.h"

namespace ws {
namespace {

// A count of frames, not of seconds, because Run and RunUntil step frames. In whole numbers,
// kPerSecond * 5 / 2 multiplies first and gives 150 frames.
constexpr int kPerSecond = 60;
// The comparison, the bar and the count-up, with a little to spare.
constexpr int kResultFrames = kPerSecond * 5 / 2;

// A test calls Begin, ends the level with EndAfterCut or a break, then runs kResultFrames before
// it reads the finished screen. Pressing a button earlier meets a bar that is still moving.
class WinScreenTest : public test::GameFixture {
protected:
    /// The game with the test ad network set by `ads` ("" keeps its defaults).
    void Begin(const std::string& ads = "fill=0") {
        // The short load time comes first in every case, and the comma is added only when more
        // settings follow it.
        UseTestAds(ads.empty() ? "load=0.2" : "load=0.2," + ads);
        content = SmallContent(1, 3);
        // The small content takes the shipped services, which hold the rewarded ad unit among
        // their settings.
        content.services = ShippedContent().services;
        Start(content);
        Run(1);
        // Starting from zero coins lets the tests compare exact totals after Next or Retry.
        Data::coins(0);
    }
    WinScreen& win() { return *game().hud->winScreen; }
    // The level ends as a swipe ends it, from the cut stage.
    void EndAfterCut(float quality) {
        // The quality has to be in place before WinStage, since the reward and the decision are
        // taken from it.
        SetQuality(quality);
        player().CutStage();
        // The pose, then the item's arrival, which opens the swing.
        Run(kPerSecond * 3);
        player().WinStage();
    }
    // Gives the value of the latest matching event, since the loop runs on after a match. An event
    // sent without a value reads as -1 and one never sent as nullopt, so EXPECT_FALSE on the
    // result asks whether it was sent, not whether it was zero. The fixed ending ":0001" finds
    // events of level 1 only.
    static std::optional<float> Reported(const std::string& name) {
        std::optional<float> value;
        for (const AnalyticsEvent& event : AnalyticsOutput::recent())
            if (event.name == name + ":0001") value = event.value.value_or(-1.0f);
        return value;
    }
    // Keeps the order in which recent() lists the events, so back() is the last one listed.
    static std::vector<AnalyticsEvent> Progression(AnalyticsEvent::Status status) {
        std::vector<AnalyticsEvent> found;
        for (const AnalyticsEvent& event : AnalyticsOutput::recent())
            if (event.type == AnalyticsEvent::Type::Progression && event.status == status) found.push_back(event);
        return found;
    }
    // A null pointer counts as not shown. The check is activeInHierarchy, so a child under a
    // hidden parent is not shown either, even if its own flag is on.
    static bool Shown(const Component* c) { return c && c->gameObject().activeInHierarchy(); }
    static bool Shown(const GameObject* o) { return o && o->activeInHierarchy(); }

    GameContent content;
};

struct QualityCase {
    float quality;
    int reward;
    bool won;
};

class WinQualityTest : public WinScreenTest, public ::testing::WithParamInterface<QualityCase> {};

TEST_P(WinQualityTest, TheRewardAndTheEndingFollowTheQuality) {
    const QualityCase c = GetParam();
    Begin();
    EndAfterCut(c.quality);
    Run(kResultFrames);

    EXPECT_EQ(win().rewardCount(), c.reward);
    EXPECT_EQ(WinScreen::RewardFor(c.quality), c.reward);
    // The label is compared with score(), so this checks that the two agree, while the next line
    // ties the bar to the quality itself.
    EXPECT_EQ(win().accuracy->text(), "+" + std::to_string(win().score()) + "%");
    EXPECT_NEAR(win().progress->value(), c.quality, 1e-4f);
    EXPECT_TRUE(win().retryButton->interactable());
    EXPECT_EQ(win().nextButton->interactable(), c.won);
    EXPECT_FALSE(win().bonusButton->interactable()) << "no ad is ready";
    EXPECT_TRUE(Shown(win().bonusButton.get()));
    EXPECT_EQ(Shown(win().winRibbon.get()), c.won);
    EXPECT_EQ(Shown(win().loseRibbon.get()), !c.won);
    EXPECT_EQ(win().portrait->sprite(), c.won ? game().client.happy : game().client.sad);
    if (c.won) {
        EXPECT_EQ(win().money->text(), "$" + std::to_string(c.reward));
        EXPECT_TRUE(Progression(AnalyticsEvent::Status::Fail).empty());
        EXPECT_FALSE(Reported("Win:LowScore"));
    } else {
        // The loss is decided as the bar starts to fill: both events carry 0.
        const auto failed = Progression(AnalyticsEvent::Status::Fail);
        // An assert, because the next line reads the first element. It also shows that one loss
        // sends a single Fail event.
        ASSERT_EQ(failed.size(), 1u);
        EXPECT_EQ(failed[0].score, 0);
        // Comparing the optional with 0 also proves the event was sent, since nullopt does not
        // equal 0.
        EXPECT_EQ(Reported("Win:LowScore"), 0.0f);
        EXPECT_FALSE(Reported("Win:Break"));
    }
}

INSTANTIATE_TEST_SUITE_P(Qualities, WinQualityTest,
                         ::testing::Values(QualityCase{0.5f, 0, false}, QualityCase{0.5012f, 0, false},
                                           QualityCase{0.3f, 0, false}, QualityCase{0.6f, 40, true},
                                           QualityCase{0.75f, 100, true}, QualityCase{1.0f, 200, true}));

TEST_F(WinScreenTest, TheWeaponsStandSideBySideInTheOpenMiddleOfTheScreen) {
    Begin();
    EndAfterCut(0.8f);
    // Taken before the comparison runs, so the checks below can prove that this same object, not a
    // copy of it, ends up under the Comparer.
    Weapon* ordered = game().hud->playScreen->client->weapon.get();
    ASSERT_NE(ordered, nullptr);
    Run(kResultFrames);
    Comparer& comparer = *scene.FindObjectOfType<Comparer>();
    EXPECT_EQ(comparer.source(), ordered) << "the client panel's display copy is the ordered weapon";
    EXPECT_EQ(ordered->transform().parent(), &comparer.transform());
    EXPECT_EQ(comparer.weapon(), game().weapon.get());
    // The pair stands evenly about x = 0, the ordered weapon on the left and the player's on the
    // right.
    EXPECT_NEAR(ordered->transform().position().x, -Comparer::kHalfGap, 1e-3f);
    EXPECT_NEAR(game().weapon->transform().position().x, Comparer::kHalfGap, 1e-3f);
    EXPECT_TRUE(Tween::IsTweening(ordered->transform())) << "they spin";

    // On screen, each weapon's box lies above the reward card and below the portrait's bottom edge.
    const Camera& camera = *Camera::main();
    // The corners are compared directly with WorldToScreenPoint results, so both must be in screen
    // units. Corner 2 serves as the card's top edge and corner 0 as the portrait's bottom edge.
    Vec3 card[4], face[4];
    win().rewardPanel->rectTransform()->GetWorldCorners(card);
    win().client->GetWorldCorners(face);
    for (Weapon* weapon : {ordered, game().weapon.get()}) {
        const Bounds box = weapon->GetBounds();
        // The bottom and top are projected from the middle of the box, so only its height counts
        // here, not its width or depth.
        const float low = camera.WorldToScreenPoint(box.center - Vec3(0, box.extents().y, 0)).y;
        const float high = camera.WorldToScreenPoint(box.center + Vec3(0, box.extents().y, 0)).y;
        EXPECT_GT(low, card[2].y + 40) << "clear of the card and the ribbon on it";
        EXPECT_LT(high, face[0].y + 300) << "not far up under the top corners";
    }
}

TEST_F(WinScreenTest, ABrokenBladeLosesAndItsRetryReloadsTheLevel) {
    Begin();
    SetQuality(0.9f);  // the decision looks at quality alone: a broken flag only names the event
    game().weapon->broken = true;
    Weapon* broken = game().weapon.get();
    // A break goes to the result directly, without the cut stage that EndAfterCut passes through.
    player().Break();
    EXPECT_FALSE(game().hud->playScreen->gameObject().activeSelf()) << "the play screen goes";
    EXPECT_TRUE(win().gameObject().activeSelf());
    Run(kResultFrames);
    EXPECT_EQ(Reported("Win:Break"), std::nullopt) << "a quality of 0.9 wins even broken";
    EXPECT_TRUE(win().nextButton->interactable());

    // The same from a blade that broke and was ground poorly.
    AnalyticsOutput::Reset();
    // The retry loads a new weapon whose broken flag is clear, so the quality and the flag are set
    // again only after it, with two frames for the load. The analytics were emptied first, so the
    // checks below see this second run alone.
    game().hud->Retry();
    Run(2);
    SetQuality(0.2f);
    game().weapon->broken = true;
    broken = game().weapon.get();
    player().Break();
    Run(kResultFrames);
    EXPECT_EQ(Reported("Win:Break"), 0.0f);
    EXPECT_FALSE(Reported("Win:LowScore"));
    EXPECT_FALSE(win().nextButton->interactable());
    ASSERT_TRUE(win().retryButton->interactable());

    const int level = Game::level();
    Tap(*win().retryButton);
    // The bar is full by now, so the event carries the whole score: 0.2 is reported as 20.
    EXPECT_EQ(Reported("Win:LoseRetry"), 20.0f);
    EXPECT_FALSE(Shown(win().buttons.get()));
    Run(kPerSecond + 5);
    EXPECT_FALSE(win().gameObject().activeSelf());
    EXPECT_TRUE(game().hud->playScreen->gameObject().activeSelf());
    EXPECT_EQ(Game::level(), level);
    ASSERT_NE(game().weapon.get(), nullptr);
    // The old pointer is only compared, never followed, since the reload replaces that weapon.
    EXPECT_NE(game().weapon.get(), broken);
    EXPECT_FALSE(game().weapon->broken);
    EXPECT_EQ(player().stage, PlayerStage::Grind);
}

TEST_F(WinScreenTest, TheRetryEventFollowsTheBarAtThePress) {
    Begin();
    EndAfterCut(0.5f);
    // The comparison, then half the bar's second: the loss is in, the bar still filling.
    Run(kPerSecond + kPerSecond / 2);
    ASSERT_TRUE(win().retryButton->interactable());
    Tap(*win().retryButton);
    const std::optional<float> value = Reported("Win:LoseRetry");
    ASSERT_TRUE(value);
    // A full bar would read 50 for a quality of 0.5, so a value strictly between 20 and 50 shows
    // the press came in mid-fill.
    EXPECT_GT(*value, 20.0f);
    EXPECT_LT(*value, 50.0f);
    EXPECT_EQ(*value, static_cast<float>(win().score())) << "the bar stands where it was pressed";

    AnalyticsOutput::Reset();
    Run(kPerSecond * 2);
    // The retry stayed on level 1, so Reported still finds the events of this second ending by
    // their ":0001".
    EndAfterCut(0.75f);
    Run(kResultFrames);
    Tap(*win().retryButton);
    EXPECT_EQ(Reported("Win:WinRetry"), 75.0f);
    EXPECT_EQ(Data::coins(), 0) << "a retry awards nothing";
}

struct NextCase {
    int giftBefore;
    PlayerStage leadsTo;
};

class WinNextTest : public WinScreenTest, public ::testing::WithParamInterface<NextCase> {};

TEST_P(WinNextTest, NextCreditsTheCoinsAndLeadsToTheSetsOrToTheGift) {
    const NextCase c = GetParam();
    Begin();
    // The gift cases are worked out for a maximum of 200, so another value has to stop the test
    // here rather than fail it later in a confusing way.
    ASSERT_EQ(game().hud->mainScreen->giftMax, 200);
    Data::gift(c.giftBefore);
    Data::coins(10);
    const int level = Game::level();
    EndAfterCut(0.75f);
    Run(kResultFrames);
    Tap(*win().nextButton);
    // The 10 coins held before plus the 100 for a quality of 0.75.
    EXPECT_EQ(Data::coins(), 110) << "saved at the press";
    EXPECT_EQ(Progression(AnalyticsEvent::Status::Complete).back().score, 75);
    EXPECT_FALSE(Shown(win().buttons.get()));
    EXPECT_FALSE(Shown(win().money.get()));
    ASSERT_TRUE(RunUntil([&] { return player().stage != PlayerStage::Win; }, kPerSecond * 5));
    EXPECT_EQ(player().stage, c.leadsTo);
    if (c.leadsTo == PlayerStage::Set) {
        // With 124 points before, the level's 75 make 199, one short of the gift, so the points
        // are kept and the sets come next.
        EXPECT_EQ(Data::gift(), c.giftBefore + 75);
        EXPECT_EQ(Game::level(), level + 1);
    } else {
        EXPECT_EQ(Data::gift(), 0) << "the gift shown spends every point";
    }
    Run(kPerSecond + 5);
    EXPECT_FALSE(win().gameObject().activeSelf()) << "the screen goes as the next one comes";
}

// 125 gift points and this level's 75 reach the 200 of a gift.
INSTANTIATE_TEST_SUITE_P(Gift, WinNextTest,
                         ::testing::Values(NextCase{0, PlayerStage::Set}, NextCase{124, PlayerStage::Set},
                                           NextCase{125, PlayerStage::Gift}));

TEST_F(WinScreenTest, TheCoinsAreOnDiskTheMomentNextIsPressed) {
    test::TempFolder folder;
    const auto file = folder.path() / "saved-values.sqlite";
    // The store is swapped before Begin, so the values the game saves go to this file from its
    // start.
    Storage::use(SqliteStore::Open(file));
    Begin();
    EndAfterCut(1.0f);
    Run(kResultFrames);
    Tap(*win().nextButton);
    // Read by another connection before a single further frame: the game could die here.
    const auto reader = SqliteStore::Open(file);
    // A quality of 1.0 pays 200 on top of the zero coins set by Begin. The fallback of -1 tells a
    // missing row from a saved zero.
    EXPECT_EQ(reader->Get("1.12_coins", -1), 200);
}

class WinAdTest : public WinScreenTest, public ::testing::WithParamInterface<test::AdPath> {};

TEST_P(WinAdTest, TheBonusIsGrantedExactlyWhenEarnedAndOnlyOnce) {
    const test::AdPath c = GetParam();
    Begin(c.settings);
    const bool filling = c.filling();
    if (filling) {
        // Only a filling network is waited for, since with no fill this wait would run out and
        // fail the test.
        ASSERT_TRUE(RunUntil([&] { return game().hud->IsRewardedReady(); }, kPerSecond * 2));
    }
    EndAfterCut(1.0f);
    Run(kResultFrames);
    ASSERT_EQ(win().rewardCount(), 200);
    EXPECT_EQ(win().bonusButton->interactable(), filling);
    EXPECT_EQ(Tween::IsTweening(win().bonusButton->transform()), filling) << "it pulses only when an ad is ready";

    // With no ad ready this tap lands on a disabled button, and the tally must stay at zero.
    Tap(*win().bonusButton);
    EXPECT_FALSE(win().bonusButton->interactable());
    EXPECT_EQ(Ads::tally().requested, filling ? 1 : 0);
    if (c.viewer == test::AdPath::Viewer::Watches) {
        ASSERT_TRUE(RunUntil([&] { return network().advertCountdown() == "Reward earned"; }, kPerSecond * 10));
        ASSERT_TRUE(network().CloseAdvert());
    } else if (c.viewer == test::AdPath::Viewer::ClosesEarly) {
        // The close can be pressed before the reward is earned, so this path ends the advert
        // without waiting for "Reward earned".
        ASSERT_TRUE(RunUntil([&] { return network().advertCloseVisible(); }, kPerSecond * 10));
        ASSERT_TRUE(network().CloseAdvert());
    }
    // The ad's end, the bonus count-up if any, and a second to spare.
    ASSERT_TRUE(RunUntil([&] { return !network().advertShowing(); }, kPerSecond * 10));
    Run(kPerSecond * 3);

    const int credited = c.rewarded ? 1200 : 200;  // the six-fold bonus of a quality of 1.0
    EXPECT_EQ(win().rewardCount(), credited);
    EXPECT_EQ(win().money->text(), "$" + std::to_string(credited));
    EXPECT_TRUE(win().nextButton->interactable()) << "the screen is usable after the ad";
    EXPECT_TRUE(win().retryButton->interactable());
    EXPECT_FALSE(win().bonusButton->interactable()) << "one bonus a result";
    // Called directly, Watch skips the button's disabled state, so it must itself refuse a second
    // ad. The tap after it tries the same through the button.
    win().Watch();
    Tap(*win().bonusButton);
    Run(kPerSecond);
    EXPECT_EQ(Ads::tally().requested, filling ? 1 : 0) << "never a second ad";
    EXPECT_EQ(win().rewardCount(), credited);

    // Cleared so that the total after Next is exactly this result's reward, 1200 with the bonus or
    // 200 without.
    Data::coins(0);
    Tap(*win().nextButton);
    EXPECT_EQ(Data::coins(), credited);
}

// The same ad paths drive the upgrade offer's tests, so a path added to AdPaths() has to hold on
// both screens.
INSTANTIATE_TEST_SUITE_P(Ads, WinAdTest,
    ::testing::ValuesIn(test::AdPaths()), test::AdPathName);

}  // namespace
}  // namespace ws

// The bot goes through the interface as a player does: it looks at the settings and the credits
// once, pressing their buttons, it watches an advert to its end and closes it, and it takes an
// upgrade offer by its advert policy or skips it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bot/Autoplay.h"
#include "core/Data.h"
#include "platform/ads/TestAdNetwork.h"
#include "platform/analytics/AnalyticsOutput.h"
#include "screens/Hud.h"
#include "screens/SettingsScreen.h"
#include "screens/UpgradeScreen.h"
#include "services/Ads.h"
#include "support/GameFixture.h"
#include "weapons/Item.h"
#include "weapons/Weapon.h"

namespace ws {
namespace {

class BotScreensTest : public test::GameFixture {
protected:
    void StartWithBot() {
        Start([](Scene& scene) { scene.CreateObject("Autoplay").AddComponent<Autoplay>().levels = 2; });
    }
    static int Sent(const std::string& prefix) {
        int count = 0;
        for (const AnalyticsEvent& event : AnalyticsOutput::recent()) count += event.name.rfind(prefix, 0) == 0;
        return count;
    }
};

TEST_F(BotScreensTest, LooksAtTheSettingsAndTheCreditsOnceThroughTheirButtons) {
    StartWithBot();
    SettingsScreen& settings = *game().hud->settingsScreen;
    bool opened = false, credits = false;
    ASSERT_TRUE(RunUntil([&] {
        opened = opened || settings.gameObject().activeInHierarchy();
        credits = credits || (settings.creditsPanel && settings.creditsPanel->activeInHierarchy());
        return opened && !settings.gameObject().activeInHierarchy() && player().enabled();
    }, 60 * 10)) << "the settings never opened and closed again";
    EXPECT_TRUE(credits) << "the credits were never shown";
    // The screen reports both switches when it first comes up, and the bot leaves them as they were.
    EXPECT_EQ(Sent("Sound:"), 1);
    EXPECT_EQ(Sent("Vibro:"), 1);
    ASSERT_TRUE(RunUntil([&] { return game().weapon && game().weapon->id == "weapon_0_1"; }, 60 * 60 * 2));
    Run(60 * 3);
    EXPECT_FALSE(settings.gameObject().activeInHierarchy()) << "only once a run";
    EXPECT_EQ(Sent("Sound:"), 1);
}

TEST_F(BotScreensTest, WatchesAnAdvertToItsEndAndClosesIt) {
    StartWithBot();
    ASSERT_TRUE(RunUntil([&] { return game().ads && game().ads->IsRewardedReady() && player().enabled(); }, 60 * 10));
    game().hud->TestRewardedAd();
    ASSERT_TRUE(RunUntil([] { return TestAdNetwork::installed()->advert() != nullptr; }, 60));
    ASSERT_TRUE(RunUntil([] { return Ads::tally().earned == 1 && !TestAdNetwork::installed()->advertShowing(); }, 60 * 10))
        << "the advert was not watched to its reward and closed";
    EXPECT_EQ(Ads::tally().requested, 1);
    EXPECT_EQ(Ads::tally().failed, 0);
    EXPECT_EQ(Sent("Ad:Rewarded:Close"), 1);
}

class BotUpgradeTest : public BotScreensTest, public ::testing::WithParamInterface<int> {};

TEST_P(BotUpgradeTest, TakesTheOfferWhenItsAdvertPolicySaysSoAndSkipsItOtherwise) {
    const int adEvery = GetParam();
    // Level 7, the first offer level, with one item half open and the rest complete.
    Data::set(1);
    Data::weapon(1);
    Start([adEvery](Scene& scene) {
        Autoplay& bot = scene.CreateObject("Autoplay").AddComponent<Autoplay>();
        bot.levels = 1;
        bot.adEvery = adEvery;
        bot.itemsEvery = 0;
    });
    for (const Ref<Item>& ref : game().items) ref->unlocked(ref->count());
    Item& offered = *game().items[3];
    offered.unlocked(1);
    bool seen = false;
    ASSERT_TRUE(RunUntil([&] {
        seen = seen || game().hud->upgradeScreen->gameObject().activeSelf();
        return player().stage == PlayerStage::Cut && player().enabled();
    }, 60 * 120)) << "the bot never reached the cut";
    EXPECT_TRUE(seen);
    EXPECT_EQ(offered.unlocked(), adEvery == 1 ? 2 : 1);
    EXPECT_EQ(Ads::tally().requested, adEvery == 1 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Policies, BotUpgradeTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param ? std::string("WatchesEveryOffer") : std::string("NeverWatches");
                         });

}  // namespace
}  // namespace ws

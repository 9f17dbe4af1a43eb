// The bot at a bonus level: it taps the chest open, watches for gold chests by its policy or skips,
// and goes on to the next level from the shelf.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bot/Autoplay.h"
#include "core/Data.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/TestAdNetwork.h"
#include "support/GameFixture.h"
#include "weapons/Weapon.h"

namespace ws {
namespace {

struct ChestPolicy {
    const char* name;
    int chestAdEvery;  // counted over the run's offers
    int coins;  // after the bonus level: the common chest, and a gold one for each advert watched
};

class ChestBotTest : public test::GameFixture, public ::testing::WithParamInterface<ChestPolicy> {};

TEST_P(ChestBotTest, TheBotOpensTheChestTakesGoldChestsByItsPolicyAndPlaysOn) {
    const ChestPolicy c = GetParam();
    UseTestAds("load=0.2,fill=1,length=2");
    GameContent content = SmallContent(1, 3);
    content.collections[0].sets[0].weapons[0].bonus = true;
    content.services = ShippedContent().services;
    std::vector<LevelReport> reports;
    std::vector<int> coins;
    Start(content, [&](Scene& scene) {
        Autoplay& bot = scene.CreateObject("Autoplay").AddComponent<Autoplay>();
        bot.levels = 2;
        bot.itemsEvery = 0;
        bot.adEvery = 0;
        bot.chestAdEvery = c.chestAdEvery;
        bot.levelPlayed = [&](const LevelReport& report) {
            reports.push_back(report);
            coins.push_back(Data::coins());
        };
    });
    Run(1);
    Data::coins(0);
    ASSERT_TRUE(RunUntil([&] { return reports.size() == 1; }, 60 * 120));
    EXPECT_TRUE(reports[0].won);
    EXPECT_EQ(coins[0], c.coins);
    EXPECT_EQ(Game::level(), 2) << "the shelf's play led on";
    EXPECT_FALSE(game().weapon->bonus);
}

INSTANTIATE_TEST_SUITE_P(Policies, ChestBotTest,
                         ::testing::Values(ChestPolicy{"Skips", 0, 800}, ChestPolicy{"WatchesEveryOffer", 1, 800 + 2 * 1200},
                                           ChestPolicy{"SkipsTheFirstOfferOfTheRun", 2, 800}),
                         [](const ::testing::TestParamInfo<ChestPolicy>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ws

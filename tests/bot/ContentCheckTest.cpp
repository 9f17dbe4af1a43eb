// The shipped content can be played: the bot finishes every weapon of every set through its own
// wheels, with a good quality and without breaking it.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "bot/Autoplay.h"
#include "support/GameFixture.h"

namespace ws {
namespace {

class ContentCheckTest : public test::GameFixture {};

TEST_F(ContentCheckTest, TheBotFinishesEveryWeaponWellWithoutBreakingIt) {
    const GameContent& content = ShippedContent();
    int weapons = 0;
    for (int s = 0; s < content.setCount(); ++s) weapons += static_cast<int>(content.set(s).weapons.size());

    std::vector<LevelReport> reports;
    Start([&reports, weapons](Scene& scene) {
        Autoplay& bot = scene.CreateObject("Autoplay").AddComponent<Autoplay>();
        bot.levels = weapons;
        bot.levelPlayed = [&reports](const LevelReport& report) { reports.push_back(report); };
    });
    RunUntil([&] { return static_cast<int>(reports.size()) == weapons; }, weapons * 60 * 60 * 2);
    ASSERT_EQ(static_cast<int>(reports.size()), weapons);

    std::set<std::string> played;
    for (const LevelReport& report : reports) {
        SCOPED_TRACE(report.id);
        played.insert(report.id);
        EXPECT_FALSE(report.broken);
        EXPECT_FALSE(report.gaveUp);
        EXPECT_GE(report.quality, 0.9f);
    }
    EXPECT_EQ(static_cast<int>(played.size()), weapons) << "every weapon once, in play order";
}

}  // namespace
}  // namespace ws

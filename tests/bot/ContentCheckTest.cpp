// The shipped content can be played: the bot finishes every weapon of every set through its own
// wheels, with a good quality and without breaking it, and every weapon that goes on to the cut
// reaches the item when swung across it.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "bot/Autoplay.h"
#include "support/GameFixture.h"

namespace ws {
namespace {

class ContentCheckTest : public test::GameFixture {};

TEST_F(ContentCheckTest, TheBotFinishesEveryWeaponWellWithoutBreakingItAndCutsWithIt) {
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

    std::set<std::string> bonus;
    for (int s = 0; s < content.setCount(); ++s)
        for (size_t w = 0; w < content.set(s).weapons.size(); ++w)
            if (content.set(s).weapons[w].bonus) bonus.insert("weapon_" + std::to_string(s) + "_" + std::to_string(w));
    std::set<std::string> played;
    for (const LevelReport& report : reports) {
        SCOPED_TRACE(report.id);
        played.insert(report.id);
        EXPECT_FALSE(report.broken);
        EXPECT_FALSE(report.gaveUp);
        EXPECT_GE(report.quality, 0.9f);
        // The chest takes a bonus weapon instead of the cut.
        if (!bonus.count(report.id)) {
            EXPECT_GE(report.piecesHit, 1) << "the swing missed the item";
        }
    }
    EXPECT_EQ(static_cast<int>(played.size()), weapons) << "every weapon once, in play order";
}

}  // namespace
}  // namespace ws

// The shipped content can be played: the bot finishes every weapon of every set through its own
// wheels, with a good quality and without breaking it, and every weapon that goes on to the cut
// reaches the item when swung across it.

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "bot/Autoplay.h"
#include "support/GameFixture.h"

namespace ws {
namespace {

class ContentCheckTest : public test::GameFixture {
protected:
    int Weapons() {
        const GameContent& content = ShippedContent();
        int weapons = 0;
        for (int s = 0; s < content.setCount(); ++s) weapons += static_cast<int>(content.set(s).weapons.size());
        return weapons;
    }

    /// Every shipped weapon once, in play order, by the bot of `profile`.
    std::vector<LevelReport> PlayEveryWeapon(Autoplay::Profile profile) {
        const int weapons = Weapons();
        std::vector<LevelReport> reports;
        Start([&reports, weapons, profile](Scene& scene) {
            Autoplay& bot = scene.CreateObject("Autoplay").AddComponent<Autoplay>();
            bot.levels = weapons;
            bot.profile = profile;
            bot.seed = 11;
            bot.skipLost = true;  // every weapon once, a lost one too
            bot.levelPlayed = [&reports](const LevelReport& report) { reports.push_back(report); };
        });
        RunUntil([&] { return static_cast<int>(reports.size()) == weapons; }, weapons * 60 * 60 * 3);
        return reports;
    }

    /// Prints one line per level and a total; returns how many came out whole with quality >= 0.8.
    static int PrintTable(const char* profile, const std::vector<LevelReport>& reports) {
        int good = 0;
        float seconds = 0.0f;
        std::printf("%-12s %6s %8s %7s %8s %6s\n", "weapon", "stages", "quality", "broken", "seconds", "hits");
        for (const LevelReport& r : reports) {
            const bool fine = !r.broken && !r.gaveUp && r.quality >= 0.8f;
            good += fine;
            seconds += r.seconds;
            std::printf("%-12s %6d %8.3f %7s %8.1f %6d%s\n", r.id.c_str(), r.stages, r.quality, r.broken ? "yes" : "no",
                        r.seconds, r.piecesHit, fine ? "" : (r.gaveUp ? "  gave up" : "  below 0.8"));
        }
        std::printf("%s: %d of %zu weapons unbroken with quality >= 0.8 (%.0f %%), %.0f s of game time in all\n", profile,
                    good, reports.size(), reports.empty() ? 0.0f : 100.0f * static_cast<float>(good) / static_cast<float>(reports.size()),
                    seconds);
        return good;
    }
};

TEST_F(ContentCheckTest, TheBotFinishesEveryWeaponWellWithoutBreakingItAndCutsWithIt) {
    const GameContent& content = ShippedContent();
    const int weapons = Weapons();
    const std::vector<LevelReport> reports = PlayEveryWeapon(Autoplay::Profile::Exact);
    ASSERT_EQ(static_cast<int>(reports.size()), weapons);
    PrintTable("exact", reports);

    std::set<std::string> bonus;
    std::vector<std::string> inPlayOrder;
    for (int s = 0; s < content.setCount(); ++s)
        for (size_t w = 0; w < content.set(s).weapons.size(); ++w) {
            const std::string id = "weapon_" + std::to_string(s) + "_" + std::to_string(w);
            inPlayOrder.push_back(id);
            if (content.set(s).weapons[w].bonus) bonus.insert(id);
        }
    std::vector<std::string> played;
    for (const LevelReport& report : reports) {
        SCOPED_TRACE(report.id);
        played.push_back(report.id);
        EXPECT_FALSE(report.broken);
        EXPECT_FALSE(report.gaveUp);
        EXPECT_GE(report.quality, 0.9f);
        // A broken blade never reaches the cut, and the chest takes a bonus weapon instead of it.
        if (!report.broken && !bonus.count(report.id)) {
            EXPECT_GE(report.piecesHit, 1) << "the swing missed the item";
        }
    }
    EXPECT_EQ(played, inPlayOrder) << "every weapon once, in play order";
}

// A new player's hand: it errs, shakes, reacts late and lets go when told. It finishes level 1
// whole and good within a minute of game time, and nine weapons in ten whole and good
// (169 of 180 at seed 11 when this was written).
TEST_F(ContentCheckTest, ANoviceFinishesLevelOneWithinAMinuteAndNineWeaponsInTenWell) {
    const int weapons = Weapons();
    const std::vector<LevelReport> reports = PlayEveryWeapon(Autoplay::Profile::Novice);
    ASSERT_EQ(static_cast<int>(reports.size()), weapons);
    int good = 0;
    float seconds = 0.0f;
    std::printf("%-12s %6s %8s %7s %8s\n", "weapon", "stages", "quality", "broken", "seconds");
    for (const LevelReport& r : reports) {
        const bool fine = !r.broken && !r.gaveUp && r.quality >= 0.8f;
        good += fine;
        seconds += r.seconds;
        std::printf("%-12s %6d %8.3f %7s %8.1f%s\n", r.id.c_str(), r.stages, r.quality, r.broken ? "yes" : "no", r.seconds,
                    fine ? "" : (r.gaveUp ? "  gave up" : "  below 0.8"));
    }
    std::printf("novice: %d of %d weapons unbroken with quality >= 0.8 (%.0f %%), %.0f s of game time in all\n", good,
                weapons, 100.0f * static_cast<float>(good) / static_cast<float>(weapons), seconds);
    EXPECT_GE(good * 10, weapons * 9);
    EXPECT_EQ(reports.front().id, "weapon_0_0");
    EXPECT_FALSE(reports.front().broken);
    EXPECT_GE(reports.front().quality, 0.8f);
    EXPECT_LT(reports.front().seconds, 60.0f) << "level 1";
}

}  // namespace
}  // namespace ws

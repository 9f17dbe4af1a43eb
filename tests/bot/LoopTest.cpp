// The whole loop, headless: the bot plays five levels from a fresh store through the result, the
// shelf and now and then the items screen; and a broken blade ends on a retry that costs nothing.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "bot/Autoplay.h"
#include "core/Data.h"
#include "geometry/Grinder.h"
#include "platform/analytics/AnalyticsOutput.h"
#include "platform/render/MeshRenderer.h"
#include "screens/Hud.h"
#include "screens/MainScreen.h"
#include "screens/SetHolder.h"
#include "screens/SetsScreen.h"
#include "screens/WinScreen.h"
#include "services/Analytics.h"
#include "support/GameFixture.h"
#include "weapons/Weapon.h"

namespace ws {
namespace {

// Drives the game frame by frame through the fixture and checks state and analytics together.
// `RunCollecting` copies newly sent events into `sent` on every poll, and the two find helpers
// turn that list into positions, so order is checked by comparing indices. In the first test the
// frame poll and the bot's `levelPlayed` callback fill the same `LevelSeen` record, which the
// callback then closes by appending a fresh one. Once the run ends, a second pass recomputes
// rewards, gift points and adverts from each report and compares them with what was stored. The
// second test drives the pointer by hand and checks that a loss leaves the store as it was.
constexpr int kStartCoins = 16777215;
constexpr int kLevels = 5;
constexpr int kAdEvery = 3;

class LoopTest : public test::GameFixture {
protected:
    /// Takes every event sent since the last call, however few `recent` keeps.
    void Collect() {
        // `sentCount` is a running total while `recent` is a bounded window, so the difference
        // says how many entries at its tail are new. With 10 collected, 13 sent and 50 kept,
        // indices 47 to 49 are copied.
        const std::uint64_t now = AnalyticsOutput::sentCount();
        const auto& recent = AnalyticsOutput::recent();
        const std::uint64_t fresh = now - collected_;
        // Without this check the subtraction in the loop below would wrap round as unsigned. A
        // failure leaves only this helper, with `collected_` not advanced; the calling test goes
        // on.
        ASSERT_LE(fresh, recent.size()) << "more events in one frame than the output keeps";
        for (size_t i = recent.size() - static_cast<size_t>(fresh); i < recent.size(); ++i) sent.push_back(recent[i]);
        collected_ = now;
    }
    // Events are drained before `done` is asked, so once it returns true `sent` already holds
    // everything sent up to that poll.
    bool RunCollecting(const std::function<bool()>& done, int maxFrames) {
        Collect();
        return RunUntil([&] {
            Collect();
            return done();
        }, maxFrames);
    }
    /// Where the event named `name` comes in `sent` at or after `from`; -1 when it does not.
    int Find(const std::string& name, int from, bool prefix = false) const {
        // A negative `from` converts to a huge index, so passing on an earlier -1 finds nothing
        // and gives -1 again.
        for (size_t i = static_cast<size_t>(from); i < sent.size(); ++i)
            if (prefix ? sent[i].name.rfind(name, 0) == 0 : sent[i].name == name) return static_cast<int>(i);
        return -1;
    }
    // Matches on type and status as well as name, because a level's start, completion and failure
    // all carry the same level name.
    int FindProgression(AnalyticsEvent::Status status, const std::string& level, int from) const {
        for (size_t i = static_cast<size_t>(from); i < sent.size(); ++i)
            if (sent[i].type == AnalyticsEvent::Type::Progression && sent[i].status == status && sent[i].name == level)
                return static_cast<int>(i);
        return -1;
    }

    std::vector<AnalyticsEvent> sent;

private:
    std::uint64_t collected_ = 0;
};

// What the shelf showed once its play button woke, and what the store held when the level ended.
struct LevelSeen {
    // Written by the `levelPlayed` callback, as are the coins, gift and key; the flags come from
    // the frame poll and stay false if the shelf never gets ready.
    LevelReport report;
    bool shelf = false;      // the sets screen came up, ready to play
    bool inSlot = false;     // the made weapon sat in its own slot of the shelf on show
    bool ownLook = false;    // in its own materials, not the locked look
    bool savedOnShelf = false;  // its key was saved by the time the shelf was ready
    int coins = 0, gift = 0;
    int key = 0;  // Data "weapon_S_W" at the level's end
};

TEST_F(LoopTest, FiveLevelsPayTheirRewardsSaveTheirWeaponsAndSendTheirEventsInOrder) {
    std::vector<LevelSeen> levels;
    Start([&levels](Scene& scene) {
        Autoplay& bot = scene.CreateObject("Autoplay").AddComponent<Autoplay>();
        bot.levels = kLevels;
        bot.adEvery = kAdEvery;
        bot.itemsEvery = 3;
        bot.levelPlayed = [&levels](const LevelReport& report) {
            // This reference dies when `emplace_back` reallocates, so the append has to come last
            // in the callback.
            LevelSeen& seen = levels.back();
            seen.report = report;
            seen.coins = Data::coins();
            seen.gift = Data::gift();
            seen.key = Data::Get(report.id, 0);
            levels.emplace_back();
        };
    });
    // Both the callback and the poll use `levels.back()`, so one record must exist before the
    // first frame is run below.
    levels.emplace_back();
    const SetsScreen& sets = *game().hud->setsScreen;
    ASSERT_TRUE(RunCollecting([&] {
        LevelSeen& now = levels.back();
        // The `shelf` flag makes this a single snapshot per level, taken on the first poll where
        // the play button can be pressed.
        if (!now.shelf && player().stage == PlayerStage::Set && sets.play && sets.play->interactable()) {
            now.shelf = true;
            const Weapon& made = *game().weapon;
            // "weapon_0_3" gives set 0, slot 3. An id that does not parse leaves the slot at -1,
            // which the range test below turns into a plain false before `place` is indexed.
            int set = -1, slot = -1;
            std::sscanf(made.id.c_str(), "weapon_%d_%d", &set, &slot);
            const SetHolder* holder = sets.holder.get();
            now.inSlot = holder && sets.setIndex == set && slot >= 0 && slot < static_cast<int>(holder->place.size()) &&
                         made.transform().parent() == holder->place[static_cast<size_t>(slot)].get();
            const auto renderers = made.gameObject().GetComponentsInChildren<MeshRenderer>();
            // Starts false for a weapon with no renderers, so an empty list cannot pass as its own
            // look.
            now.ownLook = !renderers.empty();
            for (const MeshRenderer* renderer : renderers)
                if (renderer->sharedMaterial() == game().lockedMaterial) now.ownLook = false;
            now.savedOnShelf = Data::Get(made.id, 0) == 1;
        }
        // Five finished levels make six records, the last one empty and still open; it is dropped
        // after the run.
        return levels.size() > kLevels;
    }, kLevels * 60 * 60 * 4)) << "the bot played " << levels.size() - 1 << " of " << kLevels << " levels";
    levels.pop_back();

    const int giftMax = game().hud->mainScreen->giftMax;
    int rewards = 0, gift = 0, gifts = 0, wins = 0, event = 0;
    for (size_t n = 0; n < levels.size(); ++n) {
        const LevelSeen& seen = levels[n];
        const LevelReport& r = seen.report;
        const std::string level = Analytics::Level(static_cast<int>(n) + 1);
        SCOPED_TRACE("level " + level + " (" + r.id + ")");
        ASSERT_TRUE(r.won) << "the exact bot wins every shipped level it plays";
        ++wins;
        // Among five wins only the third is watched, so only that level's reward is multiplied.
        const bool watched = wins % kAdEvery == 0;
        // A quality of 0.9 gives a base of (0.9 - 0.5) * 400 = 160 coins and a score of 90.
        const int base = static_cast<int>(std::nearbyint((r.quality - 0.5f) * 400.0f));
        EXPECT_EQ(r.reward, watched ? base * WinScreen::kBonusMultiplier : base);
        EXPECT_EQ(r.score, static_cast<int>(std::nearbyint(r.quality * 100.0f)));
        rewards += r.reward;
        gift += r.score;
        const bool due = gift >= giftMax;
        if (due) {
            // Points over the limit are not carried on: with a `giftMax` of 150, two scores of 90
            // make 180 and the total returns to 0, not 30.
            gift = 0;  // the gift shown spends every point
            ++gifts;
        }
        // The bot opens the first gift and every third after it, and the first is an item part.
        const bool opened = due && (gifts - 1) % kAdEvery == 0;
        // `runCoinsSpent` is a total for the run so far, not for this level, so it is set against
        // the running sum of rewards.
        EXPECT_EQ(seen.coins, kStartCoins + rewards - r.runCoinsSpent);
        EXPECT_EQ(seen.gift, gift);
        EXPECT_EQ(seen.key, 1);
        EXPECT_TRUE(seen.shelf);
        EXPECT_TRUE(seen.inSlot) << "the made weapon is not in its slot";
        EXPECT_TRUE(seen.ownLook);
        EXPECT_TRUE(seen.savedOnShelf) << "the shelf showed a weapon not saved";

        // Start, the hit, the second service's level, complete with the score, its time; then
        // the shelf's purchases, before the next level starts.
        const int start = FindProgression(AnalyticsEvent::Status::Start, level, event);
        ASSERT_GE(start, 0);
        const int hit = Find("Item:Hit:" + r.item + ":" + level, start);
        const int named = Find("Level " + level, start);
        const int complete = FindProgression(AnalyticsEvent::Status::Complete, level, start);
        const int time = Find("LevelTime:" + level, start);
        // A missing event is -1 and breaks the chain at its own link, so these four comparisons
        // check presence as well as order.
        EXPECT_LT(start, hit);
        EXPECT_LT(hit, named);
        EXPECT_LT(named, complete);
        EXPECT_LT(complete, time);
        ASSERT_GE(complete, 0);
        EXPECT_EQ(sent[static_cast<size_t>(complete)].score, r.score);
        EXPECT_EQ(FindProgression(AnalyticsEvent::Status::Fail, level, start), -1);
        const int next = FindProgression(AnalyticsEvent::Status::Start, Analytics::Level(static_cast<int>(n) + 2), start);
        // The last level may have no later start, in which case its span reaches to the end of
        // `sent`.
        const int end = next < 0 ? static_cast<int>(sent.size()) : next;
        const int spentBefore = n == 0 ? 0 : levels[n - 1].report.runCoinsSpent;
        int bought = 0;
        // A missing time event only fails an expectation above, so `i >= 0` keeps the loop from
        // indexing with -1.
        for (int i = time; i >= 0 && i < end; ++i)
            if (sent[static_cast<size_t>(i)].name.rfind("Item:Unlock:", 0) == 0 ||
                sent[static_cast<size_t>(i)].name.rfind("Item:Upgrade:", 0) == 0)
                ++bought;
        EXPECT_EQ(bought > 0, r.runCoinsSpent > spentBefore) << "a purchase and its event go together";
        EXPECT_EQ(Find("Ad:Rewarded:Win:" + level, start) >= 0 && Find("Ad:Rewarded:Win:" + level, start) < end, watched);
        const int mystery = Find("Ad:Rewarded:Mystery:" + level, start);
        EXPECT_EQ(mystery >= 0 && mystery < end, opened) << "the gift's advert, when the bot opens it";
        // The prefix names no level, so only the `end` bound keeps a later level's part from
        // counting here.
        const int part = Find("Item:Mystery", start, true);
        EXPECT_EQ(part >= 0 && part < end, opened) << "an opened gift gives a mystery part";
        // Moves past this start so that the next level's search begins after it.
        event = start + 1;
    }
    EXPECT_GT(levels.back().report.runCoinsSpent, 0) << "the bot bought on the items screen";
    EXPECT_EQ(levels.back().report.runUnlocked, kLevels);
}

TEST_F(LoopTest, ABrokenBladeLosesTheLevelAndTheRetryPlaysTheSameWeaponForNothing) {
    const GameContent content = SmallContent(1, 2, 2);
    Start(content);
    Run(1);
    Collect();
    const int coins = Data::coins(), gift = Data::gift();
    // `dragDrop` lowers the top of the drag on some wheels; at zero the push to 95% of the screen
    // height is not held back by it.
    for (const Ref<Grinder>& wheel : game().weapon->blade->grinders) wheel->dragDrop = 0.0f;
    ASSERT_TRUE(RunCollecting([&] { return player().enabled(); }, 300));
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    pointer().Press(Vec2(w * 0.5f, h * 0.3f));
    // The press gets two frames of its own before the finger jumps upwards, so the move is a drag
    // from an established press.
    Run(2);
    pointer().MoveTo(Vec2(w * 0.5f, h * 0.95f));
    ASSERT_TRUE(RunCollecting([&] { return game().weapon->broken; }, 120)) << "the blade did not break";
    // Lifted here so that the tap on retry later starts as a new press.
    pointer().Release();

    WinScreen& win = *game().hud->winScreen;
    ASSERT_TRUE(RunCollecting([&] { return player().stage == PlayerStage::Win; }, 60 * 2)) << "no result came";
    ASSERT_TRUE(RunCollecting([&] { return win.retryButton->interactable(); }, 60 * 6)) << "the result never settled";
    EXPECT_FALSE(win.nextButton->interactable()) << "a loss leaves only the retry";
    EXPECT_EQ(win.score(), 0);
    EXPECT_EQ(win.rewardCount(), 0);
    const int fail = FindProgression(AnalyticsEvent::Status::Fail, "0001", 0);
    ASSERT_GE(fail, 0);
    EXPECT_EQ(sent[static_cast<size_t>(fail)].score, 0);
    const int broke = Find("Win:Break:0001", 0);
    ASSERT_GE(broke, 0);
    EXPECT_EQ(sent[static_cast<size_t>(broke)].value, 0.0f);
    EXPECT_EQ(FindProgression(AnalyticsEvent::Status::Complete, "0001", 0), -1);

    // Kept only to tell the new weapon object from the old one; it may dangle after the retry and
    // must not be dereferenced.
    const Weapon* lost = game().weapon.get();
    Tap(*win.retryButton);
    ASSERT_TRUE(RunCollecting([&] { return game().weapon.get() != lost && player().stage == PlayerStage::Grind; }, 60 * 4));
    EXPECT_EQ(game().weapon->id, "weapon_0_0");
    EXPECT_FALSE(game().weapon->broken);
    EXPECT_EQ(Game::level(), 1);
    EXPECT_EQ(Data::set(), 0);
    EXPECT_EQ(Data::weapon(), 0);
    // The key stays 0, where a won level leaves 1, so the lost weapon was not saved.
    EXPECT_EQ(Data::Get("weapon_0_0", 0), 0);
    EXPECT_EQ(Data::coins(), coins);
    EXPECT_EQ(Data::gift(), gift);
    EXPECT_GE(Find("Win:LoseRetry:0001", broke), 0);
    // Searching from the failure skips the first start of level 1, which would otherwise satisfy
    // this.
    EXPECT_GE(FindProgression(AnalyticsEvent::Status::Start, "0001", fail), 0) << "the retry starts level 1 again";
}

}  // namespace
}  // namespace ws

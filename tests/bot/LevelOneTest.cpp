// Level 1 end to end, headless: the bot grinds, sharpens and swings the weapon through the item
// on a fresh store; a blade ground through the middle breaks and ends the level.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "bot/Autoplay.h"
#include "core/Data.h"
#include "geometry/Blade.h"
#include "geometry/Grinder.h"
#include "platform/render/Camera.h"
#include "screens/ClientPanel.h"
#include "screens/Hud.h"
#include "screens/PlayScreen.h"
#include "support/GameFixture.h"
#include "weapons/Handle.h"
#include "weapons/Weapon.h"

namespace ws {
namespace {

class LevelOneTest : public test::GameFixture {
protected:
    Blade& blade() { return *game().weapon->blade; }
    PlayScreen& playScreen() { return *game().hud->playScreen; }
};

TEST_F(LevelOneTest, TheBotTakesAFreshLevelOneFromTheBrickToTheSlice) {
    std::vector<LevelReport> reports;
    Start([&reports](Scene& scene) {
        Autoplay& bot = scene.CreateObject("Autoplay").AddComponent<Autoplay>();
        bot.levels = 1;
        bot.levelPlayed = [&reports](const LevelReport& report) { reports.push_back(report); };
    });

    EXPECT_EQ(Game::level(), 1);
    EXPECT_EQ(game().weapon->id, "weapon_0_0");
    const int wheels = static_cast<int>(blade().grinders.size());
    ASSERT_GE(wheels, 2) << "level 1 teaches the release prompt over more than one stage";
    EXPECT_EQ(playScreen().stages.size(), static_cast<size_t>(wheels + 1));

    // Watch the stages go by, the bars fill and the client's face as the frames run, and take
    // the weapon's state as the result comes.
    std::vector<std::pair<PlayerStage, int>> stages;
    std::set<const Sprite*> faces;
    bool barsFullAtEachStep = true;
    const Ref<Weapon> made(game().weapon.get());
    const Client client = game().client;  // the next level draws its own
    struct AtResult {
        bool seen = false;
        float quality = 0.0f;
        bool playScreenUp = true;
        float offThePose = 0.0f;
        bool handleOn = false;
    } atResult;
    const bool done = RunUntil([&] {
        if (!reports.empty()) return true;
        if (game().weapon.get() != made.get()) return false;  // the next level has come
        const std::pair<PlayerStage, int> now{player().stage, blade().shape.stageIndex};
        if (stages.empty() || stages.back() != now) {
            // Arriving at stage i, every bar before it is full.
            const int filled = now.first == PlayerStage::Grind ? now.second : wheels;
            if (now.first == PlayerStage::Grind || now.first == PlayerStage::Sharpen)
                for (int i = 0; i < filled; ++i)
                    if (playScreen().stages[static_cast<size_t>(i)]->value() < 1.0f) barsFullAtEachStep = false;
            stages.push_back(now);
        }
        if (now.first == PlayerStage::Win && !atResult.seen) {
            atResult.seen = true;
            atResult.quality = blade().quality();
            atResult.playScreenUp = playScreen().gameObject().activeSelf();
            atResult.offThePose = Vec3::Distance(game().weapon->transform().localPosition(), player().cutWeapon->localPosition());
            atResult.handleOn = game().weapon->handle && game().weapon->handle->gameObject().activeSelf();
        }
        if (playScreen().gameObject().activeSelf())
            faces.insert(playScreen().client->portrait->sprite().get());
        return false;
    }, 60 * 60 * 4);
    ASSERT_TRUE(done) << "the bot did not finish the level";
    ASSERT_EQ(reports.size(), 1u);
    ASSERT_TRUE(atResult.seen) << "the level never came to its result";

    const LevelReport& report = reports.front();
    EXPECT_EQ(report.id, "weapon_0_0");
    EXPECT_EQ(report.stages, wheels);
    EXPECT_FALSE(report.broken);
    EXPECT_GE(report.quality, 0.9f);
    EXPECT_NEAR(report.quality, atResult.quality, 1e-6f);
    EXPECT_GT(report.frames, 0);
    EXPECT_TRUE(report.won);
    EXPECT_EQ(report.reward, static_cast<int>(std::nearbyint((report.quality - 0.5f) * 400.0f)));
    EXPECT_EQ(report.score, static_cast<int>(std::nearbyint(report.quality * 100.0f)));
    EXPECT_EQ(report.item, "item_0");
    // The level's start, the two switches as the settings first show, the rewarded ad's load,
    // the hit on the item; on leaving the result the second service's level, the complete and
    // its time; and the next level's start, which play loads.
    EXPECT_EQ(report.events, 9);
    EXPECT_EQ(report.coins, Data::coins());

    // Grinding stage by stage, then sharpening, the handle, the cut, the result and the shelf.
    std::vector<std::pair<PlayerStage, int>> expected;
    for (int i = 0; i < wheels; ++i) expected.emplace_back(PlayerStage::Grind, i);
    std::vector<PlayerStage> after;
    for (const auto& step : stages)
        if (step.first != PlayerStage::Grind) after.push_back(step.first);
    std::vector<std::pair<PlayerStage, int>> grinding;
    for (const auto& step : stages)
        if (step.first == PlayerStage::Grind) grinding.push_back(step);
    EXPECT_EQ(grinding, expected);
    ASSERT_GE(after.size(), 4u);
    EXPECT_EQ(after.front(), PlayerStage::Sharpen);
    EXPECT_EQ(after[after.size() - 3], PlayerStage::Cut);
    EXPECT_EQ(after[after.size() - 2], PlayerStage::Win);
    EXPECT_EQ(after.back(), PlayerStage::Set);
    EXPECT_TRUE(barsFullAtEachStep);
    EXPECT_GE(report.piecesHit, 1) << "the swing met the item";
    EXPECT_GE(report.piecesCreated, 1);
    EXPECT_FALSE(atResult.playScreenUp) << "the play screen left for the cut";

    // The client reacted: the deviation fell as the bot ground, so the happy face showed.
    EXPECT_TRUE(faces.count(client.happy.get())) << "never saw the happy face";
    EXPECT_TRUE(faces.count(client.normal.get()));

    // The weapon came back to its cut pose with its handle on before the result.
    EXPECT_LT(atResult.offThePose, 0.15f);
    EXPECT_TRUE(atResult.handleOn);
    EXPECT_TRUE(Application::quitRequested());

    // The shelf moved the progress on and kept the weapon; the result paid its coins.
    EXPECT_EQ(Data::set(), 0);
    EXPECT_EQ(Data::weapon(), 1);
    EXPECT_EQ(Data::coins(), 16777215 + report.reward);
    EXPECT_EQ(Data::Get("weapon_0_0", 0), 1);
    EXPECT_EQ(game().weapon->id, "weapon_0_1") << "play loaded the next level";
}

TEST_F(LevelOneTest, TheFirstNaturalMoveMeetsTheWheelWithoutBreakingTheBlade) {
    Start();
    ASSERT_TRUE(RunUntil([&] { return player().enabled(); }, 300)) << "grinding never became interactive";
    // Take hold of the blade where it shows and drag it 300 px (of 960) up over one second,
    // towards the wheel, as the hint suggests.
    const Vec3 on = Camera::main()->WorldToScreenPoint(game().weapon->transform().position());
    const float rise = 300.0f / 960.0f * static_cast<float>(Screen::height());
    pointer().Press(Vec2(on.x, on.y));
    Run(1);
    for (int frame = 1; frame <= 60; ++frame) {
        pointer().MoveTo(Vec2(on.x, on.y + rise * static_cast<float>(frame) / 60.0f));
        Run(1);
    }
    Run(10);
    EXPECT_FALSE(game().weapon->broken) << "the first move broke the blade";
    EXPECT_GT(blade().stageProgress(), 0.0f) << "the blade never met the wheel";
    pointer().Release();
    Run(5);
    EXPECT_EQ(player().stage, PlayerStage::Grind);
}

TEST_F(LevelOneTest, GrindingThroughTheMiddleBreaksTheBladeAndEndsTheLevelHalfASecondLater) {
    // The shipped first blade stops short of a break at the top of the drag; these knives do not.
    const GameContent content = SmallContent(1, 1, 2);
    Start(content);
    for (const Ref<Grinder>& wheel : blade().grinders) wheel->dragDrop = 0.0f;
    ASSERT_TRUE(RunUntil([&] { return player().enabled(); }, 300)) << "grinding never became interactive";
    ASSERT_EQ(player().stage, PlayerStage::Grind);
    const int points = blade().shape.pointsCount;
    ASSERT_GE(points, 10);

    // Take hold below the middle of the screen and push the blade straight up into the wheel,
    // as far as the drag allows: the wheel's middle cuts through the middle of the blade.
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    pointer().Press(Vec2(w * 0.5f, h * 0.3f));
    Run(2);
    pointer().MoveTo(Vec2(w * 0.5f, h * 0.95f));
    ASSERT_TRUE(RunUntil([&] { return game().weapon->broken; }, 120)) << "the blade did not break";
    const float brokenAt = Time::time();

    EXPECT_FLOAT_EQ(blade().shape.delta, static_cast<float>(points));
    EXPECT_FLOAT_EQ(blade().quality(), 0.0f);
    EXPECT_FALSE(player().enabled()) << "input stops at the break";
    EXPECT_FALSE(blade().stageFace->gameObject().activeSelf()) << "the strip goes with the break";
    EXPECT_EQ(player().stage, PlayerStage::Grind);

    // Half a second later the level ends as lost: the play screen leaves, the stage is Win.
    ASSERT_TRUE(RunUntil([&] { return player().stage == PlayerStage::Win; }, 120));
    EXPECT_NEAR(Time::time() - brokenAt, 0.5f, 1.5f / 60.0f);
    EXPECT_FALSE(playScreen().gameObject().activeSelf());
    for (const Ref<Grinder>& wheel : blade().grinders)
        EXPECT_EQ(wheel->transform().parent(), blade().grindersParent.get()) << "the wheels go back to the blade";
    pointer().Release();
    Run(5);
    EXPECT_EQ(player().stage, PlayerStage::Win);
}

}  // namespace
}  // namespace ws

// Killing the game at any moment loses nothing it showed as earned: while the bot plays three
// levels (the items screen every level, the advert every win) a second connection to the store's
// file checks, frame by frame, that what the screens show open or collected is already saved;
// then the game is stopped dead mid purchase and a fresh one starts from exactly what was saved.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bot/Autoplay.h"
#include "core/Data.h"
#include "platform/desktop/SqliteStore.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "screens/CutScreen.h"
#include "screens/Hud.h"
#include "screens/ItemsScreen.h"
#include "screens/OverlayScreen.h"
#include "screens/SetHolder.h"
#include "screens/SetsScreen.h"
#include "screens/WinScreen.h"
#include "support/GameFixture.h"
#include "support/TempFolder.h"
#include "weapons/Item.h"
#include "weapons/Weapon.h"

namespace ws {
namespace {

constexpr int kLevels = 3;
constexpr int kDefaultCoins = 16777215;

// The parts of `item` shown open: every part, up to the last one on show in its own look.
int ShownOpen(const Item& item) {
    int open = 0;
    for (int i = 0; i < item.count(); ++i) {
        const Transform& part = item.transform().GetChild(i);
        if (!part.gameObject().activeInHierarchy()) continue;
        for (const MeshRenderer* renderer : part.gameObject().GetComponentsInChildren<MeshRenderer>())
            if (renderer->enabled() && renderer->sharedMaterial() != item.lockedMaterial) open = i + 1;
    }
    return open;
}

class LoopKillTest : public ::testing::Test {
protected:
    /// A game on the file, with the bot when `bot` is given.
    void Begin(Autoplay** bot) {
        game_ = std::make_unique<test::HeadlessGame>();
        Storage::use(SqliteStore::Open(file));
        game_->Start([bot](Scene& scene) {
            if (!bot) return;
            Autoplay& playing = scene.CreateObject("Autoplay").AddComponent<Autoplay>();
            playing.levels = kLevels;
            playing.itemsEvery = 1;
            playing.adEvery = 1;
            *bot = &playing;
        });
        if (!reader) reader = SqliteStore::Open(file);
    }
    Game& game() { return *Game::active(); }
    Hud& hud() { return *game().hud; }
    int Saved(const std::string& key, int otherwise) { return reader->Get(std::string(Data::version) + "_" + key, otherwise); }
    int SavedParts(const Item& prefab) { return std::max(prefab.startUnlocked ? 1 : 0, Saved(prefab.id, 0)); }

    /// What the screens show against what the other connection reads; each loss is noted once.
    void Check(const char* moment) {
        const auto lost = [&](const std::string& what) {
            for (const std::string& seen : losses)
                if (seen.rfind(what, 0) == 0) return;
            losses.push_back(what + " (at " + moment + ", frame " + std::to_string(Time::frameCount()) + ")");
        };
        if (const Text* counter = hud().overlayScreen->coinCount.get()) {
            int shown = 0;
            if (std::sscanf(counter->text().c_str(), "$%d", &shown) == 1 && Saved("coins", kDefaultCoins) < shown)
                lost("the counter shows coins not saved");
        }
        const CutScreen& cut = *hud().cutScreen;
        if (const Item* shown = cut.item(); shown && cut.gameObject().activeInHierarchy() && shown->piecesHit() == 0) {
            const Item* prefab = game().items.at(static_cast<size_t>(CutScreen::selected())).get();
            if (ShownOpen(*shown) > SavedParts(*prefab)) lost("the cut screen shows a part of " + prefab->id + " not saved");
        }
        const ItemsScreen& items = *hud().itemsScreen;
        if (items.gameObject().activeInHierarchy())
            for (size_t i = 0; i < items.items.size() && i < game().items.size(); ++i)
                if (const Item* tile = items.items[i].get(); tile && ShownOpen(*tile) > SavedParts(*game().items[i]))
                    lost("the items screen shows a part of " + game().items[i]->id + " not saved");
        const SetsScreen& sets = *hud().setsScreen;
        if (const SetHolder* holder = sets.holder.get(); holder && sets.setIndex >= 0 &&
                                                          sets.setIndex < static_cast<int>(game().sets.size())) {
            const auto& shelf = game().sets[static_cast<size_t>(sets.setIndex)].weapons;
            for (size_t w = 0; w < holder->place.size() && w < shelf.size(); ++w) {
                const std::string& id = shelf[w]->id;
                const Weapon* made = game().weapon.get();
                bool collected = made && made->transform().parent() == holder->place[w].get();
                if (w < holder->weapons.size())
                    if (const Weapon* copy = holder->weapons[w].get();
                        copy && copy->gameObject().activeInHierarchy() && !copy->renderers.empty() &&
                        copy->renderers.front()->sharedMaterial() != game().lockedMaterial)
                        collected = true;
                if (collected && Saved(id, 0) != 1) lost("the shelf shows " + id + " collected, not saved");
            }
        }
    }

    /// Names the moment the game is in, when it is one that matters.
    const char* Moment() {
        const ItemsScreen& items = *hud().itemsScreen;
        const WinScreen& win = *hud().winScreen;
        const SetsScreen& sets = *hud().setsScreen;
        if (items.gameObject().activeInHierarchy()) {
            if (items.modelStage && items.modelStage->activeSelf()) return "mid part opening";
            if (items.commonUnlock && !items.commonUnlock->interactable()) return "mid roulette";
        }
        const Text* counter = hud().overlayScreen->coinCount.get();
        if (counter && counter->text() != "$" + std::to_string(Data::coins())) return "mid coin flight";
        if (game().player->stage == PlayerStage::Win && win.gameObject().activeInHierarchy() && win.buttons &&
            !win.buttons->activeSelf() && win.rewardPanel && win.rewardPanel->activeSelf())
            return "just after next";
        if (game().player->stage == PlayerStage::Set && !(sets.play && sets.play->interactable()))
            return "mid shelf intro";
        return nullptr;
    }

    test::TempFolder folder;
    const std::filesystem::path file = folder.path() / "saved-values.sqlite";
    std::unique_ptr<test::HeadlessGame> game_;
    std::unique_ptr<KeyValueStore> reader;
    std::vector<std::string> losses;
};

TEST_F(LoopKillTest, EveryMomentOfThreeLevelsHasWhatItShowsOnDiskAndARestartResumesFromIt) {
    Autoplay* bot = nullptr;
    std::vector<LevelReport> played;
    Begin(&bot);
    ASSERT_NE(bot, nullptr);
    bot->levelPlayed = [&played](const LevelReport& report) { played.push_back(report); };

    std::vector<std::string> moments;
    const auto note = [&moments](const char* moment) {
        for (const std::string& m : moments)
            if (m == moment) return;
        moments.emplace_back(moment);
    };
    // Played through to the end, every frame is checked (on the file, as a crash would leave it).
    ASSERT_TRUE(game_->RunUntil([&] {
        const char* moment = Moment();
        if (moment) note(moment);
        Check(moment ? moment : "a frame");
        return played.size() == kLevels;
    }, kLevels * 60 * 60 * 4)) << "the bot played " << played.size() << " of " << kLevels << " levels";
    EXPECT_TRUE(losses.empty()) << losses.size() << " kinds of loss, the first: " << losses.front();
    for (const char* wanted : {"mid part opening", "mid roulette", "mid coin flight", "just after next", "mid shelf intro"})
        EXPECT_NE(std::find(moments.begin(), moments.end(), wanted), moments.end()) << "never saw " << wanted;
    for (const LevelReport& r : played) EXPECT_TRUE(r.won) << r.id;
    EXPECT_GT(played.back().runCoinsSpent, 0);
}

TEST_F(LoopKillTest, AGameStoppedMidPurchaseStartsAgainFromExactlyWhatWasSaved) {
    Autoplay* bot = nullptr;
    int levelsPlayed = 0;
    Begin(&bot);
    ASSERT_NE(bot, nullptr);
    bot->levelPlayed = [&levelsPlayed](const LevelReport&) { ++levelsPlayed; };
    // The second level's part opening, with the price just paid: as far from a resting state as the loop goes.
    ASSERT_TRUE(game_->RunUntil([&] {
        const char* moment = Moment();
        return levelsPlayed == 1 && moment && std::string(moment) == "mid part opening";
    }, 2 * 60 * 60 * 4)) << "the second level's items screen never opened a part";
    Check("the stop");
    EXPECT_TRUE(losses.empty()) << losses.front();

    struct Values {
        int coins, set, weapon, item;
        std::vector<int> parts;
    } before{Saved("coins", kDefaultCoins), Saved("set", 0), Saved("weapon", 0), Saved("item", 0), {}};
    for (const Ref<Item>& item : game().items) before.parts.push_back(SavedParts(*item));

    game_.reset();  // nothing more runs: no frame, no tween, no quit handler
    Begin(nullptr);
    game_->Run(2);
    EXPECT_EQ(Data::coins(), before.coins);
    EXPECT_EQ(hud().overlayScreen->coinCount->text(), "$" + std::to_string(before.coins));
    EXPECT_EQ(Data::set(), before.set);
    EXPECT_EQ(Data::weapon(), before.weapon);
    EXPECT_EQ(Data::item(), before.item);
    EXPECT_EQ(game().weapon->id, "weapon_" + std::to_string(before.set) + "_" + std::to_string(before.weapon));
    ASSERT_EQ(game().items.size(), before.parts.size());
    for (size_t i = 0; i < before.parts.size(); ++i) EXPECT_EQ(game().items[i]->unlocked(), before.parts[i]) << game().items[i]->id;
    EXPECT_EQ(game().player->stage, PlayerStage::Grind);
}

}  // namespace
}  // namespace ws

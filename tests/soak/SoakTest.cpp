// A long run of the whole game: the bot plays 200 levels through every screen on an ad network
// that often fails, under the sanitizers. After every level the scene is back to what a level
// starts with (objects, tweens, routines, bodies, meshes and textures in use), and at the end
// the store holds exactly what the levels earned and spent.

#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "bot/Autoplay.h"
#include "core/Data.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/TestAdNetwork.h"
#include "platform/ads/TestAdSettings.h"
#include "platform/analytics/AnalyticsOutput.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"
#include "screens/Hud.h"
#include "screens/PlayScreen.h"
#include "screens/ItemsScreen.h"
#include "support/GameFixture.h"
#include "geometry/Blade.h"
#include "geometry/Grinder.h"
#include "weapons/Item.h"
#include "weapons/Weapon.h"

namespace ws {
namespace {

constexpr int kLevels = 200;
constexpr int kStartCoins = 16777215;

// What a level leaves behind, counted when the next one has started.
struct Census {
    std::size_t objects = 0, weapons = 0, extraBars = 0, tweens = 0, routines = 0, bodies = 0, meshes = 0, textures = 0;
    friend bool operator==(const Census&, const Census&) = default;
};

class SoakTest : public test::GameFixture {
protected:
    // The current weapon (its size and its wheels change from level to level) and the items
    // screen (its tiles show more parts as they open) are left out: the rest must not change.
    // Weapons are counted whole instead (the made one and the client's picture of the order),
    // with the wheels that came with the made one.
    bool Counted(const Transform& t) {
        const Hud* hud = game().hud.get();
        if (hud && hud->itemsScreen && t.IsChildOf(hud->itemsScreen->transform())) return false;
        // One bar a stage: counted apart, as bars beyond the level's own.
        if (hud && hud->playScreen && hud->playScreen->progressGrid &&
            t.IsChildOf(hud->playScreen->progressGrid->transform()) && &t != &hud->playScreen->progressGrid->transform())
            return false;
        for (const Transform* up = &t; up; up = up->parent())
            if (up->gameObject().GetComponent<Weapon>() || up->gameObject().GetComponent<Grinder>()) return false;
        return true;
    }
    Census Count() {
        Census c;
        c.tweens = Tween::activeCount();
        c.routines = scene.routines().running();
        if (const PhysicsWorld* world = PhysicsWorld::existing()) c.bodies = world->bodyCount();
        for (const Transform* t : scene.FindObjectsOfType<Transform>(true)) c.objects += Counted(*t);
        c.weapons = scene.FindObjectsOfType<Weapon>(true).size();
        if (const PlayScreen* play = game().hud->playScreen.get(); play && play->progressGrid && game().weapon) {
            const Blade* blade = game().weapon->blade.get();
            int live = 0;
            for (const Transform* bar : play->progressGrid->transform().children()) live += bar->gameObject().activeSelf();
            c.extraBars = static_cast<std::size_t>(live - (blade ? static_cast<int>(blade->grinders.size()) + 1 : 0));
        }
        // What a GPU would hold: every mesh and texture a live renderer draws.
        std::set<const void*> meshes, textures;
        for (const MeshFilter* filter : scene.FindObjectsOfType<MeshFilter>(true))
            if (filter->sharedMesh() && Counted(filter->transform())) meshes.insert(filter->sharedMesh().get());
        for (const MeshRenderer* renderer : scene.FindObjectsOfType<MeshRenderer>(true))
            if (Counted(renderer->transform()))
                for (const auto& material : renderer->sharedMaterials())
                    if (material && material->mainTexture()) textures.insert(material->mainTexture().get());
        c.meshes = meshes.size();
        c.textures = textures.size();
        return c;
    }
    static std::string Series(const std::vector<Census>& series) {
        std::string out = "level: objects weapons extra-bars tweens routines bodies meshes textures\n";
        for (size_t i = 0; i < series.size(); ++i) {
            const Census& c = series[i];
            char line[160];
            std::snprintf(line, sizeof line, "%4zu: %zu %zu %zu %zu %zu %zu %zu %zu\n", i + 1, c.objects, c.weapons,
                          c.extraBars, c.tweens, c.routines, c.bodies, c.meshes, c.textures);
            out += line;
        }
        return out;
    }
};

TEST_F(SoakTest, TwoHundredLevelsLeaveNothingBehindAndTheStoreHoldsWhatTheyEarned) {
    UseTestAds("fill=0.7,load=1.5,showFail=0.05,throw=0.05", 7);

    std::vector<LevelReport> reports;
    Start([&reports](Scene& built) {
        Autoplay& bot = built.CreateObject("Autoplay").AddComponent<Autoplay>();
        bot.levels = kLevels;
        bot.adEvery = 2;
        bot.itemsEvery = 3;
        bot.levelPlayed = [&reports](const LevelReport& report) { reports.push_back(report); };
    });

    // Each level is counted once its weapon has come and the grinding has opened: by then the
    // last shelf, its flights and the last item's pieces have gone.
    std::vector<Census> series;
    const Weapon* counted = nullptr;
    int partsOpened = 0;  // by every screen that opens a part, as their events say
    std::uint64_t seen = AnalyticsOutput::sentCount();
    const bool done = RunUntil([&] {
        const std::uint64_t sent = AnalyticsOutput::sentCount();
        const auto& recent = AnalyticsOutput::recent();
        for (std::uint64_t n = seen; n < sent; ++n) {
            const std::uint64_t back = sent - n;
            if (back > recent.size()) continue;  // more in a frame than are kept: cannot happen at this pace
            const std::string& name = recent[recent.size() - back].name;
            if (name.rfind("Item:", 0) == 0 && name.rfind("Item:Hit:", 0) != 0) ++partsOpened;
        }
        seen = sent;
        const Weapon* weapon = game().weapon.get();
        if (weapon && weapon != counted && player().enabled() && player().stage == PlayerStage::Grind) {
            counted = weapon;
            series.push_back(Count());
        }
        return static_cast<int>(reports.size()) == kLevels;
    }, kLevels * 60 * 60 * 3);
    ASSERT_TRUE(done) << "the bot played " << reports.size() << " levels";

    // Past the first few levels (templates built on first use, the first advert's art) the
    // scene starts every level with the same things in it.
    constexpr size_t kSettled = 3;
    ASSERT_GT(series.size(), kSettled + 1);
    const Census settled = series[kSettled];
    bool steady = true;
    std::size_t earlyTweens = 0, lateTweens = 0;
    for (size_t i = kSettled; i < series.size(); ++i) {
        Census without = series[i];
        // Tweens come and go with the moment of the count (a pulse, a flight); they must not pile up.
        (i < series.size() / 2 ? earlyTweens : lateTweens) = std::max(i < series.size() / 2 ? earlyTweens : lateTweens, without.tweens);
        without.tweens = settled.tweens;
        steady = steady && without == settled;
    }
    EXPECT_TRUE(steady) << Series(series);
    // A tween left running by every level would be 100 more by the end.
    EXPECT_LE(lateTweens, earlyTweens + 3) << Series(series);

    // The store against the report.
    int rewards = 0, won = 0;
    for (const LevelReport& r : reports) {
        rewards += r.reward + r.giftCoins + r.chestCoins;
        won += r.won;
    }
    const LevelReport& last = reports.back();
    EXPECT_EQ(Data::coins(), kStartCoins + rewards - last.runCoinsSpent);
    int collected = 0;
    for (const Set& set : game().sets)
        for (const Ref<Weapon>& w : set.weapons) collected += w && w->unlocked();
    EXPECT_EQ(collected, last.runUnlocked);
    int parts = 0;
    for (const Ref<Item>& item : game().items) parts += item ? item->unlocked() : 0;
    EXPECT_EQ(parts, 1 + partsOpened) << "the first item's part, and one more for every part an event said opened";
    std::printf("soak: %d levels, %d won, %d weapons collected, %d parts, %d coins spent\n%s", kLevels, won, collected,
                parts, last.runCoinsSpent, Series(series).c_str());
}

}  // namespace
}  // namespace ws

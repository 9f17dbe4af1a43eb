// The whole game drawn by the real renderer for eight levels from the second set on (two upgrade
// offers, a bonus chest, gifts, the items screen, adverts): at every level's start the GL names
// alive outside the renderer's mesh and texture caches are the same, and what the caches hold
// comes back down to where it was. A label, portrait or sliced piece that kept GPU memory for
// good would show here.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bot/Autoplay.h"
#include "core/Data.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/TestAdNetwork.h"
#include "platform/ads/TestAdSettings.h"
#include "platform/gpu/GlObject.h"
#include "platform/gpu/GpuRenderer.h"
#include "platform/render/Screen.h"
#include "support/GameFixture.h"
#include "support/SharedContext.h"
#include "weapons/Weapon.h"

namespace ws {
namespace {

// Levels 6 to 13.
constexpr int kFirstSet = 1;
constexpr int kLevels = 8;
// Small frames, and one drawn in three: what is held depends on neither, and the run stays short.
constexpr int kWidth = 180;
constexpr int kHeight = 320;
constexpr int kDrawEvery = 3;

// What the GPU holds when a level's grinding opens.
struct Held {
    std::size_t names = 0, meshes = 0, textures = 0;
    // Every cached mesh is a vertex array and two buffers, every cached texture one name.
    std::size_t outsideCaches() const { return names - 3 * meshes - textures; }
};

class GpuSoak : public test::GameFixture {};

TEST_F(GpuSoak, LevelsDrawnOneAfterAnotherLeaveTheGpuHoldingWhatTheFirstOnesDid) {
    if (!test::SharedContext().valid()) GTEST_SKIP() << "no offscreen GLES 3 context: " << test::SharedContext().error();
    UseTestAds("fill=0.8,load=1.5", 7);
    Screen::size(kWidth, kHeight);

    auto renderer = std::make_unique<GpuRenderer>();
    ASSERT_TRUE(renderer->Initialize());
    Data::set(kFirstSet);
    Data::weapon(0);
    int played = 0;
    Start([&played](Scene& built) {
        Autoplay& bot = built.CreateObject("Autoplay").AddComponent<Autoplay>();
        bot.levels = kLevels;
        bot.adEvery = 2;
        bot.itemsEvery = 3;
        bot.levelPlayed = [&played](const LevelReport&) { ++played; };
    });

    std::vector<Held> series;
    const Weapon* counted = nullptr;
    int frame = 0;
    const bool done = RunUntil([&] {
        if (frame++ % kDrawEvery == 0) renderer->Render(kWidth, kHeight);
        const Weapon* weapon = game().weapon.get();
        if (weapon && weapon != counted && player().enabled() && player().stage == PlayerStage::Grind) {
            counted = weapon;
            series.push_back({GlObject::live(), renderer->cachedMeshes(), renderer->cachedTextures()});
        }
        return played == kLevels;
    }, kLevels * 60 * 60 * 3);
    ASSERT_TRUE(done) << "the bot played " << played << " levels";

    std::string table = "level: GL names, cached meshes, cached textures, names outside the caches\n";
    for (size_t i = 0; i < series.size(); ++i) {
        char line[96];
        std::snprintf(line, sizeof line, "%4zu: %zu %zu %zu %zu\n", i + 1, series[i].names, series[i].meshes,
                      series[i].textures, series[i].outsideCaches());
        table += line;
    }
    ASSERT_GE(series.size(), static_cast<size_t>(kLevels));
    for (const Held& held : series) EXPECT_EQ(held.outsideCaches(), series.front().outsideCaches()) << table;
    // The caches hold what the last seconds drew, which changes with the screens before; a
    // level that left something behind for good would raise the floor they come back to.
    const auto floor = [&series](size_t from, size_t to, std::size_t Held::*field) {
        std::size_t least = series[from].*field;
        for (size_t i = from; i < to; ++i) least = std::min(least, series[i].*field);
        return least;
    };
    const size_t half = series.size() / 2;
    EXPECT_LE(floor(half, series.size(), &Held::meshes), floor(1, half, &Held::meshes)) << table;
    EXPECT_LE(floor(half, series.size(), &Held::textures), floor(1, half, &Held::textures)) << table;
    std::printf("%s", table.c_str());

    renderer.reset();
    EXPECT_EQ(GlObject::live(), 0u) << "the renderer gave back every name it made";
}

}  // namespace
}  // namespace ws

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Data.h"
#include "core/Game.h"
#include "geometry/Blade.h"
#include "platform/engine/FrameLoop.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Screen.h"
#include "platform/render/Camera.h"
#include "player/Player.h"
#include "screens/CutScreen.h"
#include "screens/Hud.h"
#include "bot/Autoplay.h"
#include "support/HeadlessGame.h"
#include "weapons/Cuttable.h"
#include "weapons/Item.h"
#include "weapons/Weapon.h"

namespace ws {
namespace {

// The game as the tests play it: every reset a fresh run has, the shipped content, the seeded sequence.
struct GameRun : test::HeadlessGame {
    GameRun() { Start(); }
};

// One headless frame of the grinding stage with the finger down and the blade on the wheel:
// input, the wheel's contact pass, the mesh update, the tweens and the rest of the frame.
void BM_Game_GrindingFrame(benchmark::State& state) {
    GameRun run;
    FrameLoop& loop = run.loop;
    ScriptedInput& pointer = *Input::scripted();
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());

    // A fresh brick, interactive, held just below the wheel.
    float y = 0;
    const auto begin = [&] {
        pointer.Release();
        Game::active()->hud->Retry();
        Player& player = *Game::active()->player;
        for (int i = 0; i < 600 && !player.enabled(); ++i) loop.RunHeadless(1);
        const Blade& blade = *Game::active()->weapon->blade;
        for (int i = 0; i < 600 && !blade.stageFace->gameObject().activeSelf(); ++i) loop.RunHeadless(1);
        y = h * 0.3f;
        pointer.Press(Vec2(w * 0.5f, y));
        loop.RunHeadless(2);
        // Up to the wheel's underside, where the timed frames begin to cut.
        const float untouched = blade.shape.stageDelta;
        for (int i = 0; i < 600 && blade.shape.stageDelta >= untouched; ++i) {
            y += 1.0f;
            pointer.MoveTo(Vec2(w * 0.5f, y));
            loop.RunHeadless(1);
        }
    };
    begin();
    int frame = 0;
    int contactFrames = 0;
    for (auto _ : state) {
        const Blade& blade = *Game::active()->weapon->blade;
        if (blade.stageProgress() > 0.9f || Game::active()->weapon->broken || !Game::active()->player->enabled()) {
            state.PauseTiming();
            begin();
            state.ResumeTiming();
        }
        // To and fro along the blade, creeping up into the wheel: every frame cuts a little.
        const float along = static_cast<float>(frame % 60) / 60.0f;
        y += 0.25f;
        pointer.MoveTo(Vec2(w * (0.3f + 0.4f * (frame % 120 < 60 ? along : 1 - along)), y));
        const float before = blade.shape.stageDelta;
        loop.RunHeadless(1);
        if (blade.shape.stageDelta < before) ++contactFrames;
        ++frame;
    }
    state.counters["contact"] = frame ? static_cast<double>(contactFrames) / frame : 0.0;
}
BENCHMARK(BM_Game_GrindingFrame)->Unit(benchmark::kMicrosecond);

// Level 1 with `shown` on show, every part of it open (0 is the first item as a new player has it).
void ShowItem(int shown) {
    if (shown <= 0) return;
    Data::item(shown);
    Item& item = *Game::active()->items.at(static_cast<size_t>(shown));
    item.unlocked(item.count());
}

// Retries level 1, skips to the cut with the C key and swipes diagonally across the item; the
// swing is under way when this returns.
void SwipeThroughItem(FrameLoop& loop) {
    ScriptedInput& pointer = *Input::scripted();
    const float h = static_cast<float>(Screen::height());
    Game::active()->hud->Retry();
    loop.RunHeadless(2);
    pointer.KeyDown(Key::C);
    loop.RunHeadless(1);
    pointer.KeyUp(Key::C);
    Player& player = *Game::active()->player;
    const auto* cut = Game::active()->hud->cutScreen.get();
    for (int i = 0; i < 900 && !(player.stage == PlayerStage::Cut && player.enabled() && cut->item()); ++i)
        loop.RunHeadless(1);
    const Vec3 middle = Camera::main()->WorldToScreenPoint(cut->item()->transform().position());
    pointer.Press(Vec2(middle.x + 0.18f * h, middle.y + 0.18f * h));
    loop.RunHeadless(1);
    pointer.MoveTo(Vec2(middle.x - 0.18f * h, middle.y - 0.18f * h));
    loop.RunHeadless(1);
    pointer.Release();
}

// The swing of level 1 headless, from the release of the swipe to the result: the leap, the
// slow-motion sweep through the item with its slices and physics, and the weapon's way back.
// Argument: the item on show.
void BM_Game_SwingToWin(benchmark::State& state) {
    GameRun run;
    FrameLoop& loop = run.loop;
    ShowItem(static_cast<int>(state.range(0)));
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        SwipeThroughItem(loop);
        state.ResumeTiming();
        const Player& player = *Game::active()->player;
        for (int i = 0; i < 1200 && player.stage == PlayerStage::Cut; ++i, ++frames) loop.RunHeadless(1);
    }
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Game_SwingToWin)->Arg(0)->Arg(14)->Arg(18)->Unit(benchmark::kMillisecond);

// The value below which `fraction` of the sorted `values` lie.
double Percentile(const std::vector<double>& sorted, double fraction) {
    if (sorted.empty()) return 0.0;
    const size_t at = static_cast<size_t>(fraction * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[std::min(at, sorted.size() - 1)];
}

// The frames of the swing through a full item, each timed on its own: the burst just after the
// blade passes is what stutters, so the counters are the median, 95th percentile and heaviest
// frame of game logic (ms), each the median over the swings run. Argument: the item on show.
void BM_Game_CutFrames(benchmark::State& state) {
    GameRun run;
    FrameLoop& loop = run.loop;
    ShowItem(static_cast<int>(state.range(0)));
    std::vector<double> medians, p95s, maxima;
    double pieces = 0.0, parts = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        SwipeThroughItem(loop);
        const Item& item = *Game::active()->hud->cutScreen->item();
        pieces = static_cast<double>(item.gameObject().GetComponentsInChildren<Cuttable>().size());
        state.ResumeTiming();
        const Player& player = *Game::active()->player;
        std::vector<double> frames;
        for (int i = 0; i < 1200 && player.stage == PlayerStage::Cut; ++i) {
            const auto start = std::chrono::steady_clock::now();
            loop.RunHeadless(1);
            frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        state.PauseTiming();
        if (const Item* left = Game::active()->hud->cutScreen->item())
            parts = static_cast<double>(left->gameObject().GetComponentsInChildren<Cuttable>().size());
        std::sort(frames.begin(), frames.end());
        medians.push_back(Percentile(frames, 0.5));
        p95s.push_back(Percentile(frames, 0.95));
        maxima.push_back(frames.empty() ? 0.0 : frames.back());
        state.ResumeTiming();
    }
    const auto median = [](std::vector<double> values) {
        std::sort(values.begin(), values.end());
        return Percentile(values, 0.5);
    };
    state.counters["median ms"] = median(medians);
    state.counters["p95 ms"] = median(p95s);
    state.counters["max ms"] = median(maxima);
    state.counters["pieces"] = pieces;
    state.counters["parts"] = parts;
}
// The three heaviest items by pieces: the Stone Tower, the Brick Stack and the Berry Bunch.
BENCHMARK(BM_Game_CutFrames)->Arg(18)->Arg(7)->Arg(13)->Unit(benchmark::kMillisecond)->Iterations(5);

// The bot grinding and sharpening level 1 headless, the whole process: start, content, scene,
// every frame to the cut pose, exit. WHETSTONE_EXECUTABLE names the binary.
void BM_Game_BotLevelOneProcess(benchmark::State& state) {
    const char* executable = std::getenv("WHETSTONE_EXECUTABLE");
    if (!executable) {
        state.SkipWithError("set WHETSTONE_EXECUTABLE to the game binary");
        return;
    }
    const std::string command = std::string("'") + executable +
                                "' --headless --autoplay --levels 1 --data-dir /tmp/whetstone-bench-bot >/dev/null 2>&1";
    for (auto _ : state) {
        std::system("rm -rf /tmp/whetstone-bench-bot");
        if (std::system(command.c_str()) != 0) state.SkipWithError("the game failed");
    }
}
BENCHMARK(BM_Game_BotLevelOneProcess)->Unit(benchmark::kMillisecond)->Iterations(1);

// The bot through 180 levels (the shipped game's length and more) in one headless process, the
// whole loop each time: result, shelf, items now and then. Counters: the run's wall seconds and
// the levels the report says were won.
void BM_Game_Bot180LevelsProcess(benchmark::State& state) {
    const char* executable = std::getenv("WHETSTONE_EXECUTABLE");
    if (!executable) {
        state.SkipWithError("set WHETSTONE_EXECUTABLE to the game binary");
        return;
    }
    const std::string folder = "/tmp/whetstone-bench-bot180";
    const std::string report = folder + "-report.json";
    const std::string command = std::string("'") + executable + "' --headless --autoplay --levels 180 --report '" +
                                report + "' --data-dir " + folder + " >/dev/null 2>&1";
    double seconds = 0.0, won = 0.0, levels = 0.0;
    for (auto _ : state) {
        std::system(("rm -rf " + folder + " " + report).c_str());
        const auto start = std::chrono::steady_clock::now();
        if (std::system(command.c_str()) != 0) state.SkipWithError("the game failed");
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::ifstream in(report);
        const nlohmann::json read = nlohmann::json::parse(in, nullptr, false);
        if (read.is_discarded() || !read.contains("levels")) {
            state.SkipWithError("the report could not be read");
            break;
        }
        won = levels = 0.0;
        for (const auto& level : read["levels"]) {
            levels += 1.0;
            if (level.value("won", false)) won += 1.0;
        }
    }
    state.counters["wall s"] = seconds;
    state.counters["won"] = won;
    state.counters["levels"] = levels;
}
BENCHMARK(BM_Game_Bot180LevelsProcess)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace ws

namespace ws {
namespace {

// The process's resident memory in MiB, as the kernel counts it.
double ResidentMiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
    return 0.0;
}

// The bot playing 200 levels in one headless game: resident memory after the first level, the
// 50th, the 180th and the 200th. Weapon templates are built on first use, one per weapon, until
// the 180th level; a level that kept anything would show as a climb from 180 to 200 as well.
void BM_Game_ResidentMemoryOver200Levels(benchmark::State& state) {
    for (auto _ : state) {
        test::HeadlessGame run;
        int played = 0;
        double after1 = 0, after50 = 0, after180 = 0, after200 = 0;
        run.Start([&](Scene& scene) {
            Autoplay& bot = scene.CreateObject("Autoplay").AddComponent<Autoplay>();
            bot.levels = 200;
            bot.levelPlayed = [&](const LevelReport&) {
                ++played;
                if (played == 1) after1 = ResidentMiB();
                if (played == 50) after50 = ResidentMiB();
                if (played == 180) after180 = ResidentMiB();
                if (played == 200) after200 = ResidentMiB();
            };
        });
        run.RunUntil([&] { return played == 200; }, 200 * 60 * 60 * 3);
        state.counters["MiB after 1"] = after1;
        state.counters["MiB after 50"] = after50;
        state.counters["MiB after 180"] = after180;
        state.counters["MiB after 200"] = after200;
    }
}
BENCHMARK(BM_Game_ResidentMemoryOver200Levels)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace ws

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "content/ContentLoader.h"
#include "content/GameScene.h"
#include "core/Data.h"
#include "core/Game.h"
#include "geometry/Blade.h"
#include "platform/engine/FrameLoop.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Screen.h"
#include "platform/scene/Scene.h"
#include "platform/storage/MemoryStore.h"
#include "platform/storage/Storage.h"
#include "platform/system/Application.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "platform/render/Camera.h"
#include "player/Player.h"
#include "screens/CutScreen.h"
#include "screens/Hud.h"
#include "weapons/Item.h"
#include "weapons/Weapon.h"

namespace ws {
namespace {

// The real game headless on a fresh in-memory store, from the shipped content.
struct GameRun {
    GameRun() {
        Time::Reset();
        Input::Reset();
        Input::use(nullptr);
        Storage::use(std::make_unique<MemoryStore>());
        Screen::size(540, 960);
        scene.builder([this](Scene& built) { GameScene::Build(built, content); });
        scene.Build();
    }
    ~GameRun() {
        Tween::KillAll();
        scene.builder({});
        Storage::Reset();
        Input::Reset();
        Time::Reset();
    }
    GameContent content = ContentLoader::Load(ContentLoader::DefaultFolder());
    Scene scene;
    FrameLoop loop{scene};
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
        const float untouched = blade.stageDelta;
        for (int i = 0; i < 600 && blade.stageDelta >= untouched; ++i) {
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
        const float before = blade.stageDelta;
        loop.RunHeadless(1);
        if (blade.stageDelta < before) ++contactFrames;
        ++frame;
    }
    state.counters["contact"] = frame ? static_cast<double>(contactFrames) / frame : 0.0;
}
BENCHMARK(BM_Game_GrindingFrame)->Unit(benchmark::kMicrosecond);

// The swing of level 1 headless, from the release of the swipe to the result: the leap, the
// slow-motion sweep through the item with its slices and physics, and the weapon's way back.
// Argument: the item on show, every part of it open (0 is the first item as a new player has it).
void BM_Game_SwingToWin(benchmark::State& state) {
    GameRun run;
    FrameLoop& loop = run.loop;
    ScriptedInput& pointer = *Input::scripted();
    const float h = static_cast<float>(Screen::height());
    const int shown = static_cast<int>(state.range(0));
    if (shown > 0) {
        Data::item(shown);
        Item& item = *Game::active()->items.at(static_cast<size_t>(shown));
        item.unlocked(item.count());
    }
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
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
        state.ResumeTiming();
        for (int i = 0; i < 1200 && player.stage == PlayerStage::Cut; ++i, ++frames) loop.RunHeadless(1);
    }
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Game_SwingToWin)->Arg(0)->Arg(14)->Arg(18)->Unit(benchmark::kMillisecond);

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

}  // namespace
}  // namespace ws

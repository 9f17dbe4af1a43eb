#include <benchmark/benchmark.h>

#include <vector>

#include "core/Game.h"
#include "platform/engine/FrameLoop.h"
#include "platform/render/Geometry.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "screens/Hud.h"
#include "screens/MainScreen.h"
#include "screens/OverlayScreen.h"
#include "support/HeadlessGame.h"

namespace ws {
namespace {

// The interface's share of a frame of the real game with the coin overlay and the main screen
// up: the tweens and the canvas's layout and geometry, as a drawn frame builds them. With
// flights, an award, a price and a gift percentage are always in the air, each started again
// as it lands, with the bars filling and the counter punching.
void BM_OverlayFrame(benchmark::State& state) {
    const bool flights = state.range(0) != 0;
    test::HeadlessGame run;
    run.Start();
    run.Run(2);
    Hud& hud = *Game::active()->hud;
    OverlayScreen& overlay = *hud.overlayScreen;
    MainScreen& main = *hud.mainScreen;
    int inAir = 0;
    const auto launch = [&] {
        const auto landed = [&inAir] { --inAir; };
        overlay.AddCoins(Vec3(270, 480, 0), 25, false, 1.0f).AppendCallback(landed);
        overlay.AddCoins(Vec3(200, 300, 0), -5, false, 1.0f).AppendCallback(landed);
        main.AddAccuracy(Vec3(300, 600, 0), 0.01f).AppendCallback(landed);
        inAir += 3;
    };
    std::vector<Geometry> out;
    for (auto _ : state) {
        if (flights && inAir == 0) launch();
        Tween::Update(FrameLoop::kHeadlessFrameTime, FrameLoop::kHeadlessFrameTime);
        out.clear();
        for (Canvas* canvas : Canvas::all()) canvas->BuildGeometry(out);
        run.scene.FlushDestroyed(Time::time());
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["batches"] = static_cast<double>(out.size());
}
BENCHMARK(BM_OverlayFrame)->ArgName("flights")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ws

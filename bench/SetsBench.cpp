#include <benchmark/benchmark.h>

#include "core/Data.h"
#include "core/Game.h"
#include "platform/engine/FrameLoop.h"
#include "platform/gpu/DrawList.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "screens/Hud.h"
#include "screens/PlayScreen.h"
#include "screens/SetHolder.h"
#include "screens/SetsScreen.h"
#include "support/HeadlessGame.h"

namespace ws {
namespace {

// A frame of the sets screen once its intro has run: the shelf of a full set of five collected
// weapons, all turning, under the title, bars, tabs and play button. Each iteration advances the
// tweens one frame and gathers what the GPU would draw.
void BM_SetsShelfFrame(benchmark::State& state) {
    test::HeadlessGame run;
    run.Start();
    run.Run(2);
    Hud& hud = *Game::active()->hud;
    hud.UnlockSets();
    Data::weapon(4);
    // Straight to the shelf, the way a won result goes on.
    hud.player->MoveGrinders();
    hud.playScreen->Outro();
    hud.player->SetStage();
    run.Run(180);
    const Camera& camera = *Camera::main();
    DrawList list;
    for (auto _ : state) {
        Tween::Update(FrameLoop::kHeadlessFrameTime, FrameLoop::kHeadlessFrameTime);
        list.Gather(&camera, camera);
        benchmark::DoNotOptimize(list.opaque().data());
    }
    state.counters["opaque"] = static_cast<double>(list.opaque().size());
    state.counters["overlay"] = static_cast<double>(list.overlay().size());
    state.counters["weapons"] = static_cast<double>(hud.setsScreen->holder->weapons.size());
}
BENCHMARK(BM_SetsShelfFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ws

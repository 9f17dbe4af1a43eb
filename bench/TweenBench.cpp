#include <benchmark/benchmark.h>

#include <vector>

#include "platform/scene/Scene.h"
#include "platform/tween/Tween.h"

namespace ws {
namespace {

// 10 000 position tweens on 10 000 transforms, advanced one 60 Hz frame per iteration.
void BM_TweenUpdate10kMoves(benchmark::State& state) {
    Tween::KillAll();
    Scene scene;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        Transform& t = scene.CreateObject("mover").transform();
        Tween::Move(t, Vec3{static_cast<float>(i), 1, 2}, 1e6f).loops(-1, LoopType::Yoyo);
    }
    Tween::Update(1.0f / 60.0f, 1.0f / 60.0f);  // starts them all: captures their start values
    for (auto _ : state) Tween::Update(1.0f / 60.0f, 1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * count);
    Tween::KillAll();
    Tween::Update(0.0f, 0.0f);
}
BENCHMARK(BM_TweenUpdate10kMoves)->Arg(10000)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace ws

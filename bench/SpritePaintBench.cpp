#include <benchmark/benchmark.h>

#include <string>

#include "content/looks/GameSprites.h"

namespace ws {
namespace {

// Every game sprite painted from scratch, as on the first frame of a run.
void BM_PaintAllGameSprites(benchmark::State& state) {
    const auto names = GameSprites::names();
    for (auto _ : state)
        for (const std::string& name : names) benchmark::DoNotOptimize(GameSprites::Paint(name));
}
BENCHMARK(BM_PaintAllGameSprites)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// One sprite at a time, to see which of them the painting time goes to.
void BM_PaintGameSprite(benchmark::State& state) {
    const std::string name = GameSprites::names()[static_cast<size_t>(state.range(0))];
    state.SetLabel(name);
    for (auto _ : state) benchmark::DoNotOptimize(GameSprites::Paint(name));
}
BENCHMARK(BM_PaintGameSprite)->DenseRange(0, 17)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ws

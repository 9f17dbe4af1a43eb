#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/ads/AdNetwork.h"
#include "platform/ads/TestAdNetwork.h"
#include "platform/engine/FrameLoop.h"
#include "platform/render/Geometry.h"
#include "platform/render/Screen.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"

namespace ws {
namespace {

// A frame with the test network's advert up: the network's pump, the countdown and the
// canvas's geometry, as a frame drawn by the renderer builds it.
void BM_AdvertFrame(benchmark::State& state) {
    Screen::size(1080, 1920);
    Time::Reset();
    TestAdSettings settings;
    settings.load = 0;
    settings.fill = 1;
    settings.length = 120;  // the advert stays up for the whole run
    auto made = std::make_unique<TestAdNetwork>(settings, 1, true);
    TestAdNetwork& network = *made;
    AdNetwork::use(std::move(made));
    Scene scene;
    FrameLoop loop(scene);
    std::unique_ptr<RewardedAd> ad = network.CreateRewardedAd("unit");
    ad->Load(AdRequest::Default());
    loop.Step(FrameLoop::kHeadlessFrameTime);
    ad->Show();
    loop.Step(FrameLoop::kHeadlessFrameTime);
    std::vector<Geometry> out;
    for (auto _ : state) {
        loop.Step(FrameLoop::kHeadlessFrameTime);
        out.clear();
        for (Canvas* canvas : Canvas::all()) canvas->BuildGeometry(out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["batches"] = static_cast<double>(out.size());
    ad.reset();
    AdNetwork::Reset();
    Time::Reset();
}
BENCHMARK(BM_AdvertFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ws

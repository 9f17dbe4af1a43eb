#include <benchmark/benchmark.h>

#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/Geometry.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Scene.h"
#include "platform/system/Random.h"

namespace ws {
namespace {

// A steady fountain of about 1000 live particles (born and dying every frame), simulated one
// 60 Hz frame and built for the camera per iteration. Arg 1 draws them stretched with trails,
// arg 2 as tumbling tiles of a sheet (the cut debris).
void BM_Particles1000SimulateAndBuild(benchmark::State& state) {
    const bool sparks = state.range(0) == 1;
    const bool chips = state.range(0) == 2;
    Random::seed(3);
    Scene scene;
    Camera& camera = scene.CreateObject("camera").AddComponent<Camera>();
    camera.transform().position({0, 2, -10});
    auto& system = scene.CreateObject("fountain").AddComponent<ParticleSystem>();
    system.maxParticles(1000);
    system.looping(true);
    system.emissionRate(1200.0f);
    system.startLifetime({0.8f, 1.2f});
    system.startSpeed({3.0f, 6.0f});
    system.startSize({0.05f, 0.15f});
    system.gravityModifier(0.5f);
    system.shape(ParticleSystem::Shape::Cone(30.0f, 0.2f));
    if (sparks) {
        system.renderMode(ParticleSystem::RenderMode::Stretched);
        system.velocityScale(0.05f);
        system.trails(true);
    }
    if (chips) {
        system.startRotation({0.0f, 360.0f});
        system.rotationSpeed({-540.0f, 540.0f});
        system.textureSheet(2, 2);
    }
    system.Play();
    system.Simulate(1.5f);

    std::vector<Geometry> out;
    size_t vertices = 0;
    for (auto _ : state) {
        out.clear();
        system.Simulate(1.0f / 60.0f);
        system.BuildGeometry(camera, out);
        vertices = 0;
        for (const auto& geometry : out) vertices += geometry.vertices.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["particles"] = static_cast<double>(system.particleCount());
    state.counters["vertices"] = static_cast<double>(vertices);
    state.SetItemsProcessed(state.iterations() * system.particleCount());
}
BENCHMARK(BM_Particles1000SimulateAndBuild)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace ws

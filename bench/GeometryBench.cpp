#include <benchmark/benchmark.h>

#include "../tests/geometry/BladeRig.h"  // the blade the geometry tests check

namespace ws {
namespace {

constexpr int kBladePoints = 25;  // a blade 1.0 long at step 0.05

// A 1.0 long wheel at step 0.05: 23 line points, 21 of them over the blade's grindable points.
// The weapon lies in the grinding pose and rises by a hair each pass, as a finger pushing it up
// into the wheel would, so every pass cuts at every sample and uploads the mesh once.
void BM_GrinderGrindPass(benchmark::State& state) {
    test::BladeRig rig(test::BladeSetup{.points = kBladePoints, .effects = false});
    Blade& blade = *rig.blade;
    Transform& weapon = rig.weapon->transform();
    weapon.localEulerAngles(Vec3{0, 0, 90});
    Grinder& wheel = *blade.grinder();
    wheel.size = Vec3{1.0f, 0.6f, 1.0f};
    wheel.step = 0.05f;
    wheel.Generate();
    wheel.transform().position(Vec3{-0.5f, 0.6f, 0.0f});  // samples at world y = 0, along blade y 0 … 1

    // The right edge goes from 0.19 down to −0.15, short of the left edge: no pass breaks the blade.
    constexpr float kFirstReach = 0.19f, kLastReach = -0.15f, kBite = 1e-6f;
    float reach = kFirstReach;
    for (auto _ : state) {
        weapon.position(Vec3{0.0f, -reach, 0.0f});
        benchmark::DoNotOptimize(wheel.Grind(blade));
        reach -= kBite;
        if (reach < kLastReach) {
            state.PauseTiming();
            blade.MakeBrick();
            blade.GrindStage(0);
            reach = kFirstReach;
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(wheel.line.size()));
}
BENCHMARK(BM_GrinderGrindPass)->Unit(benchmark::kNanosecond);

// Grinds both edges of the brick to the target and lays the bevel strips.
void GroundAndReadyToSharpen(test::BladeRig& rig) {
    Blade& blade = *rig.blade;
    blade.MakeBrick();
    blade.GrindStage(0);
    for (int i = 2; i <= rig.P - 3; ++i) blade.Grind(rig.At(i, 0.12f), true);
    blade.GrindStage(1);
    for (int i = 2; i <= rig.P - 3; ++i) blade.Grind(rig.At(i, -0.1f), false);
    blade.UpdateMesh(false);
    blade.SharpenStage(false);
}

// The sharpener of the game (size (0.3, 0.25), step 0.02: 26 samples a pass) dragged along the
// upright blade's right bevel by one point a pass, so each pass cuts one fresh point and
// uploads the mesh with its normals.
void BM_GrinderSharpenPass(benchmark::State& state) {
    test::BladeRig rig(test::BladeSetup{.points = kBladePoints, .effects = false});
    Blade& blade = *rig.blade;
    GroundAndReadyToSharpen(rig);
    Grinder& sharpener = rig.scene.CreateObject("sharpener").AddComponent<Grinder>();
    sharpener.enabled(false);
    sharpener.size = Vec3{0.3f, 0.25f, 1.0f};
    sharpener.step = 0.02f;
    sharpener.Generate();

    constexpr float kFirst = -0.25f, kLast = 1.25f, kStride = test::BladeRig::kStep;
    float y = kFirst;
    for (auto _ : state) {
        sharpener.transform().position(Vec3{0.12f, y, 0.0f});
        benchmark::DoNotOptimize(sharpener.Sharpen(blade, Vec3{0.0f, 1.0f, 0.0f}));
        y += kStride;
        if (y > kLast) {
            state.PauseTiming();
            GroundAndReadyToSharpen(rig);
            y = kFirst;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_GrinderSharpenPass)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace ws

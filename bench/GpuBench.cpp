/*
 * Measures how long the GPU takes to draw a fixed wall of lit spheres at two screen sizes. The
 * benchmark first makes sure the shared offscreen context is valid, then builds the scene and the
 * renderer, draws one untimed frame and times the rest, waiting for the GPU after each.
 */
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>  // glFinish: a frame counts once the GPU has drawn it

#include <memory>

#include "platform/gpu/GpuRenderer.h"
#include "platform/gpu/OffscreenContext.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/Screen.h"
#include "platform/scene/Scene.h"

namespace ws {
namespace {

// Created on the first call and kept until the process exits, so both sizes run in the same
// context and it outlives each run's local renderer.
OffscreenContext& Context() {
    static OffscreenContext context;
    return context;
}

// 200 lit spheres in a 10 x 20 wall before the camera, in four materials from steel to wood.
struct LitWall {
    Scene scene;

    LitWall() {
        GameObject& eye = scene.CreateObject("camera");
        eye.transform().position({0, 0, -30});
        eye.AddComponent<Camera>();
        auto sphere = Primitives::Sphere(0.5f, 32, 20);
        const struct {
            Color color;
            float metallic, smoothness;
        } looks[] = {{{0.78f, 0.78f, 0.8f, 1}, 1, 0.85f}, {{0.45f, 0.28f, 0.15f, 1}, 0, 0.3f},
                     {{1, 0.76f, 0.33f, 1}, 1, 0.6f}, {{0.8f, 0.1f, 0.1f, 1}, 0, 0.7f}};
        for (int i = 0; i < 200; ++i) {
            GameObject& ball = scene.CreateObject("ball");
            // Centres the grid on the camera's axis: columns 0 to 9 give x from -7.2 to 7.2, rows
            // 0 to 19 give y from -15.2 to 15.2.
            ball.transform().position({static_cast<float>(i % 10) * 1.6f - 7.2f, static_cast<float>(i / 10) * 1.6f - 15.2f, 0});
            ball.AddComponent<MeshFilter>(sphere);
            // Each ball gets a Material object of its own, though only four sets of values occur;
            // the mesh is the one shared by all.
            auto material = Material::Create("Lit");
            const auto& look = looks[i % 4];
            material->color(look.color);
            material->SetFloat("_Metallic", look.metallic);
            material->SetFloat("_Smoothness", look.smoothness);
            ball.AddComponent<MeshRenderer>(material);
        }
    }
};

void BM_Gpu_FrameOf200LitMeshes(benchmark::State& state) {
    if (!Context().valid()) {
        state.SkipWithError(("no offscreen GLES 3 context: " + Context().error()).c_str());
        return;
    }
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    Screen::size(width, height);
    LitWall wall;
    GpuRenderer renderer;
    if (!renderer.Initialize()) {
        state.SkipWithError("the shaders did not build");
        return;
    }
    renderer.Render(width, height);  // uploads out of the way
    for (auto _ : state) {
        renderer.Render(width, height);
        glFinish();
    }
    state.counters["drawCalls"] = renderer.stats().drawCalls;
    state.counters["triangles"] = static_cast<double>(renderer.stats().triangles);
    state.SetLabel(Context().renderer());
    Screen::size(540, 960);
}
// Wall time is what counts here, since CPU time can miss the wait in glFinish.
BENCHMARK(BM_Gpu_FrameOf200LitMeshes)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace ws

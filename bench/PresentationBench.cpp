// The demo scene drawn by the GPU backend (Mesa's software renderer on CI machines), and the
// time from nothing to the first frame on screen, for the demo and for the game.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>  // glFinish: a frame counts once the GPU has drawn it

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "content/ContentLoader.h"
#include "content/scene/DemoScene.h"
#include "content/scene/GameScene.h"
#include "platform/engine/FrameLoop.h"
#include "platform/gpu/GpuRenderer.h"
#include "platform/gpu/OffscreenContext.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/scene/Scene.h"
#include "platform/storage/MemoryStore.h"
#include "platform/storage/Storage.h"
#include "platform/system/Log.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "platform/ui/EventSystem.h"
#include "platform/window/Window.h"

namespace ws {
namespace {

bool HaveDisplay() {
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}

// A hidden window where there is a display (as under xvfb-run), else a context without one.
struct Context {
    std::unique_ptr<Window> window;
    std::optional<OffscreenContext> offscreen;
    std::string error;

    explicit Context(int width, int height) {
        if (HaveDisplay()) {
            Window::Settings settings;
            settings.width = width;
            settings.height = height;
            settings.visible = false;
            settings.vsync = false;
            window = Window::Open(settings, error);
        }
        if (!window) {
            offscreen.emplace();
            if (!offscreen->valid()) error += offscreen->error();
        }
    }
    bool valid() const { return window || (offscreen && offscreen->valid()); }
};

void ResetEngine() {
    Tween::KillAll();
    Input::Reset();
    EventSystem::Reset();
    Time::Reset();
}

void BM_DemoFrame(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    Log::stderrLevel(Log::Level::Error);
    Context context(width, height);
    if (!context.valid()) {
        state.SkipWithError(("no GPU context: " + context.error).c_str());
        return;
    }
    Screen::size(width, height);
    {
        Scene scene;
        scene.builder(DemoScene::Build);
        scene.Build();
        GpuRenderer renderer;
        if (!renderer.Initialize()) {
            state.SkipWithError("the renderer did not start");
            return;
        }
        FrameLoop loop(scene);
        loop.render([&] { renderer.Render(width, height); });
        loop.RunHeadless(30);  // every cache warm, particles and trails in full flow
        glFinish();
        for (auto _ : state) {
            loop.Step(FrameLoop::kHeadlessFrameTime);
            glFinish();
        }
        state.counters["draw calls"] = renderer.stats().drawCalls;
    }
    ResetEngine();
}
BENCHMARK(BM_DemoFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond)->UseRealTime();

// Window, context, shaders, the scene and one frame drawn and swapped: what a player waits for.
// Argument: 0 the demo scene, 1 the game (its content read and checked, its scene built).
void BM_StartupToFirstFrame(benchmark::State& state) {
    const bool game = state.range(0) == 1;
    Log::stderrLevel(Log::Level::Error);
    if (!HaveDisplay()) {
        state.SkipWithError("needs a display (run under xvfb-run)");
        return;
    }
    for (auto _ : state) {
        std::string error;
        Window::Settings settings;
        settings.visible = false;
        settings.vsync = false;
        std::unique_ptr<Window> window = Window::Open(settings, error);
        if (!window) {
            state.SkipWithError(error.c_str());
            return;
        }
        {
            Storage::use(std::make_unique<MemoryStore>());
            GameContent content;
            Scene scene;
            if (game) {
                content = ContentLoader::Load(ContentLoader::DefaultFolder());
                scene.builder([&content](Scene& built) { GameScene::Build(built, content); });
            } else {
                scene.builder(DemoScene::Build);
            }
            scene.Build();
            GpuRenderer renderer;
            renderer.Initialize();
            FrameLoop loop(scene);
            loop.render([&] { renderer.Render(Screen::width(), Screen::height()); });
            loop.Step(FrameLoop::kHeadlessFrameTime);
            renderer.Present(0);
            window->SwapBuffers();
            glFinish();
            scene.builder({});
        }
        Storage::Reset();
        ResetEngine();
    }
}
BENCHMARK(BM_StartupToFirstFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
}  // namespace ws

/*
 * Opens the page's canvas, starts the renderer, input and sound on it, then hands the scene to the
 * browser's frame loop. The frame callback, the visibility handler and the exported state query
 * share one heap object through a global pointer. That pointer is set before the callbacks are
 * registered, and the query checks it for null.
 */
#include "app/WebRun.h"

#include <emscripten/emscripten.h>

#include <memory>
#include <string>

#include "app/WebState.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/OpenAlOutput.h"
#include "platform/engine/FrameLoop.h"
#include "platform/gpu/GpuRenderer.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/scene/Scene.h"
#include "platform/system/Application.h"
#include "platform/system/Log.h"
#include "platform/web/WebCanvas.h"
#include "platform/web/WebPage.h"

namespace ws {
namespace {

// The scene is only referenced, so it must outlive the loop; the options are copied.
struct Running {
    Scene& scene;
    LaunchOptions options;
    std::unique_ptr<WebCanvas> canvas;
    GpuRenderer renderer;
    std::unique_ptr<FrameLoop> loop;
    double last = 0.0;  // ms, the previous frame's start
    int frames = 0;
    bool visible = true;
};

Running* running = nullptr;  // lives as long as the page: the loop never hands back

void Frame() {
    Running& run = *running;
    if (!run.visible) return;
    const double now = emscripten_get_now();
    run.canvas->RefreshSize();
    // The clock counts milliseconds and the step takes seconds: a gap of 16 ms becomes 0.016.
    run.loop->Step(static_cast<float>((now - run.last) / 1000.0));
    run.last = now;
    run.renderer.Present(0);
    if (++run.frames == 1) WebPage::FirstFrame();
    // The count already includes the frame just presented, so a limit of 1 ends after one picture.
    // The Running object is not deleted here, so the state query can still read it afterwards.
    if (Application::quitRequested() || (run.options.frames && run.frames >= *run.options.frames)) {
        emscripten_cancel_main_loop();
        Input::use(nullptr);
        AudioOutput::Reset();
        WebPage::Ended(0);
    }
}

}  // namespace

int WebRun::Play(Scene& scene, const LaunchOptions& options) {
    std::string error;
    std::unique_ptr<WebCanvas> canvas = WebCanvas::Open(error);
    if (!canvas) {
        Log::Error(error);
        WebPage::Failed(error);
        return 1;
    }
    running = new Running{scene, options, std::move(canvas), {}, nullptr};
    if (!running->renderer.Initialize()) {
        const std::string message = "the renderer cannot start on " + running->canvas->rendererName();
        Log::Error(message);
        WebPage::Failed(message);
        return 1;
    }
    Log::Info("canvas " + std::to_string(Screen::windowWidth()) + " x " + std::to_string(Screen::windowHeight()) +
              " pixels (play area " + std::to_string(Screen::width()) + " x " + std::to_string(Screen::height()) +
              ") on " + running->canvas->rendererName());
    if (!options.autoplay) Input::use(running->canvas->CreateInput());
    AudioOutput::use(OpenAlOutput::Open());
    running->canvas->visibility([](bool visible) {
        running->visible = visible;
        // The time away is not played: the next frame follows the last one shown.
        if (visible) running->last = emscripten_get_now();
    });
    running->loop = std::make_unique<FrameLoop>(scene);
    running->loop->render([] { running->renderer.Render(Screen::windowWidth(), Screen::windowHeight()); });
    running->last = emscripten_get_now();
    // A rate of 0 follows the browser's animation frames. The final 1 makes the call leave by a
    // JavaScript exception instead of returning, so everything Frame uses has to be set up above
    // it.
    emscripten_set_main_loop(Frame, 0, 1);
    return 0;
}

}  // namespace ws

// The browser tests' view of the game, as JSON: read each time, never cached.
extern "C" EMSCRIPTEN_KEEPALIVE const char* whetstone_state() {
    // Static so that the pointer stays valid after the return; the next call overwrites the text,
    // so the caller must copy it before then.
    static std::string text;
    using namespace ws;
    text = running ? WebState::Json(running->scene, *running->canvas, running->frames) : "{\"frames\":0}";
    return text.c_str();
}

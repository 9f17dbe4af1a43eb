#include "app/WindowedRun.h"

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "platform/audio/AudioOutput.h"
#include "platform/audio/OpenAlOutput.h"
#include "platform/engine/FrameLoop.h"
#include "platform/gpu/GpuRenderer.h"
#include "platform/gpu/OffscreenContext.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/render/Screen.h"
#include "platform/scene/Scene.h"
#include "platform/system/Application.h"
#include "platform/system/Log.h"
#include "platform/time/Time.h"
#include "platform/window/PngWriter.h"
#include "platform/window/Window.h"

namespace ws {
namespace {

using Clock = std::chrono::steady_clock;

Window::Settings SettingsFor(const LaunchOptions& options, bool visible) {
    Window::Settings settings;
    settings.width = options.size ? options.size->width : WindowedRun::kDefaultWidth;
    settings.height = options.size ? options.size->height : WindowedRun::kDefaultHeight;
    settings.visible = visible;
    return settings;
}

// Waits out the rest of the frame when the driver does not hold the swap to the display's rate.
void PaceFrame(Clock::time_point frameStart) {
    const int rate = Application::targetFrameRate();
    if (rate <= 0) return;
    const auto frame = std::chrono::duration<double>(1.0 / rate);
    const auto due = frameStart + std::chrono::duration_cast<Clock::duration>(frame);
    if (Clock::now() < due) std::this_thread::sleep_until(due);
}

}  // namespace

int WindowedRun::Play(Scene& scene, const LaunchOptions& options) {
    std::string error;
    std::unique_ptr<Window> window = Window::Open(SettingsFor(options, true), error);
    if (!window) {
        Log::Error("cannot open the game window: " + error + "; run with --headless to play without one");
        return 1;
    }
    GpuRenderer renderer;
    if (!renderer.Initialize()) {
        Log::Error("the renderer cannot start on " + window->rendererName() + " (see the lines above)");
        return 1;
    }
    Log::Info("window " + std::to_string(Screen::windowWidth()) + " x " + std::to_string(Screen::windowHeight()) +
              " pixels (play area " + std::to_string(Screen::width()) + " x " + std::to_string(Screen::height()) +
              ") on " + window->rendererName());
    // The bot plays through the scripted pointer; everyone else through the window's.
    if (!options.autoplay) Input::use(window->CreateInput());
    // Sound only where someone listens; a machine without a device plays silently.
    AudioOutput::use(OpenAlOutput::Open());

    FrameLoop loop(scene);
    loop.render([&] { renderer.Render(Screen::windowWidth(), Screen::windowHeight()); });
    Clock::time_point last = Clock::now();
    int frames = 0;
    while (!window->closeRequested() && !Application::quitRequested() && (!options.frames || frames < *options.frames)) {
        const Clock::time_point frameStart = Clock::now();
        window->PollEvents();
        loop.Step(std::chrono::duration<float>(frameStart - last).count());
        last = frameStart;
        renderer.Present(0);
        window->SwapBuffers();
        if (++frames == 1)
            Log::Info("first frame presented " + std::to_string(Mathf::RoundToInt(Time::realtimeSinceStartup() * 1000)) +
                      " ms after start");
        PaceFrame(frameStart);
    }
    Input::use(nullptr);  // the source must not outlive the window it reads
    return 0;
}

int WindowedRun::Screenshot(Scene& scene, const LaunchOptions& options) {
    // A hidden window where there is a display (as players' machines have), else a context with no window.
    std::string error;
    std::unique_ptr<Window> window;
    std::optional<OffscreenContext> offscreen;
    if (!options.headless) window = Window::Open(SettingsFor(options, false), error);
    if (!window) {
        offscreen.emplace();
        if (!offscreen->valid()) {
            Log::Error("cannot take a screenshot: no GPU context (" +
                       (error.empty() ? offscreen->error() : error + "; " + offscreen->error()) + ")");
            return 1;
        }
    }
    // The picture is the whole window at the asked size, whatever the window got (a window
    // manager may shrink it), the play area inside it as a window of that size shows it.
    const LaunchOptions::Size size = options.size.value_or(LaunchOptions::Size{kDefaultWidth, kDefaultHeight});
    Screen::size(size.width, size.height);

    GpuRenderer renderer;
    if (!renderer.Initialize()) {
        Log::Error("the renderer cannot start (see the lines above)");
        return 1;
    }
    FrameLoop loop(scene);
    loop.render([&] { renderer.Render(size.width, size.height); });
    const int frames = options.frames.value_or(kDefaultScreenshotFrame);
    const int ran = loop.RunHeadless(frames);

    if (!PngWriter::Write(*options.screenshot, size.width, size.height, renderer.ReadPixels(), error)) {
        Log::Error("cannot write the screenshot: " + error);
        return 1;
    }
    Log::Info("wrote " + options.screenshot->string() + " (" + std::to_string(size.width) + " x " +
              std::to_string(size.height) + ", frame " + std::to_string(ran) + ")");
    return 0;
}

}  // namespace ws

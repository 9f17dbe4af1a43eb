#pragma once

#include "app/CommandLine.h"

namespace ws {

class Scene;

/// Runs a built scene with the GPU: in the game window until it is closed, or for a screenshot.
class WindowedRun {
public:
    /// The window's size when --size is not given: a phone's portrait shape.
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;
    /// A screenshot without --frames shows this frame (one second in).
    static constexpr int kDefaultScreenshotFrame = 60;

    /// Opens the window and plays until it closes or the game quits (or --frames ran out).
    /// Returns the exit code: 1 when no window can be opened, with one line saying why.
    static int Play(Scene& scene, const LaunchOptions& options);
    /// Renders frames 1..N at the fixed headless frame time and writes frame N to
    /// `options.screenshot`. Draws in a hidden window when there is a display, else offscreen.
    static int Screenshot(Scene& scene, const LaunchOptions& options);
};

}  // namespace ws

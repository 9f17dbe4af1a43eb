#pragma once

#include "app/CommandLine.h"

namespace ws {

class Scene;

/// Runs a built scene in the browser's page, one frame per animation frame, until the game quits
/// (or --frames ran out). Time and input stop while the page is hidden. It keeps the calling
/// stack alive and never returns into it when the loop starts; `Play` returns only on failure.
class WebRun {
public:
    /// Returns 1 (with the page told why) when there is no WebGL 2 or the renderer cannot start.
    static int Play(Scene& scene, const LaunchOptions& options);
};

}  // namespace ws

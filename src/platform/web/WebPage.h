#pragma once

#include <string_view>

namespace ws {

/// What the game tells the page around it: events on `window` that the loading page and the
/// browser tests listen to ("whetstone-frame", "whetstone-report", "whetstone-end",
/// "whetstone-error"), each with its text in `detail`.
class WebPage {
public:
    /// The first frame is drawn; `detail` is the time since the page began to load, in ms.
    static void FirstFrame();
    /// The play report so far, as JSON; also kept in `window.whetstoneReport`.
    static void PostReport(std::string_view json);
    /// The game stopped (it quit, or ran out of frames).
    static void Ended(int exitCode);
    /// The game cannot start: the page shows `message` in place of the canvas.
    static void Failed(std::string_view message);
};

}  // namespace ws

#pragma once

#include <filesystem>
#include <functional>  // the pluggable link opener
#include <string_view>

namespace ws {

/// What the game knows about itself and asks of the process around it. Main thread only.
class Application {
public:
    /// The reverse-domain id stores and desktops know the game by.
    static std::string_view identifier();
    /// The project version, "major.minor.patch".
    static std::string_view version();

    /// Frames per second the frame loop aims for; 60 by default, 0 or less means as fast as it can.
    static int targetFrameRate();
    static void targetFrameRate(int framesPerSecond);

    /// Where saved values and logs live: the override if one is set, else $XDG_DATA_HOME/whetstone
    /// when that is absolute, else $HOME/.local/share/whetstone (./whetstone-data with no HOME).
    /// Not created here.
    static std::filesystem::path dataDirectory();
    /// Overrides the data directory (the --data-dir flag); an empty path removes the override.
    static void dataDirectory(const std::filesystem::path& directory);

    /// Opens an external link through the installed opener and returns what it reports. A link that
    /// is not `scheme:rest` (scheme: a letter, then letters, digits, + - .) or holds spaces or control
    /// characters is refused with a log line; with no opener installed the link is logged. False then.
    static bool OpenURL(std::string_view url);
    /// Installs the backend that opens links (it gets only links that passed the check); empty removes it.
    static void urlOpener(std::function<bool(std::string_view url)> opener);
    /// Whether OpenURL would hand `url` to an opener.
    static bool IsOpenableURL(std::string_view url);

    /// Asks the frame loop to stop after the current frame.
    static void Quit();
    static bool quitRequested();

    /// Back to the defaults: 60 fps, no data directory override, no opener, no quit request (tests).
    static void Reset();
};

}  // namespace ws

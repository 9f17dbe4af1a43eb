#pragma once

#include <string>

#include "app/CommandLine.h"

namespace ws {

class Scene;

/// Starts the game as the command line asked: data directory, log file, random seed, the
/// saved-value store, then the frame loop. Returns the process's exit code.
class Launcher {
public:
    /// The saved values' file name inside the data directory.
    static constexpr const char* kStoreFile = "saved-values.sqlite";
    static constexpr const char* kLogFile = "whetstone.log";
    /// The analytics events, one JSON object a line.
    static constexpr const char* kAnalyticsFile = "analytics.jsonl";
    /// A headless run without --frames runs this many frames (ten seconds of game time).
    static constexpr int kDefaultHeadlessFrames = 600;
    /// With --autoplay --levels N and no --frames, at most this many frames a level.
    static constexpr int kMaxFramesPerLevel = 60 * 60 * 10;
    /// The game is laid out for a portrait phone: in a window of any other shape its play area
    /// keeps this shape (width over height), centred, and the backdrop fills the rest.
    static constexpr float kNarrowestPlayArea = 9.0f / 16.0f;
    static constexpr float kWidestPlayArea = 9.0f / 16.0f;
    /// The exit code when the content cannot be used.
    static constexpr int kExitContent = 3;

    static int Run(const LaunchOptions& options);
    /// The command line refused its flags with `message`, already printed: in the browser the
    /// page shows it in place of the game (a page has no console to read). Returns `exitCode`.
    static int Refused(const std::string& message, int exitCode);

private:
    static int RunDemo(const LaunchOptions& options);
    static int RunGame(const LaunchOptions& options);
    static int RunScene(Scene& scene, const LaunchOptions& options, int headlessFrames);
};

}  // namespace ws

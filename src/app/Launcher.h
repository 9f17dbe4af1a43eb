#pragma once

#include "app/CommandLine.h"

namespace ws {

/// Starts the game as the command line asked: data directory, log file, random seed, the
/// saved-value store, then the frame loop. Returns the process's exit code.
class Launcher {
public:
    /// The saved values' file name inside the data directory.
    static constexpr const char* kStoreFile = "saved-values.sqlite";
    static constexpr const char* kLogFile = "whetstone.log";
    /// A headless run without --frames runs this many frames (ten seconds of game time).
    static constexpr int kDefaultHeadlessFrames = 600;

    static int Run(const LaunchOptions& options);
};

}  // namespace ws

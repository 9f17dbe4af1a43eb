#pragma once

#include <cstdint>
#include <filesystem>
#include <iostream>  // std::cout and std::cerr as the default streams
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bot/AutoplayProfile.h"

namespace ws {

/// What the command line asked for; an empty optional means the flag was not given.
struct LaunchOptions {
    bool help = false;
    bool version = false;
    bool headless = false;
    std::optional<int> frames;                           // >= 1
    std::optional<std::filesystem::path> dataDirectory;  // not empty
    std::optional<std::uint64_t> seed;
    struct Size {
        int width = 0;
        int height = 0;
        friend bool operator==(const Size&, const Size&) = default;
    };
    std::optional<Size> size;                            // the window's, or the screenshot's, in pixels
    std::optional<std::filesystem::path> screenshot;     // a PNG of the last frame, then exit
    bool demo = false;
    bool autoplay = false;                               // the bot plays
    AutoplayProfile profile = AutoplayProfile::Exact;    // ... and how (--autoplay novice, sweeper)
    std::optional<int> levels;                           // >= 1: stop after this many levels
    std::optional<std::filesystem::path> report;         // a JSON report of the levels played
    std::optional<std::filesystem::path> content;        // another content folder
    std::optional<std::string> ads;                      // the test ad network's KEY=VALUE,..., checked

    friend bool operator==(const LaunchOptions&, const LaunchOptions&) = default;
};

/// The game's flags, parsed from one table (CommandLine.cpp); each takes `--flag value` or `--flag=value`.
class CommandLine {
public:
    struct Result {
        LaunchOptions options;
        /// Set when the process should exit now: 0 after --help or --version, 2 after a bad flag.
        std::optional<int> exitCode;
    };

    /// Parses argv (argv[0] is the program). Help and version go to `out`, one-line errors to `err`.
    static Result Parse(int argc, const char* const* argv, std::ostream& out = std::cout,
                        std::ostream& err = std::cerr);
    /// The same for the arguments after the program name.
    static Result Parse(const std::vector<std::string>& arguments, std::ostream& out = std::cout,
                        std::ostream& err = std::cerr);

    /// The --help text: a usage line, then one line per flag.
    static std::string Usage();
};

}  // namespace ws

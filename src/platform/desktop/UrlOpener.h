#pragma once

#include <string>
#include <string_view>

namespace ws {

/// Opens links on a Linux desktop with `xdg-open`, started directly (no shell) and not waited for.
/// Children that have finished are collected on each later call, never blocking. Main thread only.
class UrlOpener {
public:
    /// Makes Open the application's link opener.
    static void Install();
    /// Starts `xdg-open url`; true when it could be started (not whether a browser showed the link).
    static bool Open(std::string_view url);
    /// Starts `program` (looked up in PATH) with `argument` as its one argument; the same rules as Open.
    static bool Spawn(const std::string& program, std::string_view argument);
    /// Collects every child that has finished; returns how many are still running.
    static int ReapFinished();
};

}  // namespace ws

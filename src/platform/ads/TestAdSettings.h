#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace ws {

/// How the test ad network behaves. Shares are in [0, 1], times in seconds of real time.
/// Written as `KEY=VALUE,...` (the --ads flag) or as one JSON object (ads.json in the data directory).
struct TestAdSettings {
    /// The file the launcher reads from the data directory.
    static constexpr const char* kFileName = "ads.json";

    double fill = 0.9;       // share of loads that fill
    double load = 1.5;       // seconds a load takes, filled or not
    double length = 5.0;     // seconds of the advert before the reward
    double showFail = 0.0;   // share of shows reported as failed to show
    double throwAtShow = 0.0;  // share of shows that throw at the call (key "throw")
    double late = 0.0;       // share of rewards reported after the close instead of at the countdown's end
    double lateDelay = 0.3;  // seconds after the close that a late reward comes

    /// Applies `KEY=VALUE,...` on top of these settings; false, with `error` naming the bad key or
    /// value (and these settings untouched), when any entry is refused.
    bool Apply(std::string_view text, std::string& error);
    /// The same from a JSON object's text: its keys and number values.
    bool ApplyJson(std::string_view json, std::string& error);

    /// The settings in `file` over the defaults; a missing file gives the defaults silently, a file
    /// that cannot be used gives them with one log line naming the file and what is wrong.
    static TestAdSettings FromFile(const std::filesystem::path& file);

    /// Every key in `KEY=VALUE,...` form, which `Apply` reads back to the same settings.
    std::string ToString() const;
    /// The keys `Apply` knows, comma separated, for messages.
    static std::string Keys();

    friend bool operator==(const TestAdSettings&, const TestAdSettings&) = default;
};

}  // namespace ws

#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "bot/LevelReport.h"

namespace ws {

/// The levels the bot played, written as {"levels": [{"id": ..., "stages": ..., ...}, ...],
/// "unlocked": ..., "coinsSpent": ..., "ads": {...}}.
class PlayReport {
public:
    /// The level joins the list; its run totals become the report's.
    void Add(LevelReport level);
    /// The rewarded ads of the whole run: asked for, rewards granted, shows that failed or threw.
    struct Ads {
        int requested = 0;
        int earned = 0;
        int failed = 0;
    };
    Ads ads;
    /// Weapons collected, and coins the bot spent on items and parts, over the whole run.
    int unlocked = 0;
    int coinsSpent = 0;
    const std::vector<LevelReport>& levels() const { return levels_; }

    std::string ToJson() const;
    /// Writes the JSON to `file`; false with `error` set when it cannot.
    bool Write(const std::filesystem::path& file, std::string& error) const;

private:
    std::vector<LevelReport> levels_;
};

}  // namespace ws

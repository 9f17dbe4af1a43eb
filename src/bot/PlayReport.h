#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "bot/LevelReport.h"

namespace ws {

/// The levels the bot played, written as {"levels": [{"id": ..., "stages": ..., ...}, ...]}.
class PlayReport {
public:
    void Add(LevelReport level) { levels_.push_back(std::move(level)); }
    /// The rewarded ads of the whole run: asked for, rewards granted, shows that failed or threw.
    struct Ads {
        int requested = 0;
        int earned = 0;
        int failed = 0;
    };
    Ads ads;
    const std::vector<LevelReport>& levels() const { return levels_; }

    std::string ToJson() const;
    /// Writes the JSON to `file`; false with `error` set when it cannot.
    bool Write(const std::filesystem::path& file, std::string& error) const;

private:
    std::vector<LevelReport> levels_;
};

}  // namespace ws

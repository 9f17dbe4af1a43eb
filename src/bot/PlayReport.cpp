/*
 * Gathers the bot's finished levels and turns them into one JSON report. Levels are appended in
 * play order, then serialised into a string that is written to disk in one go. Keys keep their
 * insertion order, and parts that did not occur in a level are left out of its entry.
 */
#include "bot/PlayReport.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

namespace ws {

namespace {

// Floats written as the short decimals they stand for, not their binary expansions.
double Decimals(float value, int places) {
    // With 4 places, 0.1f widens to about 0.1000000015, scales to 1000.000015, rounds to 1000 and
    // comes back as 0.1.
    const double scale = std::pow(10.0, places);
    return std::round(static_cast<double>(value) * scale) / scale;
}

}  // namespace

void PlayReport::Add(LevelReport level) {
    // Each level carries running totals, so the latest replaces the earlier ones; adding them up
    // would count coins twice. These reads must come before the move below.
    unlocked = level.runUnlocked;
    coinsSpent = level.runCoinsSpent;
    levels_.push_back(std::move(level));
}

std::string PlayReport::ToJson() const {
    nlohmann::ordered_json levels = nlohmann::ordered_json::array();
    for (const LevelReport& level : levels_) {
        nlohmann::ordered_json entry;
        entry["id"] = level.id;
        entry["stages"] = level.stages;
        entry["quality"] = Decimals(level.quality, 4);
        entry["piecesHit"] = level.piecesHit;
        entry["piecesCreated"] = level.piecesCreated;
        entry["broken"] = level.broken;
        entry["frames"] = level.frames;
        entry["seconds"] = Decimals(level.seconds, 3);
        entry["coins"] = level.coins;
        entry["events"] = level.events;
        entry["won"] = level.won;
        entry["reward"] = level.reward;
        entry["score"] = level.score;
        entry["item"] = level.item;
        entry["screens"] = level.screens;
        if (level.giftShown)
            entry["gift"] = {{"opened", level.giftOpened}, {"item", level.giftItem}, {"coins", level.giftCoins}};
        if (level.upgradeOffered) entry["upgrade"] = {{"watched", level.upgradeWatched}, {"part", level.upgradeGranted}};
        if (level.chestsOpened >= 0) entry["chests"] = {{"opened", level.chestsOpened}, {"coins", level.chestCoins}};
        // Written only for an abandoned level, so a missing "finished" means the bot got through.
        if (level.gaveUp) entry["finished"] = false;
        levels.push_back(std::move(entry));
    }
    nlohmann::ordered_json root;
    root["levels"] = std::move(levels);
    root["unlocked"] = unlocked;
    root["coinsSpent"] = coinsSpent;
    root["ads"] = {{"requested", ads.requested}, {"earned", ads.earned}, {"failed", ads.failed}};
    return root.dump(2) + "\n";
}

bool PlayReport::Write(const std::filesystem::path& file, std::string& error) const {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "cannot open " + file.string() + " for writing";
        return false;
    }
    out << ToJson();
    // Closing flushes the buffer, so a write that fails only at that point still shows in the
    // stream's state tested next.
    out.close();
    if (!out) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

}  // namespace ws

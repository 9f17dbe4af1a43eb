#pragma once

#include <string>
#include <vector>

namespace ws {

/// What one level played by the bot came to.
struct LevelReport {
    std::string id;        // the weapon's identifier, "weapon_0_0"
    int stages = 0;        // grinding stages of its blade
    float quality = 0.0f;  // the blade's quality when the level ended
    bool broken = false;
    int frames = 0;        // frames from the level's load to its end
    float seconds = 0.0f;  // game seconds likewise
    bool gaveUp = false;   // the bot could not finish a stage and moved on
    int piecesHit = 0;     // weapon contacts the item's pieces took in the swing
    int piecesCreated = 0; // parts the swing sliced off
    int coins = 0;         // the coin balance when the level ended
    int events = 0;        // analytics events sent from the level's load to its end
    bool won = false;      // the result screen went on rather than back to a retry
    int reward = 0;        // coins the result paid, a watched advert's bonus included
    int score = 0;         // the accuracy the result showed, in percent
    std::string item;      // the identifier of the item cut, "item_0"; empty when none was
    std::vector<std::string> screens;  // the screens that came up, in order, by class name
    // A gift, when one came: opened (for a watched advert), the item part it gave, its coins.
    bool giftShown = false;
    bool giftOpened = false;
    std::string giftItem;
    int giftCoins = 0;
    // The chests of a bonus level (-1 on other levels) and the coins they paid.
    int chestsOpened = -1;
    int chestCoins = 0;
    // An upgrade offer, when one came: whether the advert was watched and a part came of it.
    bool upgradeOffered = false;
    bool upgradeWatched = false;
    bool upgradeGranted = false;
    // The run so far when the level ended, for the report's totals.
    int runUnlocked = 0;    // weapons collected
    int runCoinsSpent = 0;  // coins the bot paid for items and parts
};

}  // namespace ws

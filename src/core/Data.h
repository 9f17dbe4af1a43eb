#pragma once

#include <string_view>

namespace ws {

/// The game's saved values: every read goes to `Storage::active()` and every write reaches it at
/// once, nothing cached. Keys carry the save version ("1.12_coins"), so values another version
/// saved stay in the store unread. Main thread only.
class Data {
public:
    static constexpr std::string_view version = "1.12";

    /// Haptics on; default on.
    static bool vibro();
    static void vibro(bool on);
    /// Sound on; default on.
    static bool sound();
    static void sound(bool on);
    /// The player has been to the rating page; default off.
    static bool rated();
    static void rated(bool done);
    /// Default 16777215 (0xFFFFFF).
    static int coins();
    static void coins(int amount);
    static int round();
    static void round(int index);
    static int set();
    static void set(int index);
    static int weapon();
    static void weapon(int index);
    static int item();
    static void item(int index);
    static int gift();
    static void gift(int progress);
    static int giftOpened();
    static void giftOpened(int count);

    /// The value saved under `version` + "_" + `key` ("weapon_0_3", "item_5"), or `defaultValue`.
    static int Get(std::string_view key, int defaultValue);
    static void Set(std::string_view key, int value);
    /// Deletes every saved value, whatever its version.
    static void Clear();
};

}  // namespace ws

#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace ws {

/// The game's sounds, each declared in one table with its length, its peak level and its
/// recipe. A requested clip is kept for the process's lifetime; it knows its length at once and
/// is synthesised when it first plays, or earlier through `LoadNext`. Main thread only.
class GameSounds {
public:
    struct Sound {
        std::string_view name;
        float seconds;  // the clip's length
        float peakDb;   // the clip's peak, in dBFS
        bool loops;     // made to play as a seamless loop
    };

    /// The named clip, shared, its samples still to be made; null with an error line for a name not in the table.
    static std::shared_ptr<AudioClip> Get(std::string_view name);
    /// A fresh clip of the named sound, not kept, its samples still to be made; null with an error line for an unknown name.
    static std::shared_ptr<AudioClip> Make(std::string_view name);
    /// Requested clips still to be made.
    static int unmade();
    /// Synthesises the first requested clip (in table order) still to be made; false when none is left.
    static bool LoadNext();
    /// Every name, in table order.
    static std::vector<std::string> names();
    /// Every sound's declaration, in table order.
    static const std::vector<Sound>& table();
};

}  // namespace ws

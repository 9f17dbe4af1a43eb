#pragma once

#include <memory>

#include "platform/storage/KeyValueStore.h"

namespace ws {

/// The one store the game's saved values go through. Main thread only.
class Storage {
public:
    /// The installed store; a fresh in-memory one until `use` installs another. Valid until the next `use` or `Reset`.
    static KeyValueStore& active();
    /// Installs `store`, destroying the previous one; a null store puts a fresh in-memory one in its place.
    static void use(std::unique_ptr<KeyValueStore> store);
    /// Back to a fresh, empty in-memory store (tests start from here).
    static void Reset();
};

}  // namespace ws

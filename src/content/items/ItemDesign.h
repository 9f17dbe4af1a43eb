#pragma once

#include <string>
#include <vector>

#include "content/items/ItemPartDesign.h"

namespace ws {

/// One collectable item as content/items.json describes it; `ItemFactory` turns it into a template.
struct ItemDesign {
    /// Shown on screens, e.g. "Fresh Fruit".
    std::string name;
    /// Coins each further part costs.
    int startCost = 100;
    /// The first part is the player's from the start.
    bool startUnlocked = false;
    /// In unlocking order; never empty once loaded.
    std::vector<ItemPartDesign> parts;
};

}  // namespace ws

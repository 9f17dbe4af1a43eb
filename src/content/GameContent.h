#pragma once

#include <string>
#include <vector>

#include "content/CollectionDesign.h"
#include "content/HudDesign.h"
#include "content/clients/ClientLook.h"
#include "content/items/ItemDesign.h"
#include "core/ServiceKeys.h"

namespace ws {

/// Everything content/ holds for the game, as plain data: no scene objects yet.
struct GameContent {
    /// In play order; once loaded never empty, and every collection but the last holds
    /// `setsPerCollection()` sets (the last no more).
    std::vector<CollectionDesign> collections;
    /// Never empty once loaded.
    std::vector<ClientLook> clients;
    /// In the order the screens expect them: common items, mystery items, then level items;
    /// never empty once loaded.
    std::vector<ItemDesign> items;
    /// The outside services' keys; an empty one leaves its service off.
    ServiceKeys services;
    /// What the interface's root is given: the levels of the rate prompt.
    HudDesign hud;
    /// The credits text as it stands in credits.txt; empty (logged) when the file is missing or unreadable.
    std::string credits;

    /// Sets in all collections together.
    int setCount() const;
    /// Set `index` (0-based) in play order across the collections; `index` < `setCount()`.
    const SetDesign& set(int index) const;
    /// The size of the first collection, which every full collection shares; 0 with none.
    int setsPerCollection() const;
};

}  // namespace ws

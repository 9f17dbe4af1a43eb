#pragma once

#include "platform/scene/Component.h"

namespace ws {

class Item;

/// The player's collection of items, on three tabs of `perPage` each: common items (bought
/// here), mystery items (won from gifts) and level items (won with finished collections). It
/// answers the other screens' questions about the collection.
class ItemsScreen : public Behaviour<ItemsScreen> {
public:
    /// Items per tab: the first `perPage` of the game's items are common, the next mystery, the next level items.
    int perPage = 9;
    /// The price of a random new common item.
    int unlockStartCost = 100;
    /// Weapon sets to a collection, whose finished run wins a level item.
    int collectionSets = 4;

    /// The common items with at least one open part.
    int unlocked() const;
    /// The number of common items.
    int commonCount() const;

    /// A random mystery item not yet complete; null once every one is.
    Item* GetMysteryItem() const;
    /// The level item of the collection that holds set `set`; null past the level tab.
    Item* GetLevelItem(int set) const;
    /// The index of a random item with an open part other than `excludeIndex` (-1: none
    /// excluded); -1 when there is none.
    int GetRandom(int excludeIndex) const;
    /// Where `prefab` (the template itself) stands in the game's items; -1 when it is not there.
    int GetIndex(const Item* prefab) const;
};

}  // namespace ws

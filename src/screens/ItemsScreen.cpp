#include "screens/ItemsScreen.h"

#include <algorithm>
#include <vector>

#include "core/Game.h"
#include "platform/system/Random.h"
#include "weapons/Item.h"

namespace ws {

namespace {

const std::vector<Ref<Item>>* GameItems() {
    const Game* game = Game::active();
    return game ? &game->items : nullptr;
}

// `indices` in a fresh random order.
std::vector<int> Shuffled(std::vector<int> indices) {
    for (size_t i = indices.size(); i > 1; --i)
        std::swap(indices[i - 1], indices[static_cast<size_t>(Random::Range(0, static_cast<int>(i)))]);
    return indices;
}

}  // namespace

int ItemsScreen::commonCount() const {
    const auto* items = GameItems();
    return items ? std::min(perPage, static_cast<int>(items->size())) : 0;
}

int ItemsScreen::unlocked() const {
    const auto* items = GameItems();
    int owned = 0;
    for (int i = 0; i < commonCount(); ++i)
        if (const Item* item = (*items)[static_cast<size_t>(i)].get(); item && item->unlocked() > 0) ++owned;
    return owned;
}

Item* ItemsScreen::GetMysteryItem() const {
    const auto* items = GameItems();
    if (!items) return nullptr;
    std::vector<int> mystery;
    for (int i = perPage; i < std::min(2 * perPage, static_cast<int>(items->size())); ++i) mystery.push_back(i);
    for (const int i : Shuffled(std::move(mystery)))
        if (Item* item = (*items)[static_cast<size_t>(i)].get(); item && item->progress() < 1.0f) return item;
    return nullptr;
}

Item* ItemsScreen::GetLevelItem(int set) const {
    const auto* items = GameItems();
    if (!items || set < 0 || collectionSets < 1) return nullptr;
    const int index = 2 * perPage + set / collectionSets;
    if (set / collectionSets >= perPage || index >= static_cast<int>(items->size())) return nullptr;
    return (*items)[static_cast<size_t>(index)].get();
}

int ItemsScreen::GetRandom(int excludeIndex) const {
    const auto* items = GameItems();
    if (!items) return -1;
    std::vector<int> candidates;
    for (int i = 0; i < static_cast<int>(items->size()); ++i) {
        const Item* item = (*items)[static_cast<size_t>(i)].get();
        if (i != excludeIndex && item && item->progress() > 0.0f) candidates.push_back(i);
    }
    const std::vector<int> order = Shuffled(std::move(candidates));
    return order.empty() ? -1 : order.front();
}

int ItemsScreen::GetIndex(const Item* prefab) const {
    const auto* items = GameItems();
    if (!items || !prefab) return -1;
    for (size_t i = 0; i < items->size(); ++i)
        if ((*items)[i].get() == prefab) return static_cast<int>(i);
    return -1;
}

}  // namespace ws

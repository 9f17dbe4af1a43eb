#include "screens/MainScreen.h"

#include <algorithm>

#include "core/Data.h"
#include "core/Game.h"
#include "weapons/Item.h"

namespace ws {

bool MainScreen::NotificationDue() {
    const Game* game = Game::active();
    if (!game) return false;
    const int coins = Data::coins();
    const int common = std::min(kItemsPerTab, static_cast<int>(game->items.size()));
    int commonOwned = 0;
    for (int i = 0; i < common; ++i)
        if (const Item* item = game->items[static_cast<size_t>(i)].get(); item && item->unlocked() > 0) ++commonOwned;
    if (commonOwned < static_cast<int>(game->items.size()) && coins >= kUnlockStartCost) return true;
    for (const Ref<Item>& ref : game->items) {
        const Item* item = ref.get();
        if (!item) continue;
        const int open = item->unlocked();
        if (open > 0 && open != item->count() && coins >= item->startCost) return true;
    }
    return false;
}

void MainScreen::CheckNotification() {
    if (Image* badge = notification.get()) badge->gameObject().SetActive(NotificationDue());
}

}  // namespace ws

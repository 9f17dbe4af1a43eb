#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"  // a tile's group, read through Toggle

namespace ws {

class Hud;
class Item;

/// The player's collection of items, on three tabs of `perPage` each: common items (bought
/// here), mystery items (won from gifts) and level items (won with finished collections). A tile
/// per item shows its display copy; the player selects the item the cut screen shows, buys a
/// random new common item (a roulette over the locked ones) and buys the selected item's next
/// part. Opening it (activating its object) holds the player's input until it closes. It also
/// answers the other screens' questions about the collection.
class ItemsScreen : public Behaviour<ItemsScreen> {
public:
    /// Items per tab: the first `perPage` of the game's items are common, the next mystery, the next level items.
    int perPage = 9;
    /// The price of a random new common item.
    int unlockStartCost = 100;
    /// Weapon sets to a collection, whose finished run wins a level item.
    int collectionSets = 4;

    /// The big display spot a tile's model flies to while a part opens: its world position and local scale.
    Ref<Transform> modelTarget;
    /// Optional: shown behind the display spot while a model is there.
    Ref<GameObject> modelStage;
    /// The tab switches; switching one on shows its page.
    Ref<Toggle> commonTab, mysteryTab, levelTab;
    /// The tabs' pages, each holding a grid layout that receives the tiles.
    Ref<RectTransform> commonPage, mysteryPage, levelPage;
    /// The tile template: children "Model", "Level", "Unknown", a backdrop image and a progress slider.
    Ref<Toggle> togglePrefab;
    /// Buys a random locked common item.
    Ref<Button> commonUnlock;
    /// Buy the selected item's next part, one for each tab.
    Ref<Button> commonUpgrade, mysteryUpgrade, levelUpgrade;
    /// "$" and the price, on those buttons.
    Ref<Text> commonUnlockCost, commonUpgradeCost, mysteryUpgradeCost, levelUpgradeCost;
    /// Closes the screen, as the back key does.
    Ref<Button> closeButton;

    /// Per tile, parallel to the game's items: the tile, its part bar, its display copy, its
    /// backdrop and its "Unknown" label. Filled by `Prepare`.
    std::vector<Ref<Toggle>> toggles;
    std::vector<Ref<Slider>> progresses;
    std::vector<Ref<Item>> items;
    std::vector<Ref<Image>> backs;
    std::vector<Ref<Text>> unknowns;

    /// The selected item's index in the game's items (`Data::item`).
    static int selected();
    static void selected(int index);
    /// The tab of the selected item: 0 common, 1 mystery, 2 level.
    int tab() const;
    /// The common items with at least one open part.
    int unlocked() const;
    /// The number of common items.
    int commonCount() const;

    /// Builds every tile from the game's items, tab by tab; once, after the game has named its items.
    void Prepare();
    /// The tiles of tab `index` under the first grid layout in `page`.
    void InitializePage(int index, RectTransform& page);

    /// A random mystery item not yet complete; null once every one is.
    Item* GetMysteryItem() const;
    /// The level item of the collection that holds set `set`; null past the level tab.
    Item* GetLevelItem(int set) const;
    /// The index of a random item with an open part other than `excludeIndex` (-1: none
    /// excluded); -1 when there is none.
    int GetRandom(int excludeIndex) const;
    /// Where `prefab` (the template itself) stands in the game's items; -1 when it is not there.
    int GetIndex(const Item* prefab) const;

    /// A tab switch changed: the click when it came on.
    void TabClick(bool on);
    /// Selects the item of `toggle` when it is on and is a tile.
    void Select(Toggle& toggle);
    /// Pays `unlockStartCost` and opens a random locked common item after the roulette.
    void Unlock();
    /// Pays the selected item's part price (the label `cost` sends the coins) and opens its next part.
    void Upgrade(Text& cost);
    /// Shows item `index`'s newest part opening: the model flies to `modelTarget`, opens and
    /// flies back. The part is saved when it is paid for, before this shows it.
    void Upgrade(int index);
    /// Every tile as the saved parts say.
    void UpdateItems();
    /// The unlock button and the selected tab's upgrade button, as the coins and the item allow.
    void UpdateButtons();
    /// `button` shows while the selected item has a closed part; `cost` reads its price.
    void UpdateUpgrade(Button& button, Text& cost);
    /// Hides the screen; in the cut stage the cut screen takes the selected item.
    void Close();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Hud* hud() const;
    void SetButtonsInteractable(bool interactable);
    /// Saves one more open part of item `index`.
    void OpenPart(int index);
    /// The roulette shows `index`'s tile.
    void Highlight(int index);
};

}  // namespace ws

/*
 * Keeps the three-tab collection in step with the saved part counts and plays the purchases.
 * Prepare appends one tile per game item to parallel lists, so one index finds the tile, bar,
 * copy, backdrop and label of an item, and the saved selection uses the same index. It has to run
 * before the screen opens, since OnEnable only refreshes and selects among existing tiles. Both
 * purchases charge coins through the overlay and save the part at once, then chain the show to the
 * returned sequence, ending in Upgrade(int). The queries at the end read the game's templates, not
 * the display copies.
 */
#include "screens/ItemsScreen.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/Data.h"
#include "core/Game.h"
#include "core/PlayerStage.h"
#include "effects/Effect.h"
#include "platform/input/Input.h"
#include "platform/math/Bounds.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/system/Random.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/TarvoUtils.h"
#include "screens/CutScreen.h"
#include "screens/Hud.h"
#include "screens/OverlayScreen.h"
#include "screens/StageControls.h"
#include "services/Analytics.h"
#include "weapons/Item.h"

namespace ws {

namespace {

// The game's own item templates, or null while no game is active. Callers test for null before
// indexing, and this list is distinct from the screen's `items`, which holds display copies.
const std::vector<Ref<Item>>* GameItems() {
    const Game* game = Game::active();
    return game ? &game->items : nullptr;
}

// `indices` in a fresh random order.
std::vector<int> Shuffled(std::vector<int> indices) {
    // Swaps each place, from the last down, with one at or before it. This counts on Range leaving
    // out its upper bound: with 5 entries the first draw is 0 to 4. Lists of none or one pass
    // through unchanged.
    for (size_t i = indices.size(); i > 1; --i)
        std::swap(indices[i - 1], indices[static_cast<size_t>(Random::Range(0, static_cast<int>(i)))]);
    return indices;
}

// Bounds-checked lookup: an index outside the list gives null, just as an empty entry does, so one
// null test at the caller covers both.
template <class T>
T* At(const std::vector<Ref<T>>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)].get() : nullptr;
}

// Takes the sound as a member pointer so that callers need no null test of their own; without an
// active Effect nothing plays.
void Play(void (Effect::*sound)()) {
    if (Effect* effect = Effect::active()) (effect->*sound)();
}

// Items differ in size: each display copy is scaled so that its largest side spans one unit of
// `holder` (whose scale sets the size in the tile), and centred on it.
void FitInto(Transform& copy, const Transform& holder) {
    // The first renderer's bounds replace the default box instead of growing it; otherwise the box
    // would also take in wherever the default one lies.
    bool any = false;
    Bounds box;
    for (const MeshRenderer* renderer : copy.gameObject().GetComponentsInChildren<MeshRenderer>(true)) {
        const Bounds b = renderer->bounds();
        if (!any) box = b;
        box.Encapsulate(b);
        any = true;
    }
    // Bounds are in world units, so the holder's world scale is divided out. With a largest side
    // of 3 and a holder scale of 1.5, the side is 2 holder units and the copy shrinks by 0.5. A
    // zero scale counts as 1 to avoid dividing by zero.
    const float unit = holder.lossyScale().x;
    const float largest = std::max({box.size.x, box.size.y, box.size.z}) / (unit != 0.0f ? unit : 1.0f);
    // Written as a negated comparison so that a NaN size leaves here too, along with models that
    // have no renderer or no extent.
    if (!any || !(largest > 1e-6f)) return;
    const float fit = 1.0f / largest;
    // The centre is measured before scaling, with the copy's origin on the holder's. Scaling about
    // that origin moves the centre to centre * fit, so the opposite offset brings it back to the
    // middle. The caller must therefore zero the local position first.
    const Vec3 centre = holder.InverseTransformPoint(box.center);
    copy.localScale(copy.localScale() * fit);
    copy.localPosition(-centre * fit);
}

std::string Price(int cost) { return "$" + std::to_string(cost); }

// The roulette's pause after step k of -15 ... 14: steady, then slowing to about 0.47 s.
float RouletteStep(int k) { return k < 0 ? 0.1f : 0.1f + static_cast<float>(k) * 0.4f / 15.0f; }

}  // namespace

int ItemsScreen::selected() { return Data::item(); }

// The selection is held in Data alone, with no second copy in the screen, so Select, the roulette
// and outside callers all change the same value.
void ItemsScreen::selected(int index) { Data::item(index); }

// Integer division: with 9 per page, item 13 is on tab 1. An index past the third tab gives 3 or
// more, so callers check the range; -1 stands for a page size that cannot be divided by.
int ItemsScreen::tab() const { return perPage > 0 ? Data::item() / perPage : -1; }

Hud* ItemsScreen::hud() const {
    const Game* game = Game::active();
    return game ? game->hud.get() : nullptr;
}

void ItemsScreen::Prepare() {
    // The template is switched off so that it does not show as a tile itself; each copy made from
    // it is switched on again in InitializePage.
    if (Toggle* prefab = togglePrefab.get()) prefab->gameObject().SetActive(false);
    toggles.clear();
    progresses.clear();
    items.clear();
    backs.clear();
    unknowns.clear();
    // The order matters: tiles are appended page by page, and a tile's place in the lists is used
    // as its item's index in the game.
    const Ref<RectTransform>* pages[] = {&commonPage, &mysteryPage, &levelPage};
    for (int index = 0; index < 3; ++index)
        if (RectTransform* page = pages[index]->get()) InitializePage(index, *page);
}

void ItemsScreen::InitializePage(int index, RectTransform& page) {
    const auto* prefabs = GameItems();
    Toggle* prefab = togglePrefab.get();
    GridLayout* grid = page.gameObject().GetComponentInChildren<GridLayout>(true);
    if (!prefabs || !prefab || !grid) return;
    // The last page may be partly filled: with 9 per page and 14 items, tab 1 gets items 9 to 13,
    // and tab 2 gets an empty range.
    const int end = std::min((index + 1) * perPage, static_cast<int>(prefabs->size()));
    const Ref<ItemsScreen> self(this);
    for (int i = index * perPage; i < end; ++i) {
        Item* original = (*prefabs)[static_cast<size_t>(i)].get();
        if (!original) continue;
        Toggle& tile = scene().Instantiate(*prefab, &grid->transform());
        tile.gameObject().SetActive(true);
        tile.SetIsOnWithoutNotify(false);
        tile.interactable(original->unlocked() > 0);
        const Ref<Toggle> tileRef(&tile);
        // The listeners hold Refs and test them when called, because they can outlive the call
        // that made them and the objects they name.
        tile.onValueChanged().AddListener([self, tileRef](bool) {
            if (ItemsScreen* screen = self.get(); screen && tileRef) screen->Select(*tileRef);
        });
        // A locked tile is not interactable and so cannot be toggled by a tap; this separate press
        // trigger is what answers the tap with the locked sound.
        TarvoUtils::AddTriggersEvents(tile, EventTrigger::Type::PointerDown, [tileRef](const PointerEventData&) {
            if (const Toggle* t = tileRef.get(); t && !t->interactable()) Play(&Effect::Locked);
        });
        toggles.emplace_back(&tile);

        Transform* holder = tile.transform().Find("Model");
        Item& copy = scene().Instantiate(*original, holder ? holder : &tile.transform());
        // The copy carries the template's id, which Upgrade(int) later puts into its analytics
        // event.
        copy.id = original->id;
        copy.OnlyModel();
        // Position and tilt are set before FitInto, which measures the model as it is posed and
        // expects it at the holder's origin. Tilting it afterwards would change the box it was
        // fitted to.
        copy.transform().localPosition(Vec3::zero());
        copy.transform().localEulerAngles(Vec3(-20, 0, 0));
        if (holder) FitInto(copy.transform(), *holder);
        items.emplace_back(&copy);

        Image* back = tile.gameObject().GetComponentInChildren<Image>(true);
        // The tile's own face is not its backdrop: the first image among the children is.
        for (int c = 0; c < tile.transform().childCount() && (!back || &back->gameObject() == &tile.gameObject()); ++c)
            back = tile.transform().GetChild(c).gameObject().GetComponentInChildren<Image>(true);
        if (back) back->enabled(copy.unlocked() > 0);
        backs.emplace_back(back);
        Slider* bar = nullptr;
        for (int c = 0; c < tile.transform().childCount() && !bar; ++c)
            bar = tile.transform().GetChild(c).gameObject().GetComponentInChildren<Slider>(true);
        // Null is appended as well when the tile has no such part, so the parallel lists keep the
        // same length and index.
        progresses.emplace_back(bar);

        if (Transform* level = tile.transform().Find("Level")) {
            // Only level items show a level. With 4 sets per collection, item 18 (the first on the
            // tab) reads "Level 20" and item 19 reads "Level 40".
            if (index == 2) {
                if (Text* label = level->GetComponent<Text>())
                    label->text("Level " + std::to_string(collectionSets * (i - index * perPage + 1) * 5));
            } else {
                level->gameObject().SetActive(false);
            }
        }
        Transform* unknown = tile.transform().Find("Unknown");
        unknowns.emplace_back(unknown ? unknown->GetComponent<Text>() : nullptr);
    }
}

void ItemsScreen::TabClick(bool on) {
    if (on) Play(&Effect::Click);
}

void ItemsScreen::Select(Toggle& toggle) {
    // A tile going off also reports a change; only the one coming on counts as a selection.
    if (!toggle.isOn()) return;
    Play(&Effect::Click);
    int a = -1;
    for (int i = 0; i < static_cast<int>(toggles.size()); ++i)
        if (toggles[static_cast<size_t>(i)].get() == &toggle) a = i;
    if (a < 0) return;
    // Set without notifying, since a notifying change would call back into Select from inside this
    // loop.
    for (int i = 0; i < static_cast<int>(toggles.size()); ++i)
        if (Toggle* t = At(toggles, i)) t->SetIsOnWithoutNotify(i == a);
    // Saved before UpdateButtons below, which reads the selection back from Data to choose the
    // button and price.
    Data::item(a);
    Transform& tile = toggle.transform();
    // Any earlier punch is stopped and the scale reset first, so quick repeated taps start from
    // full size instead of from a half-finished swing.
    Tween::Kill(tile);
    tile.localScale(Vec3::one());
    Tween::PunchScale(tile, Vec3(0.2f, 0.2f, 0.2f), 0.5f, 2, 1);
    Play(&Effect::LightVibro);
    UpdateButtons();
}

void ItemsScreen::UpdateItems() {
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        Item* item = At(items, i);
        if (!item) continue;
        const int open = item->unlocked();
        const int count = item->count();
        item->gameObject().SetActive(open > 0);
        item->UpdateLocked();
        // The bar shows the open share: 2 of 5 parts gives 0.4. An item without parts reads 0
        // instead of dividing by zero.
        if (Slider* bar = At(progresses, i)) bar->value(count > 0 ? static_cast<float>(open) / static_cast<float>(count) : 0.0f);
        if (Image* back = At(backs, i)) back->enabled(open > 0);
        if (Toggle* tile = At(toggles, i)) tile->interactable(open > 0);
        if (Text* unknown = At(unknowns, i)) unknown->enabled(open == 0);
    }
}

void ItemsScreen::UpdateButtons() {
    const int coins = Data::coins();
    if (Button* unlock = commonUnlock.get()) {
        unlock->gameObject().SetActive(unlocked() < commonCount());
        unlock->interactable(coins >= unlockStartCost);
        // Reads the state set just above: once every common item is owned the unlock button is
        // gone, and the upgrade button takes the middle alone.
        if (!unlock->gameObject().activeSelf())
            if (Button* upgrade = commonUpgrade.get())
                // The middle of the button row: its parent's centre.
                if (RectTransform* rect = upgrade->gameObject().rectTransform())
                    rect->anchoredPosition({0, rect->anchoredPosition().y});
    }
    if (Text* cost = commonUnlockCost.get()) cost->text(Price(unlockStartCost));
    const int item = Data::item();
    // At most one upgrade button shows, the one whose tab holds the selected item; with 9 per page
    // the ranges are 0 to 8, 9 to 17, and 18 up. A button without its price label is hidden too.
    const auto show = [this](const Ref<Button>& button, const Ref<Text>& cost, bool here) {
        if (!button) return;
        if (here && cost)
            UpdateUpgrade(*button, *cost);
        else
            button->gameObject().SetActive(false);
    };
    show(commonUpgrade, commonUpgradeCost, item < perPage);
    show(mysteryUpgrade, mysteryUpgradeCost, perPage <= item && item < 2 * perPage);
    show(levelUpgrade, levelUpgradeCost, item >= 2 * perPage);
}

void ItemsScreen::UpdateUpgrade(Button& button, Text& cost) {
    const Item* item = At(items, Data::item());
    if (!item) {
        button.gameObject().SetActive(false);
        return;
    }
    // Hidden once all parts are open, but only greyed out when coins are short, so the price stays
    // readable.
    button.gameObject().SetActive(item->unlocked() < item->count());
    button.interactable(Data::coins() >= item->startCost);
    cost.text(Price(item->startCost));
}

// Blocks further purchases when one begins. It does not remember the earlier states: UpdateButtons
// works them out afresh from the coins and the selection.
void ItemsScreen::SetButtonsInteractable(bool interactable) {
    for (const Ref<Button>* button : {&commonUnlock, &commonUpgrade, &mysteryUpgrade, &levelUpgrade})
        if (Button* b = button->get()) b->interactable(interactable);
}

void ItemsScreen::Upgrade(Text& cost) {
    Play(&Effect::Click);
    SetButtonsInteractable(false);
    const Item* item = At(items, Data::item());
    Hud* router = hud();
    OverlayScreen* overlay = router ? router->overlayScreen.get() : nullptr;
    if (!item || !overlay) return;
    const Ref<ItemsScreen> self(this);
    // The index is captured now, because the player may select another tile while the coins are in
    // flight; the show must open the item that was paid for.
    const int index = Data::item();
    Sequence flight = overlay->AddCoins(cost.transform().position(), -item->startCost, false, 1.0f);
    // Saved with the price, so a game closed while the part is on its way keeps it.
    OpenPart(index);
    flight.AppendCallback([self, index] {
        if (ItemsScreen* screen = self.get()) screen->Upgrade(index);
    });
}

void ItemsScreen::OpenPart(int index) {
    Item* item = At(items, index);
    if (!item) return;
    // Going through the router also refreshes the main screen's badge; without one the count is
    // still saved on the item directly.
    if (Hud* router = hud())
        router->UnlockParts(*item, item->unlocked() + 1);
    else
        item->unlocked(item->unlocked() + 1);
}

void ItemsScreen::Upgrade(int index) {
    Item* item = At(items, index);
    Toggle* tile = At(toggles, index);
    if (!item || !tile) return;
    // The part was saved when it was paid for: the one to show is the last one open.
    const int part = std::max(0, item->unlocked() - 1);
    Analytics::Event(std::string(part == 0 ? "Item:Unlock:" : "Item:Upgrade:") + item->id);
    Transform* model = tile->transform().Find("Model");
    if (!model) model = &item->transform();
    // Local scale, local position and parent are noted before the move to another parent, which
    // rewrites the local values to keep the model where it is in the world. The way back is built
    // from these.
    const Vec3 scale = model->localScale();
    const Vec3 position = model->localPosition();
    if (Graphic* graphic = tile->targetGraphic()) graphic->enabled(false);
    const Transform* target = modelTarget.get();
    Transform* home = model->parent();
    // Over every tile while it is away: the interface draws in hierarchy order.
    if (target && target->parent()) model->SetParent(target->parent(), true);
    if (GameObject* stage = modelStage.get()) stage->SetActive(true);
    // Without a display spot the model opens where it stands, and the same callbacks still run.
    const Vec3 to = target ? target->position() : model->position();
    const Ref<ItemsScreen> self(this);
    const Ref<Item> opening(item);
    const Ref<Toggle> tileRef(tile);
    // The callbacks run half a second or more later, so they hold Refs and test them before use.
    const Ref<Transform> modelRef(model), homeRef(home);
    Tween::Scale(*model, target ? target->localScale() : scale, 0.5f);
    // The show takes 2 seconds: 0.5 out, 1 at the display spot while the new part is seen, and 0.5
    // back. The bar then fills over another 0.5.
    Tween::Move(*model, to, 0.5f).onComplete([self, opening, tileRef, modelRef, homeRef, index, scale, position, part] {
        ItemsScreen* screen = self.get();
        Item* item = opening.get();
        Transform* model = modelRef.get();
        if (!screen || !item || !model) return;
        item->SetUnlocked(part, true);
        if (Effect* effect = Effect::active()) effect->Unlock(item->transform().position(), 0.3f);
        Tween::Scale(*model, scale, 0.5f).delay(1.0f);
        // The stage goes as the model starts back.
        screen->Invoke("HideStage", 1.0f, [stage = screen->modelStage] {
            if (GameObject* s = stage.get()) s->SetActive(false);
        });
        // Move works in world positions, so the noted local position is converted through the old
        // parent.
        const Vec3 back = homeRef ? homeRef->TransformPoint(position) : model->position();
        Tween::Move(*model, back, 0.5f).delay(1.0f).onComplete([self, opening, tileRef, modelRef, homeRef, index, position] {
            ItemsScreen* screen = self.get();
            if (!screen) return;
            if (Transform* model = modelRef.get(); model && homeRef) {
                model->SetParent(homeRef.get(), true);
                // Set exactly once the old parent is back: the flight's goal was worked out over a
                // second earlier, and the tile may have moved since.
                model->localPosition(position);
            }
            if (Toggle* tile = tileRef.get())
                if (Graphic* graphic = tile->targetGraphic()) graphic->enabled(true);
            if (Slider* bar = At(screen->progresses, index); bar && opening) {
                const Ref<Slider> barRef(bar);
                // At least 1 is used as the divisor, so an item without parts does not divide by
                // zero.
                const float fill = static_cast<float>(opening->unlocked()) / static_cast<float>(std::max(1, opening->count()));
                Tween::To([barRef] { return barRef ? barRef->value() : 0.0f; },
                          [barRef](float v) {
                              if (Slider* b = barRef.get()) b->value(v);
                          },
                          fill, 0.5f)
                    .target(*bar);
            }
            // Last, so the buttons come back only when the model is home, with the price and state
            // that fit the remaining coins and parts.
            screen->UpdateButtons();
        });
    });
}

void ItemsScreen::Unlock() {
    Play(&Effect::Click);
    SetButtonsInteractable(false);
    Hud* router = hud();
    OverlayScreen* overlay = router ? router->overlayScreen.get() : nullptr;
    const auto* prefabs = GameItems();
    if (!overlay || !prefabs) return;
    const Vec3 from = commonUnlockCost ? commonUnlockCost->transform().position() : transform().position();
    Sequence sequence = overlay->AddCoins(from, -unlockStartCost, false, 1.0f);
    // Holds game indices of common items with no open part, while `stops` below holds positions
    // within this list; left[stops[n]] turns one into the other.
    std::vector<int> left;
    for (int i = 0; i < commonCount(); ++i)
        if (const Item* item = (*prefabs)[static_cast<size_t>(i)].get(); item && item->unlocked() == 0) left.push_back(i);
    if (left.empty()) return;
    // The roulette's stops are drawn now and its item saved with the price, so a game closed
    // while it spins keeps what was paid for; the spin then shows the draw.
    std::vector<size_t> stops;
    // With a single locked item there is nothing to spin: `stops` stays empty and that item wins
    // directly.
    if (left.size() >= 2) {
        size_t current = 0;
        for (int k = -15; k <= 14; ++k) {
            auto r = static_cast<size_t>(Random::Range(0, static_cast<int>(left.size())));
            // A repeated draw moves on by one, wrapping round, so each step visibly changes tile:
            // with 3 left and position 2 drawn twice, the second becomes 0. The last stop is the
            // winner.
            if (r == current) r = (r + 1) % left.size();
            current = r;
            stops.push_back(r);
        }
    }
    const int won = left[stops.empty() ? 0 : stops.back()];
    OpenPart(won);
    // The won item becomes the selected one before the spin starts, so the buttons refreshed after
    // the show belong to it.
    Data::item(won);
    const Ref<ItemsScreen> self(this);
    for (size_t step = 0; step < stops.size(); ++step) {
        // The tile's index is copied into the callback, as `left` and `stops` are gone by the time
        // it runs.
        sequence.AppendCallback([self, tile = left[stops[step]]] {
            if (ItemsScreen* screen = self.get()) screen->Highlight(tile);
            Play(&Effect::Click);
        });
        // Steps 0 to 29 map to -15 to 14: fifteen pauses of 0.1 s, then fifteen growing ones,
        // about 5.8 s in all.
        sequence.AppendInterval(RouletteStep(static_cast<int>(step) - 15));
    }
    sequence.AppendInterval(0.25f);
    sequence.AppendCallback([self, won] {
        ItemsScreen* screen = self.get();
        if (!screen) return;
        const int index = won;
        // The part is already saved but the tile still looks locked, so it is unlocked by hand
        // here. The bar is left alone because Upgrade(int) animates it, and the copy must be
        // active before its model flies.
        if (Image* back = At(screen->backs, index)) back->enabled(true);
        if (Toggle* tile = At(screen->toggles, index)) {
            tile->interactable(true);
            tile->SetIsOnWithoutNotify(true);
        }
        if (Text* unknown = At(screen->unknowns, index)) unknown->enabled(false);
        if (Item* item = At(screen->items, index)) item->gameObject().SetActive(true);
        screen->Upgrade(index);
    });
}

void ItemsScreen::Highlight(int index) {
    // Set without notifying, so that passing over a tile neither selects it nor saves it as the
    // selection.
    if (Toggle* tile = At(toggles, index)) tile->SetIsOnWithoutNotify(true);
}

void ItemsScreen::Close() {
    Play(&Effect::Closed);
    // Hiding comes first: it leads to OnDisable, which hands input back to the player before the
    // cut screen picks up the selected item.
    gameObject().SetActive(false);
    Hud* router = hud();
    const StageControls* player = router ? router->player.get() : nullptr;
    if (player && player->currentStage() == PlayerStage::Cut)
        if (CutScreen* cut = router->cutScreen.get()) cut->UpdateItem();
}

void ItemsScreen::OnEnable() {
    Hud* router = hud();
    if (StageControls* player = router ? router->player.get() : nullptr) player->enabled(false);
    // Refreshed on each opening, since parts may have been opened elsewhere while the screen was
    // hidden.
    UpdateItems();
    const Ref<RectTransform>* pages[] = {&commonPage, &mysteryPage, &levelPage};
    const Ref<Toggle>* tabs[] = {&commonTab, &mysteryTab, &levelTab};
    for (const auto* page : pages)
        if (RectTransform* p = page->get()) p->gameObject().SetActive(false);
    // The screen opens on the selected item's tab. The switches are set without notifying, so no
    // tab click sounds; an index beyond the three tabs leaves all pages hidden.
    if (const int t = tab(); t >= 0 && t < 3) {
        for (int i = 0; i < 3; ++i)
            if (Toggle* switch_ = tabs[i]->get()) switch_->SetIsOnWithoutNotify(i == t);
        if (RectTransform* page = pages[t]->get()) page->gameObject().SetActive(true);
    }
    if (Toggle* tile = At(toggles, Data::item())) {
        // Select ignores a tile that is off, so it is turned on first; Select then also refreshes
        // the buttons.
        tile->SetIsOnWithoutNotify(true);
        Select(*tile);
    }
}

void ItemsScreen::OnDisable() {
    if (GameObject* stage = modelStage.get()) stage->SetActive(false);  // its delayed hiding may never come
    Hud* router = hud();
    if (StageControls* player = router ? router->player.get() : nullptr) player->enabled(true);
}

void ItemsScreen::Update() {
    if (Input::GetKeyDown(Key::Back)) Close();
}

int ItemsScreen::commonCount() const {
    const auto* items = GameItems();
    // With fewer items than one page all of them are common; 0 without a game, which callers use
    // as an empty loop bound.
    return items ? std::min(perPage, static_cast<int>(items->size())) : 0;
}

int ItemsScreen::unlocked() const {
    const auto* items = GameItems();
    int owned = 0;
    // `items` needs no null test here: without a game commonCount is 0 and the loop body never
    // runs.
    for (int i = 0; i < commonCount(); ++i)
        if (const Item* item = (*items)[static_cast<size_t>(i)].get(); item && item->unlocked() > 0) ++owned;
    return owned;
}

Item* ItemsScreen::GetMysteryItem() const {
    const auto* items = GameItems();
    if (!items) return nullptr;
    std::vector<int> mystery;
    for (int i = perPage; i < std::min(2 * perPage, static_cast<int>(items->size())); ++i) mystery.push_back(i);
    // Shuffling first and taking the first incomplete item gives each incomplete one the same
    // chance. Partly opened items count, as progress below 1 is the only test.
    for (const int i : Shuffled(std::move(mystery)))
        if (Item* item = (*items)[static_cast<size_t>(i)].get(); item && item->progress() < 1.0f) return item;
    return nullptr;
}

Item* ItemsScreen::GetLevelItem(int set) const {
    const auto* items = GameItems();
    // The collectionSets test guards the division below.
    if (!items || set < 0 || collectionSets < 1) return nullptr;
    // Each run of collectionSets sets shares one item: with 4 sets and 9 per page, set 5 gives 18
    // + 1 = 19, while set 36 would be a tenth item and gives null.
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
        // Draws from all tabs. Indices start at 0, so an excludeIndex of -1 matches none.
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

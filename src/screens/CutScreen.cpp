/*
 * Drives the screen where one item at a time is shown, cut and upgraded part by part for coins.
 * `Show` clones the selected item from the game's list and slides it in, and `Hide` slides the
 * current one out and destroys it. Controls, hint and buttons stay off until the arrival
 * completes, then open according to how much of the item is unlocked. `item_` holds the item on
 * show, and delayed callbacks check it or their own `Ref` because the item may have been replaced
 * meanwhile. Swaps call `Hide` before `Show`, since `Show` overwrites `item_`.
 */
#include "screens/CutScreen.h"

#include <string>
#include <vector>

#include "core/Data.h"  // the selected item and the coins are saved values
#include "core/Game.h"
#include "effects/Effect.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/system/Log.h"
#include "platform/tween/Tween.h"
#include "screens/Hud.h"  // the player, as the screens drive it
#include "screens/ItemsScreen.h"
#include "screens/OverlayScreen.h"
#include "screens/Shown.h"
#include "services/Analytics.h"
#include "weapons/Item.h"

namespace ws {

namespace {

constexpr float kSlideDistance = 4.0f;
constexpr float kStrokeTime = 1.0f;
constexpr float kStrokeRest = 0.5f;
constexpr float kPriceFlight = 1.0f;
const Vec3 kPulse{0.2f, 0.2f, 0.2f};

Hud* Router() {
    const Game* game = Game::active();
    return game ? game->hud.get() : nullptr;
}

void Click() {
    if (Effect* effect = Effect::active()) effect->Click();
}

}  // namespace

int CutScreen::selected() {
    const Game* game = Game::active();
    const int count = game ? static_cast<int>(game->items.size()) : 0;
    const int index = Data::item();
    // The saved index can fall outside the list, so it is checked before use. The fallback to 0 is
    // not written back, and an empty list also gives 0, which is why callers test for emptiness
    // before indexing.
    if (index >= 0 && index < count) return index;
    if (count > 0)
        Log::Warning("the selected item " + std::to_string(index) + " is not in the item list; showing the first");
    return 0;
}

void CutScreen::selected(int index) { Data::item(index); }

StageControls* CutScreen::player() const {
    const Hud* hud = Router();
    return hud ? hud->player.get() : nullptr;
}

void CutScreen::Intro() {
    gameObject().SetActive(true);
    Show(1, 1.0f);
}

void CutScreen::Outro() {
    gameObject().SetActive(false);
    // The item was instantiated without a parent, so it still slides away after the screen's own
    // object is switched off.
    Hide(1, 1.0f);
}

void CutScreen::Show(int direction, float duration) {
    const Game* game = Game::active();
    if (!game || game->items.empty()) return;
    const Item* original = game->items[static_cast<size_t>(selected())].get();
    if (!original) return;
    Item& shown = scene().Instantiate(*original);
    item_ = &shown;
    shown.transform().localScale(original->transform().localScale() * itemScale);
    shown.Prepare();
    const Vec3 right = Vec3::right();
    // With direction 1 the item starts 4 units to the right and moves left by 4, ending at
    // `itemPosition`; -1 mirrors this.
    shown.transform().position(itemPosition + right * (kSlideDistance * static_cast<float>(direction)));
    HideTutorial();
    // The `ws::` is needed: inside the class a plain `Show` finds the member function, not the
    // free helper.
    ws::Show(nextItem, false);
    ws::Show(upgrade, false);
    if (StageControls* p = player()) p->CutDisable();

    Ref<CutScreen> self(this);
    Ref<Item> arriving(&shown);
    Tween::BlendableMoveBy(shown.transform(), right * (-kSlideDistance * static_cast<float>(direction)), duration)
        .onComplete([self, arriving] {
            CutScreen* screen = self.get();
            const Item* it = arriving.get();
            // An item already replaced by the next one has nothing more to open.
            if (!screen || !it || screen->item_.get() != it) return;
            // With no part unlocked there is nothing to swipe at, so the controls and the hint
            // stay off and just the buttons appear.
            if (it->unlocked() > 0) {
                screen->ShowTutorial();
                if (StageControls* p = screen->player()) p->CutEnable();
            }
            screen->UpdateButtons();
        });
}

void CutScreen::Hide(int direction, float duration) {
    Item* leaving = item_.get();
    if (!leaving) return;
    // Keeps its own reference because `item_` may already point to the next item when the slide
    // ends.
    Ref<Item> ref(leaving);
    Tween::BlendableMoveBy(leaving->transform(), Vec3::right() * (-kSlideDistance * static_cast<float>(direction)),
                           duration)
        .onComplete([ref] {
            if (Item* it = ref.get()) {
                it->StopRotate();
                it->scene().Destroy(it->gameObject());
            }
        });
}

void CutScreen::UpdateItem() {
    const Game* game = Game::active();
    Item* shown = item_.get();
    if (!game || game->items.empty()) return;
    const Item* chosen = game->items[static_cast<size_t>(selected())].get();
    // The same item is refreshed in place, so newly unlocked parts appear without a slide; a
    // different id, or no item on show, leads to a swap.
    if (shown && chosen && chosen->id == shown->id) {
        shown->UpdateLocked();
        if (shown->unlocked() > 0) {
            ShowTutorial();
            if (StageControls* p = player()) p->CutEnable();
        }
        UpdateButtons();
        return;
    }
    Hide(1, 1.0f);
    Show(1, 1.0f);
}

void CutScreen::UpdateButtons() {
    const Item* shown = item_.get();
    if (!shown) return;
    // A finished item offers the next one and an unfinished one offers the upgrade, so the two
    // buttons are not shown together.
    if (shown->progress() >= 1.0f) {
        ws::Show(nextItem, true);
        ws::Show(upgrade, false);
        return;
    }
    ws::Show(nextItem, false);
    Button* buy = upgrade.get();
    if (!buy) return;
    ws::Show(upgrade, true);
    buy->interactable(Data::coins() >= shown->startCost);
    Transform& face = buy->transform();
    // The pulse loops for ever and this method runs repeatedly, so the old one is stopped and the
    // scale reset first; otherwise pulses would overlap and start from a half-punched size.
    Tween::Kill(face);
    face.localScale(Vec3::one());
    if (buy->interactable()) Tween::PunchScale(face, kPulse, 1.0f, 2.0f, 1.0f).loops(-1, LoopType::Restart);
    if (Text* price = cost.get()) price->text("$" + std::to_string(shown->startCost));
}

void CutScreen::NextItem() {
    Click();
    if (const Hud* hud = Router())
        if (const ItemsScreen* items = hud->itemsScreen.get())
            if (const int index = items->GetRandom(Data::item()); index != -1) Data::item(index);
    Hide(1, 1.0f);
    Show(1, 1.0f);
}

void CutScreen::Upgrade() {
    Item* shown = item_.get();
    Button* buy = upgrade.get();
    Hud* hud = Router();
    OverlayScreen* overlay = hud ? hud->overlayScreen.get() : nullptr;
    // The button's `interactable` flag is also the guard against paying twice: it is cleared
    // below, before the price starts its flight.
    if (!shown || !buy || !buy->interactable() || !overlay) return;
    Click();
    buy->interactable(false);
    Tween::Kill(buy->transform());
    buy->transform().localScale(Vec3::one());
    const Vec3 pricePoint = cost ? cost->transform().position() : buy->transform().position();
    // The part is the player's from the moment it is paid for, so a game closed while the price
    // is in the air keeps it; the swipe waits until it shows.
    const int part = shown->unlocked();
    hud->UnlockParts(*shown, part + 1);
    if (StageControls* p = player()) p->CutDisable();
    Ref<CutScreen> self(this);
    // The negative amount makes this a payment; the part is revealed when the flight completes, 1
    // s later.
    overlay->AddCoins(pricePoint, -shown->startCost, false, kPriceFlight).onComplete([self, part] {
        if (CutScreen* screen = self.get()) screen->UpgradeItem(part);
    });
}

void CutScreen::UpgradeItem(int part) {
    Item* shown = item_.get();
    if (!shown) return;
    Analytics::Event("Item:CutUpgrade:" + shown->id);
    shown->SetUnlocked(part, true);
    if (Effect* effect = Effect::active()) effect->Unlock(shown->transform().position(), 1.0f);
    // The flight may end after the screen was left, and the controls must not be switched on for a
    // hidden screen.
    if (StageControls* p = player(); p && gameObject().activeInHierarchy()) p->CutEnable();
    UpdateButtons();
}

void CutScreen::ShowTutorial() {
    // Up to level 2 the hint shows at once; later it waits `kTutorialDelay`, and `HideTutorial`
    // can cancel it during that wait.
    if (Game::level() > 2)
        Invoke("EnableTutorial", kTutorialDelay, [this] { EnableTutorial(); });
    else
        EnableTutorial();
}

void CutScreen::HideTutorial() {
    CancelInvoke("EnableTutorial");
    if (GameObject* panel = tutorial.get()) panel->SetActive(false);
    fingerSequence_.Kill();
}

void CutScreen::EnableTutorial() {
    if (GameObject* panel = tutorial.get()) panel->SetActive(true);
    // Showing the hint twice in a row would otherwise leave two endless loops moving the same
    // finger.
    fingerSequence_.Kill();
    RectTransform* hand = finger.get();
    if (!hand) return;
    hand->localPosition(kFingerPath.front());
    PathOptions options;
    options.local = true;
    // The finger stands on the first point; the stroke runs to the second.
    fingerSequence_ = Tween::Sequence();
    // One round takes 0.5 + 1.0 + 0.5 = 2 s, after which the restart puts the finger back on the
    // first point.
    fingerSequence_.AppendInterval(kStrokeRest)
        .Append(Tween::Path(*hand, std::vector<Vec3>(kFingerPath.begin() + 1, kFingerPath.end()), kStrokeTime, options)
                    .ease(Ease::Linear))
        .AppendInterval(kStrokeRest);
    fingerSequence_.loops(-1, LoopType::Restart).target(*hand);
}

void CutScreen::CutPrepare() { HideTutorial(); }

void CutScreen::CutCancel() { ShowTutorial(); }

void CutScreen::Cutted() {
    // The item stops turning and hides its locked parts here, and both buttons go until
    // `UpdateButtons` runs again.
    if (Item* shown = item_.get()) {
        shown->HideLocked();
        shown->StopRotate();
        Analytics::Event("Item:Hit:" + shown->id);
    }
    ws::Show(upgrade, false);
    ws::Show(nextItem, false);
}

}  // namespace ws

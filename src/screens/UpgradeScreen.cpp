/*
 * Offers another part of a partly opened item in exchange for an advert, before the level goes on
 * to the cut. Intro picks the item at random, drops a copy of it in on a stand and brings up the
 * two buttons. Watch and Skip both lead to CutStage, Watch by way of the collected item when the
 * advert was rewarded. Steps towards the cut that finish later carry the value `_offer` had when
 * they began; Outro raises it, so those left from an old offer stop.
 */
#include "screens/UpgradeScreen.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "core/Game.h"
#include "effects/Effect.h"
#include "platform/render/Screen.h"  // the ribbon waits half a screen up
#include "platform/scene/Scene.h"
#include "platform/system/Random.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "screens/Hud.h"
#include "screens/OutOfSight.h"
#include "screens/MainScreen.h"
#include "screens/StageControls.h"
#include "services/Ads.h"
#include "services/Analytics.h"
#include "weapons/Item.h"

namespace ws {

namespace {

// The stand falls from this far above its resting place, and this far below it when declined.
constexpr float kDropHeight = 4.0f;
constexpr float kDropAway = 2.0f;
constexpr float kLeaveTime = 0.5f;
constexpr float kSkipGrow = 0.25f;
constexpr float kRibbonIn = 1.0f;
// The name ties the repeating check in Intro to its cancelling in Outro, so both must use the same
// one.
constexpr const char* kCheckAd = "CheckAd";
// Smaller than on the cut, so the item fits on its plate beside the weapon.
constexpr float kItemScale = 0.8f;

// An item not begun (0) and a finished one (1) are both left out.
bool PartlyOpen(const Item& item) {
    const float progress = item.progress();
    return progress > 0.0f && progress < 1.0f;
}

}  // namespace

Game* UpgradeScreen::game() { return Game::active(); }
int UpgradeScreen::level() { return Game::level(); }

Hud* UpgradeScreen::hud() const {
    const Game* g = game();
    return g ? g->hud.get() : nullptr;
}

// Records the ribbon's place in the layout as its resting point, so this has to run before Intro
// first moves it.
void UpgradeScreen::Awake() {
    if (const RectTransform* rest = ribbon.get()) {
        const Transform& t = *rest;
        ribbonDown = t.localPosition();
        ribbonUp = ribbonDown + OutOfSight(*rest);
    }
}

// The levels are 7, 12, 17 and so on: 12 - 2 is 10, which 5 divides. Level 2 would fit the
// remainder but is below 7. Even then the answer is false unless some item is partly open.
bool UpgradeScreen::HasUpgrade() {
    const int at = level();
    // The second weapon of every set from the second set on.
    if (at < 7 || (at - 2) % 5 != 0) return false;
    const Game* g = game();
    if (!g) return false;
    return std::any_of(g->items.begin(), g->items.end(), [](const Ref<Item>& ref) {
        const Item* item = ref.get();
        return item && PartlyOpen(*item);
    });
}

Item& UpgradeScreen::CreateItem(const Item& original, Transform& parent) {
    Item& shown = parent.gameObject().scene().Instantiate(original, &parent);
    shown.transform().localPosition(Vec3::zero());
    shown.transform().localScale(original.transform().localScale() * kItemScale);
    shown.OnlyPart();
    shown.Rotate();
    return shown;
}

void UpgradeScreen::Intro() {
    const Game* g = game();
    if (!g) return;
    // A fresh random key per item, so every partly opened item is as likely as the others.
    std::vector<std::pair<float, const Item*>> shuffled;
    for (const Ref<Item>& ref : g->items)
        if (const Item* item = ref.get()) shuffled.emplace_back(Random::value(), item);
    std::sort(shuffled.begin(), shuffled.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    // The first partly open item in key order wins. With none, the stand comes down without an
    // item, and an advert watched to its close then ends as a skip.
    const Item* chosen = nullptr;
    for (const auto& entry : shuffled)
        if (PartlyOpen(*entry.second)) {
            chosen = entry.second;
            break;
        }

    gameObject().SetActive(true);
    Button* watch = upgrade.get();
    Button* decline = skip.get();
    if (decline) {
        // Active but of zero size: it grows in 0.25 seconds, after the stand has dropped and the
        // pause has passed.
        decline->transform().localScale(Vec3::zero());
        decline->gameObject().SetActive(true);
    }
    if (watch) {
        watch->transform().localScale(Vec3(1, 1, 1));
        watch->gameObject().SetActive(true);
        Tween::Kill(watch->transform());
        watch->interactable(false);
    }

    Sequence sequence = Tween::Sequence();
    if (const GameObject* stand = upgradePrefab.get()) {
        GameObject& copy = scene().Instantiate(*stand);
        copy.SetActive(true);
        Transform& placed = copy.transform();
        _holder = &placed;
        if (chosen) _item = &CreateItem(*chosen, placed);
        // Lifted by 4 and then moved by -4, so the stand ends where its template put it. The item
        // is its child and comes along.
        placed.position(placed.position() + Vec3(0, kDropHeight, 0));
        sequence.Append(Tween::BlendableMoveBy(placed, Vec3(0, -kDropHeight, 0), kDropIn));
    } else {
        sequence.AppendInterval(kDropIn);
    }
    sequence.AppendInterval(kSkipPause);
    if (decline) sequence.Append(Tween::Scale(decline->transform(), 1.0f, kSkipGrow));
    sequence.target(gameObject());

    if (animateRibbon)
        if (RectTransform* band = ribbon.get()) {
            band->localPosition(ribbonUp);
            Tween::LocalMove(*band, ribbonDown, kRibbonIn);
        }
    // The first check comes one `kAdCheck` from now, and the checks repeat until Outro cancels
    // them.
    InvokeRepeating(kCheckAd, kAdCheck, kAdCheck, [this] { CheckAd(); });
}

void UpgradeScreen::CheckAd() {
    Hud* router = hud();
    Button* watch = upgrade.get();
    Text* caption = adText.get();
    if (router && watch && caption) router->CheckAd(*watch, *caption, "Upgrade");
}

void UpgradeScreen::HideButtons() {
    if (Button* decline = skip.get()) decline->gameObject().SetActive(false);
    if (Button* watch = upgrade.get()) {
        watch->gameObject().SetActive(false);
        Tween::Kill(watch->transform());
    }
}

// Hides the screen once the ribbon is up, or at once without one. The stand is a separate object
// in the scene and is not hidden with it.
void UpgradeScreen::LeaveRibbon() {
    RectTransform* band = animateRibbon ? ribbon.get() : nullptr;
    if (!band) {
        gameObject().SetActive(false);
        return;
    }
    const Ref<UpgradeScreen> self(this);
    Tween::LocalMove(*band, ribbonUp, kLeaveTime).onComplete([self] {
        if (UpgradeScreen* s = self.get()) s->gameObject().SetActive(false);
    });
}

void UpgradeScreen::CutStage(int offer) const {
    // An offer taken down meanwhile (the level skipped or restarted) leads nowhere.
    if (offer != _offer) return;
    const Hud* router = hud();
    if (StageControls* controls = router ? router->player.get() : nullptr) controls->CutStage();
}

void UpgradeScreen::Watch() {
    const Game* g = game();
    Ads* ads = g ? g->ads.get() : nullptr;
    // Without a loaded advert nothing would ever close it: the offer stays, and the skip with it.
    if (!ads || !ads->IsRewardedReady()) return;
    if (Effect* effect = Effect::active()) effect->Click();
    HideButtons();
    // Shared by the two callbacks, which may run after this method has returned: the reward sets
    // it, the closing reads it.
    const auto watched = std::make_shared<bool>(false);
    const Ref<UpgradeScreen> self(this);
    const int offer = _offer;
    // The part is saved the moment it is earned, so a game closed over the advert keeps it; the
    // screen moves on only when the advert has closed.
    ads->Rewarded(
        [self, watched, offer] {
            UpgradeScreen* s = self.get();
            Item* shown = s && s->_offer == offer ? s->_item.get() : nullptr;
            // A second reward call for the same advert adds no further part.
            if (!shown || *watched) return;
            *watched = true;
            if (Hud* router = s->hud())
                router->UnlockParts(*shown, shown->unlocked() + 1);
            else
                shown->unlocked(shown->unlocked() + 1);
            Analytics::Event("Item:AdUpgrade:" + shown->id);
        },
        [self, watched, offer] {
            UpgradeScreen* s = self.get();
            if (!s || s->_offer != offer) return;
            Item* shown = s->_item.get();
            // Closed without the reward, or with no item to give: the same way out as declining.
            if (!*watched || !shown) {
                s->Skip();
                return;
            }
            s->LeaveRibbon();
            Hud* router = s->hud();
            MainScreen* main = router ? router->mainScreen.get() : nullptr;
            if (!main) {
                s->CutStage(offer);
                return;
            }
            // The stand goes as the weapon comes back for the cut, rather than vanishing under it.
            main->CollectItem(*shown).AppendCallback([self, offer] {
                UpgradeScreen* screen = self.get();
                if (!screen || screen->_offer != offer) return;
                // Here the cut starts while the stand is still falling; Skip passes true, and the
                // cut waits out the 0.5 seconds.
                screen->DropStand(false);
                screen->CutStage(offer);
            });
        },
        kPlacement);
}

void UpgradeScreen::Skip() {
    HideButtons();
    LeaveRibbon();
    DropStand(true);
}

void UpgradeScreen::DropStand(bool thenCut) {
    Transform* placed = _holder.get();
    if (!placed) {
        // With no stand there is no fall to wait for, so the cut follows at once.
        if (thenCut) CutStage(_offer);
        return;
    }
    const Ref<UpgradeScreen> self(this);
    const int offer = _offer;
    Tween::BlendableMoveBy(*placed, Vec3(0, -kDropAway, 0), kLeaveTime).onComplete([self, offer, thenCut] {
        if (const UpgradeScreen* s = self.get(); s && thenCut) s->CutStage(offer);
    });
}

void UpgradeScreen::Outro() {
    // Raised before anything is taken down: an advert callback that carries offer 3 now finds 4
    // and does nothing.
    ++_offer;
    CancelInvoke(kCheckAd);
    if (Item* shown = _item.get()) {
        shown->StopRotate();
        scene().Destroy(shown->gameObject());
    }
    _item = nullptr;
    if (Transform* placed = _holder.get()) {
        // Killed first, so no fall runs on for a stand that is being destroyed.
        Tween::Kill(*placed);
        scene().Destroy(placed->gameObject());
    }
    _holder = nullptr;
    gameObject().SetActive(false);
}

}  // namespace ws

/*
 * Keeps the gift bar, the level-item bar and the badge in step with the saved data and the running
 * game. `AddAccuracy` and `AddItemLevel` work out a bar's new fill and hand it to `FlyInto`, which
 * builds the flight, while `CollectItem` builds its own on the item and the icon. Data is saved
 * before the first step is appended, so the result stands even if an animation never ends.
 */
#include "screens/MainScreen.h"

#include <algorithm>
#include <string>

#include "core/Data.h"
#include "core/Game.h"
#include "effects/Effect.h"
#include "platform/math/Mathf.h"  // half-to-even rounding
#include "platform/render/Camera.h"  // where the icon lies at the item's depth
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"
#include "screens/Hud.h"
#include "screens/ItemsScreen.h"
#include "weapons/Item.h"

namespace ws {

namespace {

// With `giftMax` at 200, 100 points show as 0.425 and 199 as about 0.846; the jump to 1 marks the
// gift as due.
constexpr float kGiftWait = 0.85f;

// The point at the depth `z` that the camera shows at `screen`.
Vec3 AtDepth(const Camera& camera, Vec3 screen, float z) {
    const Ray ray = camera.ScreenPointToRay(screen);
    // A ray parallel to the plane would divide by zero below, so its origin's x and y are kept.
    if (ray.direction.z == 0.0f) return {ray.origin.x, ray.origin.y, z};
    return ray.GetPoint((z - ray.origin.z) / ray.direction.z);
}

}  // namespace

float MainScreen::giftFill() const {
    const int gift = Data::gift();
    if (gift >= giftMax) return 1.0f;
    return static_cast<float>(gift) * kGiftWait / static_cast<float>(giftMax);
}

float MainScreen::itemFill() {
    // A negative number's remainder is negative in C++, so 25 is added and the remainder taken
    // again: level 0 gives 24, not -1.
    const int place = ((Game::level() - 1) % kItemLevels + kItemLevels) % kItemLevels;
    return static_cast<float>(place) / static_cast<float>(kItemLevels);
}

Game* MainScreen::game() const { return Game::active(); }

Hud* MainScreen::hud() const {
    const Game* g = game();
    return g ? g->hud.get() : nullptr;
}

void MainScreen::Start() {
    if (Image* badge = notification.get())
        Tween::PunchRotation(badge->transform(), Vec3(0, 0, 30), 1.0f, 4.0f, 1.0f).loops(-1);
    if (Text* label = accuracyAdd.get()) label->gameObject().SetActive(false);
    if (Image* bar = giftProgress.get()) bar->fillAmount(giftFill());
    if (Image* bar = itemProgress.get()) bar->fillAmount(itemFill());
    CheckNotification();
}

Sequence MainScreen::AddAccuracy(Vec3 point, float accuracy) {
    // An accuracy outside 0..1 is a caller's slip: it counts as the nearest end.
    const int points = Mathf::RoundToInt(Mathf::Clamp01(accuracy) * 100.0f);
    // Saved before the bar is looked up, so the points count without it, and `giftFill` below
    // reads the new total: 150 + 87 = 237 passes 200 and fills the bar.
    Data::gift(Data::gift() + points);
    Image* bar = giftProgress.get();
    if (!bar) return Tween::Sequence();
    return FlyInto(*bar, point, "+" + std::to_string(points) + "%", giftFill());
}

Sequence MainScreen::AddItemLevel(Vec3 point) {
    Image* bar = itemProgress.get();
    if (!bar) return Tween::Sequence();
    // The text is a literal for one step of 25 (100 / 25), so a change to `kItemLevels` has to
    // change it too.
    return FlyInto(*bar, point, "+4%", itemFill());
}

Sequence MainScreen::FlyInto(Image& bar, Vec3 point, const std::string& text, float fill) {
    Sequence flight = Tween::Sequence();
    const Text* original = accuracyAdd.get();
    if (!original) return flight;
    Text& label = scene().Instantiate(*original, original->transform().parent());
    label.text(text);
    label.gameObject().SetActive(true);
    label.transform().position(point);

    flight.Append(Tween::Move(label.transform(), bar.transform().position(), 1.0f));
    // The callbacks run a second or more later, when the label or the bar may be gone, so they
    // hold a `Ref` and check it instead of keeping a plain reference.
    const Ref<Text> copy(&label);
    flight.AppendCallback([copy] {
        Effect* effect = Effect::active();
        if (effect) effect->MoneyText();
        if (Text* gone = copy.get()) gone->scene().Destroy(gone->gameObject());
        if (effect) effect->LightVibro();
    });
    const Ref<Image> filled(&bar);
    flight.Append(Tween::To([filled] { const Image* b = filled.get(); return b ? b->fillAmount() : 0.0f; },
                            [filled](float v) { if (Image* b = filled.get()) b->fillAmount(v); }, fill, 1.0f)
                      .target(bar));
    if (Transform* holder = bar.transform().parent())
        flight.Join(Tween::PunchScale(*holder, Vec3(0.2f, 0.2f, 0.2f), 0.5f, 2.0f, 1.0f));
    return flight;
}

Sequence MainScreen::CollectItem(Item& item) {
    Sequence flight = Tween::Sequence();
    Transform& flying = item.transform();
    if (const Game* g = game()) {
        // Matched by id, not by address, so a copy of a listed item is found too; an unknown id
        // leaves the saved selection as it was.
        const auto found = std::find_if(g->items.begin(), g->items.end(), [&item](const Ref<Item>& entry) {
            const Item* e = entry.get();
            return e && e->id == item.id;
        });
        if (found != g->items.end()) Data::item(static_cast<int>(found - g->items.begin()));
    }
    Image* icon = itemsIcon.get();
    const Camera* camera = Camera::main();
    if (!icon || !camera) return flight;

    // The icon lies in screen pixels and the item in the scene, so the target is the point behind
    // the icon at the item's own depth.
    const Vec3 target = AtDepth(*camera, icon->transform().position(), flying.position().z);
    // Different easings bend the path: at half time x has gone half the way but y only a quarter.
    flight.Append(Tween::MoveX(flying, target.x, 1.0f).ease(Ease::Linear));
    flight.Join(Tween::MoveY(flying, target.y, 1.0f).ease(Ease::InQuad));
    flight.Join(Tween::Scale(flying, 0.0f, 1.0f).ease(Ease::InExpo));
    Transform& swelling = icon->transform();
    flight.Append(Tween::Scale(swelling, 1.2f, 0.1f));
    flight.Append(Tween::Scale(swelling, 1.0f, 0.2f));
    const Ref<Transform> collected(&flying);
    flight.AppendCallback([collected] {
        if (const Transform* t = collected.get()) Tween::Kill(*t);
    });
    return flight;
}

bool MainScreen::NotificationDue() {
    const Game* game = Game::active();
    if (!game) return false;
    const int coins = Data::coins();
    // The owned common items are measured against every item of the three tabs, as designed.
    const ItemsScreen* items = game->hud ? game->hud->itemsScreen.get() : nullptr;
    if (items && items->unlocked() < static_cast<int>(game->items.size()) && coins >= items->unlockStartCost) return true;
    for (const Ref<Item>& ref : game->items) {
        const Item* item = ref.get();
        if (!item) continue;
        const int open = item->unlocked();
        // Skips items not begun (0 open) and finished ones (all open): with 2 of 5 parts open, the
        // badge is due once the coins reach `startCost`.
        if (open > 0 && open != item->count() && coins >= item->startCost) return true;
    }
    return false;
}

void MainScreen::CheckNotification() {
    // `OverlayScreen::UpdateCoinsCount` calls this too, so the badge follows the balance.
    if (Image* badge = notification.get()) badge->gameObject().SetActive(NotificationDue());
}

void MainScreen::OpenItems() {
    Hud* router = hud();
    if (ItemsScreen* items = router ? router->itemsScreen.get() : nullptr) items->gameObject().SetActive(true);
}

void MainScreen::Click() {
    if (Effect* effect = Effect::active()) effect->Click();
}

}  // namespace ws

/*
 * Saves changes to the coin balance and shows them on the counter. `AddCoins` stores the new
 * balance first and then flies a copied label: a price refreshes the counter as the label leaves,
 * an award only when it lands. Both go through `PunchCoins`, which calls `UpdateCoinsCount`, and
 * that also refreshes the main screen's badge.
 */
#include "screens/OverlayScreen.h"

#include <algorithm>
#include <limits>
#include <string>

#include "core/Data.h"
#include "core/Game.h"
#include "effects/Effect.h"
#include "platform/render/Camera.h"  // scene points into the interface
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"
#include "screens/Hud.h"
#include "screens/MainScreen.h"

namespace ws {

namespace {

// The balance never wraps round, however large an award or a price.
int Added(int balance, int count) {
    // Summed in 64 bits, where two ints cannot overflow, then clamped: 2147483647 + 1 stays
    // 2147483647.
    const long long sum = static_cast<long long>(balance) + count;
    return static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void MoneyText() {
    if (Effect* effect = Effect::active()) effect->MoneyText();
}

}  // namespace

void OverlayScreen::Start() {
    UpdateCoinsCount();
    if (Text* label = coinPlus.get()) label->gameObject().SetActive(false);
}

Sequence OverlayScreen::AddCoins(Vec3 point, int count, bool isGift, float duration) {
    Data::coins(Added(Data::coins(), count));
    Sequence flight = Tween::Sequence();
    Text* counter = coinCount.get();
    const Text* original = coinPlus.get();
    if (!counter || !original) {
        // Without its widgets the balance still changes; the flight is an empty step callers can extend.
        UpdateCoinsCount();
        return flight;
    }

    Transform& counterTransform = counter->transform();
    // The drawn width in world units, with the counter's scale applied. Half of it to the left of
    // the counter's position is the flight's end: position 1000 and width 120 give 940.
    const float width = counterTransform.TransformVector(Vec3(counter->preferredWidth(), 0, 0)).magnitude();
    const Vec3 counterMiddle = counterTransform.position() - counterTransform.right() * (width * 0.5f);

    Text& label = scene().Instantiate(*original, counterTransform.parent());
    Vec3 destination;
    if (count <= 0) {
        // Widened before the sign is turned, since the lowest int has no positive counterpart. A
        // count of 0 comes here too and reads "-$0".
        label.text("-$" + std::to_string(-static_cast<long long>(count)));
        label.transform().position(counterMiddle);
        PunchCoins();
        destination = point;
    } else {
        label.text("+$" + std::to_string(count));
        label.transform().position(point);
        destination = counterMiddle;
    }
    label.gameObject().SetActive(true);
    Transform& flying = label.transform();
    if (isGift) flying.localScale(flying.localScale() * 2.0f);

    flight.AppendInterval(isGift ? 1.0f : 0.0f);
    flight.Append(Tween::Move(flying, destination, duration));
    // The scale is read now, after any doubling, so a gift's label ends at the template's size and
    // another at half of it.
    flight.Join(Tween::Scale(flying, flying.localScale() * 0.5f, duration));
    const Ref<OverlayScreen> self(this);
    const Ref<Text> copy(&label);
    flight.AppendCallback([self, copy, count] {
        if (count > 0)
            if (OverlayScreen* overlay = self.get()) overlay->PunchCoins();
        MoneyText();
        if (Text* gone = copy.get()) gone->scene().Destroy(gone->gameObject());
    });
    return flight;
}

void OverlayScreen::PunchCoins() {
    UpdateCoinsCount();
    Text* counter = coinCount.get();
    if (!counter) return;
    Transform& punched = counter->transform();
    // A punch still playing is stopped and the scale reset first; otherwise quick repeats would
    // start from a swollen size and could leave the counter there.
    Tween::Kill(punched);
    punched.localScale(Vec3::one());
    Tween::PunchScale(punched, punched.localScale() * 0.5f, 0.5f, 2.0f, 1.0f);
    if (Effect* effect = Effect::active()) effect->LightVibro();
}

void OverlayScreen::UpdateCoinsCount() {
    if (Text* counter = coinCount.get()) counter->text("$" + std::to_string(Data::coins()));
    const Game* game = Game::active();
    const Hud* hud = game ? game->hud.get() : nullptr;
    if (MainScreen* main = hud ? hud->mainScreen.get() : nullptr) main->CheckNotification();
}

void OverlayScreen::AddCoinCheat(int count) {
    Data::coins(Added(Data::coins(), count));
    UpdateCoinsCount();
}

Vec3 OverlayScreen::InterfacePoint(Vec3 world) {
    const Camera* camera = Camera::main();
    if (!camera) return world;
    const Vec3 screen = camera->WorldToScreenPoint(world);
    // The screen point's z is a depth, which means nothing in the interface, so it is set to 0.
    return {screen.x, screen.y, 0};
}

}  // namespace ws

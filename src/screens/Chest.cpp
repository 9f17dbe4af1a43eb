/*
 * Runs the bonus chest, from the lid animation to paying out its coins. `Open` and `FailOpen`
 * start an animation, and the relay on the same object calls back into `Opened`, which raises
 * `OnOpened` for whoever waits. `Collect` then builds one sequence of timed callbacks that launch
 * the coins towards a screen label, count them up there and finally hand the sum to the coin
 * overlay. The callbacks run long after `Collect` has returned, so they hold `Ref`s and look each
 * object up again before using it.
 */
#include "screens/Chest.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/Game.h"
#include "effects/Effect.h"
#include "platform/render/Camera.h"  // the label's place seen in the scene
#include "platform/system/Random.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"
#include "screens/AnimationEventProxy.h"
#include "screens/Hud.h"
#include "screens/OverlayScreen.h"

namespace ws {

namespace {

constexpr float kTipTime = 1.0f;
const Vec3 kTipAngles{-15, 0, 0};
constexpr float kFirstCoin = 0.5f;
constexpr float kCoinSpread = 2.0f;  // seconds over which the coins leave
constexpr float kCoinFlight = 0.5f;
constexpr float kCoinRise = 1.0f;
constexpr float kCoinWobble = 0.3f;
const Vec3 kCoinLanded{0.1f, 0.1f, 0.1f};
constexpr float kCreditFlight = 0.5f;

// Where a point of the interface (screen pixels) lies in the scene, as deep as `near` is.
Vec3 SceneAt(Vec3 interfacePoint, Vec3 near) {
    // The depth is the distance from the camera to `near`, so a coin flies to the label without
    // coming much closer or going further off. With no camera the coin's own place is returned and
    // it lands where it started.
    const Camera* camera = Camera::main();
    if (!camera) return near;
    const float depth = Vec3::Distance(camera->transform().position(), near);
    return camera->ScreenToWorldPoint(Vec3(interfacePoint.x, interfacePoint.y, depth));
}

OverlayScreen* Overlay() {
    const Game* game = Game::active();
    const Hud* hud = game ? game->hud.get() : nullptr;
    return hud ? hud->overlayScreen.get() : nullptr;
}

}  // namespace

void Chest::Awake() {
    // Listeners are not copied with a template, so every chest wires its own relay.
    if (auto* relay = gameObject().GetComponent<AnimationEventProxy>()) {
        const Ref<Chest> self(this);
        relay->trigger.AddListener([self] {
            if (Chest* c = self.get()) c->Opened();
        });
    }
}

int Chest::worth() const {
    // Counts direct children, so 7 coins give 700; a chest without a `money` object is worth 0.
    const GameObject* coins = money.get();
    return coins ? kCoinValue * static_cast<int>(coins->transform().children().size()) : 0;
}

void Chest::Open() {
    if (Animator* a = animator.get()) a->Play("Shake");
}

void Chest::FailOpen() {
    if (Animator* a = animator.get()) a->Play("ShakeOnly");
}

void Chest::Opened() { OnOpened.Invoke(); }

Sequence Chest::Collect(Text& label) {
    Sequence sequence = Tween::Sequence();
    sequence.Append(Tween::Rotate(transform(), kTipAngles, kTipTime, RotateMode::Fast));
    label.gameObject().SetActive(true);
    label.text("$0");
    // Shared by the landing callbacks, which outlive this call, so a local counter would not do.
    auto total = std::make_shared<int>(0);
    const Ref<Text> shown(&label);

    std::vector<Transform*> coins;
    if (GameObject* inside = money.get())
        for (Transform* coin : inside->transform().children()) coins.push_back(coin);
    // Ten coins leave 0.2 s apart, from 0.5 s to 2.3 s, and the last lands at 2.8 s.
    const float step = coins.empty() ? 0.0f : kCoinSpread / static_cast<float>(coins.size());
    for (size_t i = 0; i < coins.size(); ++i) {
        const Ref<Transform> coin(coins[i]);
        const bool ring = i % 2 == 0;
        sequence.InsertCallback(kFirstCoin + static_cast<float>(i) * step, [coin, ring, shown, total] {
            Transform* c = coin.get();
            const Text* to = shown.get();
            if (!c || !to) return;
            if (ring)
                if (Effect* effect = Effect::active()) effect->Money();
            // These tweens run beside the sequence, not inside it, so they add nothing to its
            // length; the closing callback is what stretches it to the last landing.
            const Vec3 from = c->position();
            const Vec3 over = from + Vec3(0, kCoinRise, 0) + Random::insideUnitSphere() * kCoinWobble;
            const Vec3 landing = SceneAt(to->transform().position(), from);
            Tween::Path(*c, {over, landing}, kCoinFlight, {PathType::CatmullRom});
            Tween::Rotate(*c, Random::insideUnitSphere() * 180.0f, kCoinFlight, RotateMode::Fast);
            Tween::Scale(*c, kCoinLanded, kCoinFlight).onComplete([coin, shown, total] {
                if (Transform* landed = coin.get()) landed->localScale(Vec3(0, 0, 0));
                *total += kCoinValue;
                if (Text* t = shown.get()) t->text("$" + std::to_string(*total));
                if (Effect* effect = Effect::active()) effect->LightVibro();
            });
        });
    }
    // The credit waits for the last coin to land; it is the chest's worth, whatever the label reads.
    const float lastLanding = coins.empty() ? 0.0f : kFirstCoin + step * static_cast<float>(coins.size() - 1) + kCoinFlight;
    // Taken now and captured by value, so later changes to the children cannot alter the credit.
    const int worthInside = worth();
    // An empty chest still waits out the 1 s tip before its label is hidden.
    sequence.InsertCallback(std::max(kTipTime, lastLanding), [shown, worthInside] {
        Text* t = shown.get();
        if (!t) return;
        t->text("$" + std::to_string(worthInside));
        t->gameObject().SetActive(false);
        if (OverlayScreen* overlay = Overlay()) overlay->AddCoins(t->transform().position(), worthInside, false, kCreditFlight);
    });
    return sequence;
}

}  // namespace ws

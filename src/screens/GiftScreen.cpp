/*
 * Runs the mystery gift from the box's flight to the move to the sets screen. `Intro` makes a
 * holder object in the world, flies a copy of the box into it and polls for an ad; `Open` or
 * `Skip` ends the offer. `OpenGift` picks and records the prize at once, then plays it as one
 * tween sequence whose last callback calls `SetStage`. `Outro` drops the holder with its children.
 * `shown_` ties the polling, the ad's result and the closing steps to the showing that started
 * them: each compares the number it captured and leaves the screen alone if it has changed.
 */
#include "screens/GiftScreen.h"

#include <memory>
#include <string>

#include "core/Data.h"
#include "core/Game.h"
#include "effects/Effect.h"
#include "platform/render/Camera.h"  // where the gift bar lies at the box's depth
#include "platform/render/Screen.h"  // the ribbon waits half a screen up
#include "platform/scene/Scene.h"
#include "platform/tween/Tween.h"
#include "screens/GiftOpening.h"
#include "screens/Hud.h"
#include "screens/OutOfSight.h"
#include "screens/ItemsScreen.h"
#include "screens/MainScreen.h"
#include "screens/OverlayScreen.h"
#include "screens/Shown.h"
#include "services/Ads.h"
#include "services/Analytics.h"
#include "weapons/Item.h"
#include "weapons/Weapon.h"

namespace ws {

namespace {

constexpr const char* kCheckAd = "CheckAd";
constexpr Vec3 kStepAside{2.0f, 0.0f, 0.0f};
constexpr Vec3 kGlowAt{0.0f, 0.31f, 1.2f};
constexpr float kFlight = 1.0f;
constexpr float kSkipWait = 2.0f;
constexpr float kSkipGrow = 0.25f;
constexpr float kRibbonTime = 1.0f;
constexpr Vec3 kCoinsAbove{0.0f, 0.3f, 0.0f};
constexpr Vec3 kItemAbove{0.0f, 0.1f, 0.0f};
constexpr Vec3 kDrop{0.0f, -4.0f, 0.0f};
// How far the opened box falls as its prize comes out: out of the camera's view, lid and all,
// even as it tips toward the viewer.
constexpr float kBoxFall = 2.5f;

// One axis of a transform's scale, tweened on its own so that squash and stretch can pull apart.
TweenHandle ScaleAxis(Transform& t, int axis, float to, float duration) {
    // Both lambdas go through this ref, so if it comes back null in mid-tween the getter reads 0
    // and the setter writes nothing.
    const Ref<Transform> target(&t);
    return Tween::To(
               [target, axis] {
                   const Transform* s = target.get();
                   return s ? (axis == 0 ? s->localScale().x : s->localScale().y) : 0.0f;
               },
               [target, axis](float v) {
                   Transform* s = target.get();
                   if (!s) return;
                   // The scale is read afresh and just one component replaced, so an x tween and a
                   // y tween can run in the same frame without undoing each other.
                   Vec3 scale = s->localScale();
                   (axis == 0 ? scale.x : scale.y) = v;
                   s->localScale(scale);
               },
               to, duration)
        .target(t);
}

}  // namespace

Hud* GiftScreen::hud() const {
    const Game* game = Game::active();
    return game ? game->hud.get() : nullptr;
}

// The ribbon's laid-out place becomes its resting one, so this has to run before `Intro` or
// `Outro` moves the band.
void GiftScreen::Awake() {
    if (const RectTransform* band = ribbon.get()) {
        ribbonDown_ = band->localPosition();
        ribbonUp_ = ribbonDown_ + OutOfSight(*band);
    }
}

void GiftScreen::OnDisable() {
    // Taken down without its outro (a retry, a skipped level): nothing of it may stay in the world.
    ++shown_;
    CancelInvoke(kCheckAd);
    // The hop loops without end, so it is stopped before its box is destroyed with the holder.
    if (bounce_.isActive()) bounce_.Kill();
    // After an `Outro` the holder is already null here, which leaves the falling one to the drop's
    // own callback.
    if (Transform* carrier = holder_.get()) scene().Destroy(carrier->gameObject());
    holder_ = nullptr;
    gift_ = nullptr;
}

void GiftScreen::HideButtons() {
    Show(watch, false);
    Show(skip, false);
}

// Follows the camera's ray through the bar until it meets the plane z = `depth`. With the ray's
// origin at z = -2, a direction z of 0.8 and a depth of 1.2, the factor is 3.2 / 0.8 = 4, and -2 +
// 4 x 0.8 gives 1.2 again.
Vec3 GiftScreen::GiftBarPoint(float depth) const {
    const Hud* router = hud();
    const MainScreen* main = router ? router->mainScreen.get() : nullptr;
    const Image* bar = main ? main->giftProgress.get() : nullptr;
    const Camera* camera = Camera::main();
    if (!bar || !camera) return {0, 0, depth};
    const Ray ray = camera->ScreenPointToRay(bar->transform().position());
    // A ray parallel to that plane never meets it, and the division below would be by zero.
    if (ray.direction.z == 0.0f) return {ray.origin.x, ray.origin.y, depth};
    return ray.GetPoint((depth - ray.origin.z) / ray.direction.z);
}

void GiftScreen::Intro() {
    gameObject().SetActive(true);
    // The polling lambda keeps this number; a later `Intro` or `OnDisable` raises `shown_` and so
    // silences it.
    const int shown = ++shown_;
    if (const Game* game = Game::active())
        if (Weapon* made = game->weapon.get()) Tween::BlendableMoveBy(made->transform(), kStepAside, 1.0f);

    if (Button* w = watch.get()) {
        // `Hud::CheckAd` may have left an endless pulse on the button from an earlier showing.
        // Stopping it can leave the scale partway, hence the reset.
        Tween::Kill(w->transform());
        w->transform().localScale(Vec3::one());
        // `Hud::CheckAd` returns at once for a usable button, so the button must start greyed for
        // the polling to do anything.
        w->interactable(false);
        w->gameObject().SetActive(true);
    }
    if (Button* s = skip.get()) {
        Tween::Kill(s->transform());
        s->transform().localScale(Vec3::zero());
        s->gameObject().SetActive(true);
    }

    if (Transform* earlier = holder_.get()) scene().Destroy(earlier->gameObject());  // shown again while up
    if (bounce_.isActive()) bounce_.Kill();
    GameObject& carrier = scene().CreateObject("Holder");
    holder_ = &carrier.transform();
    if (const ParticleSystem* glow = glowEffect.get()) {
        ParticleSystem& copy = scene().Instantiate(*glow, &carrier.transform());
        copy.transform().position(kGlowAt);
        copy.Play();
    }

    Sequence sequence = GiftIntro();
    // Behind the 1 s flight this wait makes the skip button start growing at 3 s and reach full
    // size at 3.25 s. Without a box template the flight is missing, and it starts at 2 s.
    sequence.AppendInterval(kSkipWait);
    if (Button* s = skip.get()) sequence.Append(Tween::Scale(s->transform(), 1.0f, kSkipGrow));
    sequence.target(gameObject());

    // An earlier outro may still be carrying the band up; that tween is stopped first, or the two
    // would pull against each other.
    if (RectTransform* band = ribbon.get(); band && animateRibbon) {
        Tween::Kill(*band);
        band->localPosition(ribbonUp_);
        Tween::LocalMove(*band, ribbonDown_, kRibbonTime).ease(Ease::OutBack);
    }
    const Ref<GiftScreen> self(this);
    // The first look comes half a second in, not at once. The name is what `Outro` and `OnDisable`
    // cancel it by.
    InvokeRepeating(kCheckAd, kCheckEvery, kCheckEvery, [self, shown] {
        if (GiftScreen* s = self.get(); s && s->shown_ == shown) s->CheckAd();
    });
}

Sequence GiftScreen::GiftIntro() {
    Sequence sequence = Tween::Sequence();
    const Gift* prefab = giftPrefab.get();
    Transform* carrier = holder_.get();
    // An empty sequence still lets `Intro` append the skip button's entrance, so the player can
    // leave even with no box.
    if (!prefab || !carrier) return sequence;
    const Vec3 rest = prefab->transform().position();
    const Vec3 restAngles = prefab->transform().eulerAngles();
    Gift& box = scene().Instantiate(*prefab, carrier);
    gift_ = &box;
    Transform& t = box.transform();
    // The flight starts at the bar's place but at the resting pose's depth, so the box crosses the
    // screen without moving nearer or farther.
    t.position(GiftBarPoint(rest.z));
    t.localScale(Vec3::zero());

    sequence.Append(Tween::Scale(t, Vec3::one(), kFlight));
    sequence.Join(Tween::Move(t, rest, kFlight));
    sequence.Join(Tween::Rotate(t, restAngles, kFlight, RotateMode::Fast));
    const Ref<GiftScreen> self(this);
    const Ref<Transform> boxed(&t);
    // Runs when the box lands. The screen or the box may have gone during the flight, and then no
    // hop starts.
    sequence.AppendCallback([self, boxed] {
        GiftScreen* s = self.get();
        Transform* b = boxed.get();
        if (!s || !b) return;
        constexpr float kRest = 1.0f;  // the box's own scale
        // One pass squashes the box, stretches it, lifts it while it regains its shape, drops it,
        // squashes it again and lets it recover. That takes 0.8 s, and the 1 s pause makes the
        // loop 1.8 s. The rise of 0.1 and the fall of 0.1 cancel out, so repeated passes do not
        // make the box drift.
        Sequence hop = Tween::Sequence();
        hop.Append(ScaleAxis(*b, 0, 1.1f * kRest, 0.15f)).Join(ScaleAxis(*b, 1, 0.9f * kRest, 0.15f));
        hop.Append(ScaleAxis(*b, 0, 0.9f * kRest, 0.1f)).Join(ScaleAxis(*b, 1, 1.1f * kRest, 0.1f));
        hop.Append(Tween::BlendableMoveBy(*b, Vec3(0, 0.1f, 0), 0.15f))
            .Join(ScaleAxis(*b, 0, kRest, 0.15f))
            .Join(ScaleAxis(*b, 1, kRest, 0.15f));
        hop.Append(Tween::BlendableMoveBy(*b, Vec3(0, -0.1f, 0), 0.15f));
        hop.Append(ScaleAxis(*b, 0, 1.1f * kRest, 0.1f)).Join(ScaleAxis(*b, 1, 0.9f * kRest, 0.1f));
        hop.Append(ScaleAxis(*b, 0, kRest, 0.15f)).Join(ScaleAxis(*b, 1, kRest, 0.15f));
        hop.AppendInterval(1.0f);
        hop.loops(-1, LoopType::Restart).target(*b);
        s->bounce_ = hop;
    });
    return sequence;
}

void GiftScreen::CheckAd() {
    Hud* router = hud();
    Button* w = watch.get();
    Text* caption = adText.get();
    if (router && w && caption) router->CheckAd(*w, *caption, "Open");
}

void GiftScreen::Open() {
    Button* w = watch.get();
    const Game* game = Game::active();
    Ads* ads = game ? game->ads.get() : nullptr;
    // Turns away a press on a greyed or inactive button, before the ad is looked at.
    if (!w || !w->interactable() || !w->gameObject().activeInHierarchy()) return;
    if (!ads || !ads->IsRewardedReady()) {
        // The ad went between the pulse and the press: no ad would answer, so the offer waits
        // greyed again for the next one, and the skip stays.
        Tween::Kill(w->transform());
        w->transform().localScale(Vec3::one());
        w->interactable(false);
        return;
    }
    HideButtons();
    if (Effect* effect = Effect::active()) effect->Click();
    const Ref<GiftScreen> self(this);
    const int shown = shown_;
    // Both callbacks can run after `Open` has returned, so the flag they share lives on the heap.
    // The choice between opening and skipping relies on the reward callback having run before the
    // second one.
    const auto watched = std::make_shared<bool>(false);
    ads->Rewarded([watched] { *watched = true; },
                  [self, shown, watched] {
                      GiftScreen* s = self.get();
                      if (!s || s->shown_ != shown) return;
                      if (*watched)
                          s->OpenGift();
                      else
                          s->Skip();
                  },
                  "Mystery");
}

// `Data::giftOpened` stays as it was, so when the very first gift is skipped the next one can
// still hold the first gift's item.
void GiftScreen::Skip() {
    HideButtons();
    Hud* router = hud();
    if (StageControls* player = router ? router->player.get() : nullptr) player->SetStage();
}

// The choice, the saving and the count happen during this call, while the animation plays later. A
// sequence cut short therefore loses the show but not the prize.
void GiftScreen::OpenGift() {
    Gift* box = gift_.get();
    const Vec3 at = box ? box->transform().position() : Vec3(0, 0, 0);
    Sequence sequence = Tween::Sequence();
    const Ref<Gift> boxed(box);
    sequence.AppendCallback([boxed] {
        if (const Gift* b = boxed.get())
            if (GiftOpening* opening = b->GetComponentInChildren<GiftOpening>(true)) opening->enabled(true);
    });
    // Slightly longer than the lid's default 0.45 s, so it has settled before the prize appears.
    sequence.AppendInterval(0.5f);

    const Game* game = Game::active();
    Hud* router = hud();
    const Item* prize = nullptr;
    // Index 14 needs a list of at least 15 items; a shorter one goes to the usual draw.
    if (game && Data::giftOpened() == 0 && static_cast<int>(game->items.size()) > kFirstGiftItem)
        prize = game->items[kFirstGiftItem].get();
    // A first item already complete (opened by the developer menu) gives way to the usual draw.
    if (prize && prize->progress() >= 1.0f) prize = nullptr;
    if (!prize && router && router->itemsScreen) prize = router->itemsScreen->GetMysteryItem();

    if (!prize) {
        sequence.AppendCallback([at] {
            if (Effect* effect = Effect::active()) effect->Unlock(at, 1.0f);
        });
        sequence.AppendInterval(0.25f);
        // The coins are the player's as the gift opens, so a game closed before they land keeps
        // them; their label waits for its moment in the opening.
        if (OverlayScreen* overlay = router ? router->overlayScreen.get() : nullptr)
            overlay->AddCoins(at + kCoinsAbove, kCoinGift, true, 1.0f).PrependInterval(sequence.duration());
        // The lid's 0.5 s and the flash's 0.25 s put this mark at 0.75 s. It is taken before the
        // next interval is appended, so the box falls from 0.75 s to 1.5 s within that interval,
        // and the sequence ends at 1.75 s.
        const float drop = sequence.duration();
        sequence.AppendInterval(1.0f);
        if (box) {
            sequence.Insert(drop, Tween::Rotate(box->transform(), Vec3(-50, 0, 0), 0.5f));
            sequence.Insert(drop, Tween::BlendableMoveBy(box->transform(), Vec3(0, -kBoxFall, -0.5f), 0.75f));
        }
    } else {
        Item& item = CreateItem(at, *prize);
        Transform& t = item.transform();
        // The copy exists from now on but stays hidden until the lid is open.
        item.gameObject().SetActive(false);
        // The spin is a tween of its own: looping without end inside the sequence, it would keep
        // the closing callback from being reached.
        Tween::BlendableLocalRotateBy(t, Vec3(0, 360, 0), 2.0f).ease(Ease::Linear).loops(-1, LoopType::Restart);
        const Ref<Item> shown(&item);
        sequence.AppendCallback([shown, at] {
            if (Item* i = shown.get()) i->gameObject().SetActive(true);
            if (Effect* effect = Effect::active()) effect->Unlock(at, 1.0f);
        });
        sequence.AppendInterval(0.25f);
        // The goal is worked out now, from the scale `CreateItem` has just set: the default 0.2
        // grows to 0.4.
        sequence.Append(Tween::Scale(t, t.localScale() * 2.0f, 1.0f));
        sequence.Join(Tween::BlendableMoveBy(t, Vec3(0, 0, -0.3f), 1.0f));
        sequence.Join(Tween::LocalMoveX(t, 0.0f, 1.0f));
        if (box) {
            sequence.Join(Tween::Rotate(box->transform(), Vec3(-60, 0, 0), 0.3f));
            sequence.Join(Tween::BlendableMoveBy(box->transform(), Vec3(0, -kBoxFall, -0.7f), 0.75f));
        }
        // Appended, so the move to the sets screen waits until the item has been collected.
        if (MainScreen* main = router ? router->mainScreen.get() : nullptr) sequence.Append(main->CollectItem(item));
    }
    const Ref<Hud> routed(router);
    const Ref<GiftScreen> self(this);
    const int showing = shown_;
    sequence.AppendCallback([routed, self, showing] {
        // Taken down meanwhile (a retry, a skipped level): the level has already moved on.
        const GiftScreen* s = self.get();
        if (!s || s->shown_ != showing) return;
        if (Hud* r = routed.get())
            if (StageControls* player = r->player.get()) player->SetStage();
    });
    sequence.target(gameObject());
    // Raised only after the prize is chosen, because the first gift is recognised by a count of 0.
    Data::giftOpened(Data::giftOpened() + 1);
}

Item& GiftScreen::CreateItem(Vec3 position, const Item& prefab) {
    Item& item = scene().Instantiate(prefab, holder_.get());
    // Called before the count is raised, so it works on the item as it stood before this gift.
    item.OnlyPart();
    // The count before the gift. At 0 the item is new and logged as an unlock; at 2 it is logged
    // as an upgrade and the count becomes 3.
    const int open = item.unlocked();
    Analytics::Event(std::string(open == 0 ? "Item:MysteryUnlock:" : "Item:MysteryUpgrade:") + item.id);
    // The router also has the main screen check its notification; without one the count is still
    // saved.
    if (Hud* router = hud())
        router->UnlockParts(item, open + 1);
    else
        item.unlocked(open + 1);
    Transform& t = item.transform();
    t.SetPositionAndRotation(position + kItemAbove, Quat::identity());
    t.localScale(Vec3::one() * itemScale);
    return item;
}

void GiftScreen::Outro() {
    CancelInvoke(kCheckAd);
    if (bounce_.isActive()) bounce_.Kill();
    HideButtons();
    const Ref<GiftScreen> self(this);
    const int shown = shown_;
    if (Transform* carrier = holder_.get()) {
        const Ref<Transform> leaving(carrier);
        holder_ = nullptr;  // it is the drop's to destroy now
        gift_ = nullptr;
        Tween::BlendableMoveBy(*carrier, kDrop, 1.0f).onComplete([self, shown, leaving] {
            // The old holder goes in any case. The screen is switched off only if it has not been
            // shown again or taken down during the drop.
            if (Transform* c = leaving.get()) c->gameObject().scene().Destroy(c->gameObject());
            GiftScreen* s = self.get();
            if (s && s->shown_ == shown) s->gameObject().SetActive(false);
        });
    } else {
        // With no holder there is no fall to wait for.
        gameObject().SetActive(false);
    }
    // Takes 1 s like the drop, so the band is up by the time the screen is switched off.
    if (RectTransform* band = ribbon.get(); band && animateRibbon) Tween::LocalMove(*band, ribbonUp_, kRibbonTime);
}

}  // namespace ws

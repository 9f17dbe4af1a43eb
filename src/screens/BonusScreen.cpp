/*
 * Runs the bonus chest visit, in which the finished weapon serves as a key and its blade quality
 * decides whether the lock opens. Intro resets the screen, PrepareOpen brings in a chest, and
 * OpenChest turns the key and ends in either Opened and then Success, or Failed. Success offers a
 * further gold chest through OneMore, while Proceed hands control back to the stage controls.
 * Intro and Outro both advance `_visit`; the delayed steps that change the screen's state compare
 * it with the number they captured, so steps left from an earlier visit do nothing.
 */
#include "screens/BonusScreen.h"

#include <memory>

#include "core/Game.h"
#include "effects/Effect.h"
#include "geometry/Blade.h"  // the key's quality
#include "platform/math/Mathf.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tween.h"
#include "screens/Hud.h"
#include "screens/OutOfSight.h"
#include "screens/Shown.h"
#include "services/Ads.h"
#include "services/Analytics.h"
#include "weapons/Weapon.h"

namespace ws {

namespace {

constexpr float kRibbonTime = 1.0f;
constexpr float kPromptPulse = 1.2f;
constexpr float kPromptPulseTime = 0.5f;
constexpr float kAdCheckPeriod = 0.5f;
// Converted with TransformPoint, so the lock's position, rotation and scale all apply to this
// offset.
const Vec3 kInFrontOfLock{0, -0.7f, 0};  // in the lock's frame
constexpr float kLineUpTime = 0.75f;
constexpr float kChestSlide = 2.0f;
constexpr float kChestSlideTime = 1.0f;
constexpr float kKeyInTime = 0.6f;
constexpr float kTurnTime = 0.5f;
const Vec3 kOpeningTurn{0, -180, 0};
const Vec3 kFailingTurn{0, -30, 0};
constexpr float kFailPause = 1.0f;
constexpr float kBladeGrowTime = 0.5f;
constexpr float kSkipDelay = 2.0f;
constexpr float kSkipGrowTime = 0.25f;
const Vec3 kKeyAway{0, 0, 0.5f};
constexpr float kKeyAwayTime = 0.5f;
const Vec3 kChestLeaves{-5, 0, 0};
constexpr float kChestLeaveTime = 1.0f;

// Null when there is no active game, no hud or no player, so callers test the result before using
// it.
StageControls* Controls() {
    const Hud* router = BonusScreen::hud();
    return router ? router->player.get() : nullptr;
}

}  // namespace

Weapon* BonusScreen::key() {
    const Game* game = Game::active();
    return game ? game->weapon.get() : nullptr;
}

Hud* BonusScreen::hud() {
    const Game* game = Game::active();
    return game ? game->hud.get() : nullptr;
}

// A quality of 0.756 gives 76, and a missing key or blade gives 0. The number goes to analytics
// only; OpenChest compares the unrounded quality.
int BonusScreen::score() const {
    const Weapon* k = key();
    const Blade* blade = k ? k->blade.get() : nullptr;
    return blade ? Mathf::RoundToInt(blade->quality() * 100.0f) : 0;
}

// Takes the current anchored position as the resting place, so it has to run before any tween
// moves the rect.
void BonusScreen::RestAndAway(const RectTransform& rect, Vec3& rest, Vec3& away) {
    const Vec2 at = rect.anchoredPosition();
    rest = Vec3(at.x, at.y, 0);
    // The title rests low, clear of the wheel it would hide, and leaves downward.
    away = rest + OutOfSight(rect, true);
}

// Without an assigned ribbon, the title's own rect is the one that moves. For both ribbons "Down"
// holds the resting position and "Up" the one out of sight.
void BonusScreen::Awake() {
    if (!ribbon)
        if (GameObject* t = title.get()) ribbon = t->rectTransform();
    if (const RectTransform* rect = ribbon.get()) RestAndAway(*rect, ribbonDown, ribbonUp);
    if (const RectTransform* rect = ribbonFail.get()) RestAndAway(*rect, failDown_, failUp_);
}

void BonusScreen::Start() {
    if (GameObject* prompt = tap2open.get()) {
        Transform& t = prompt->transform();
        // Loops without end between the authored scale and 1.2 times it, half a second each way.
        // Starting it once is enough, since later code only shows and hides the prompt.
        Tween::Scale(t, t.localScale() * kPromptPulse, kPromptPulseTime).loops(-1, LoopType::Yoyo);
    }
}

Sequence BonusScreen::RibbonTo(RectTransform& rect, Vec3 to) {
    Sequence move = Tween::Sequence();
    move.Append(Tween::AnchorPos(rect, Vec2(to.x, to.y), kRibbonTime));
    return move;
}

void BonusScreen::Intro() {
    // A new number makes callbacks still pending from the previous visit fail their comparison.
    ++_visit;
    gameObject().SetActive(true);
    Show(title, true);
    Show(failed, false);
    Show(success, false);
    Show(tap2open, false);
    count = 0;
    if (RectTransform* rect = ribbon.get(); rect && animateRibbon) {
        // A tween still running on the rect would overwrite the starting position set next.
        Tween::Kill(*rect);
        rect->anchoredPosition(Vec2(ribbonUp.x, ribbonUp.y));
        RibbonTo(*rect, ribbonDown);
    }
    // Cancelling first keeps a repeated Intro from leaving two timers running. The first check
    // comes half a second after the screen appears.
    CancelInvoke("CheckAd");
    InvokeRepeating("CheckAd", kAdCheckPeriod, kAdCheckPeriod, [this] { CheckAd(); });
}

void BonusScreen::CheckAd() {
    Hud* router = hud();
    Button* watch = extra.get();
    Text* caption = adText.get();
    if (router && watch && caption) router->CheckAd(*watch, *caption, "Extra");
}

// Returns the sequence of the key lining up and the chest sliding in, so a caller can append to
// it. It is empty when the wanted chest is not assigned; without a key the chest still slides in.
Sequence BonusScreen::PrepareOpen(bool isCommon) {
    if (RectTransform* rect = ribbon.get(); rect && animateRibbon) {
        Tween::Kill(*rect);
        const Ref<GameObject> shown = title;
        RibbonTo(*rect, ribbonUp).AppendCallback([shown] { Show(shown, false); });
    } else {
        Show(title, false);
    }
    Sequence sequence = Tween::Sequence();
    const Chest* original = (isCommon ? chestCommon : chestGold).get();
    Weapon* k = key();
    if (!original) return sequence;
    Chest& chest = scene().Instantiate(*original);
    chest.gameObject().SetActive(true);
    _chest = &chest;
    Transform& body = chest.transform();
    // The lock is read where the chest comes to rest, before it jumps aside to slide in.
    const Vec3 rest = body.position();
    if (Transform* lock = chest.keyHole.get(); lock && k) {
        Transform& keyTransform = k->transform();
        Tween::Kill(keyTransform);
        sequence.Append(Tween::Move(keyTransform, lock->TransformPoint(kInFrontOfLock), kLineUpTime));
        sequence.Join(Tween::Rotate(keyTransform, lock->eulerAngles(), kLineUpTime, RotateMode::Fast));
    }
    body.position(rest + Vec3(kChestSlide, 0, 0));
    // Joined to the key's 0.75 s move, the 1 s slide starts with it and sets the length of the
    // sequence, so the key is already waiting when the chest stops.
    sequence.Join(Tween::Move(body, rest, kChestSlideTime));
    return sequence;
}

// The visible prompt is what permits opening: the press hides it, so a second tap during the
// animation returns at once.
void BonusScreen::OpenChest() {
    GameObject* prompt = tap2open.get();
    Chest* chest = _chest.get();
    Weapon* k = key();
    if (!prompt || !prompt->activeSelf() || !chest || !k) return;
    prompt->SetActive(false);
    Transform* lock = chest->keyHole.get();
    if (!lock) return;
    const Ref<Transform> hole(lock);
    const Ref<Weapon> held(k);
    Sequence sequence = Tween::Sequence();
    sequence.Append(Tween::Move(k->transform(), lock->position(), kKeyInTime));
    sequence.AppendCallback([hole, held] {
        Weapon* w = held.get();
        Transform* h = hole.get();
        if (!w || !h) return;
        // Parenting with the world pose kept makes the key turn along with the lock. It waits for
        // the end of the move, because the key's target is a world position.
        w->transform().SetParent(h, true);
        if (Blade* blade = w->blade.get()) blade->gameObject().SetActive(false);
    });
    const Blade* blade = k->blade.get();
    // The threshold itself counts as a success, and a key without a blade fails.
    const bool opens = blade && blade->quality() >= kOpening;
    const Ref<Chest> shown(chest);
    const Ref<BonusScreen> self(this);
    const int visit = _visit;
    if (opens) {
        sequence.AppendCallback([shown] {
            if (Chest* c = shown.get()) c->Open();
        });
        sequence.Append(Tween::LocalRotate(*lock, kOpeningTurn, kTurnTime, RotateMode::LocalAxisAdd).ease(Ease::InBack));
        // The listener's id is known only after AddListener returns, so it sits in a shared int
        // that the listener reads when it is raised. The listener removes itself before comparing
        // visits, so even a stale one is dropped. It is added at once, ahead of the callback that
        // opens the chest.
        auto listener = std::make_shared<int>(0);
        *listener = chest->OnOpened.AddListener([self, shown, listener, visit] {
            if (Chest* c = shown.get()) c->OnOpened.RemoveListener(*listener);
            BonusScreen* s = self.get();
            if (s && s->_visit == visit) s->Opened();
        });
    } else {
        sequence.AppendCallback([shown] {
            if (Chest* c = shown.get()) c->FailOpen();
        });
        sequence.Append(Tween::LocalRotate(*lock, kFailingTurn, kTurnTime, RotateMode::LocalAxisAdd).ease(Ease::InBack));
        // The key's 0.6 s, the turn's 0.5 s and this 1 s pause put Failed 2.1 s after the tap.
        sequence.AppendInterval(kFailPause);
        sequence.AppendCallback([self, visit] {
            BonusScreen* s = self.get();
            if (s && s->_visit == visit) s->Failed();
        });
    }
}

// The empty sequence for a missing chest or label lets Opened append its steps all the same and
// still reach Success.
Sequence BonusScreen::ShowTreasure() {
    Chest* chest = _chest.get();
    Text* label = money.get();
    if (!chest || !label) return Tween::Sequence();
    return chest->Collect(*label);
}

// Everything here is queued behind the treasure animation: the key is released from the lock, its
// blade grows back while it moves out, and then Success runs.
void BonusScreen::Opened() {
    Sequence sequence = ShowTreasure();
    Weapon* k = key();
    const Chest* chest = _chest.get();
    const Transform* lock = chest ? chest->keyHole.get() : nullptr;
    const Ref<BonusScreen> self(this);
    const int visit = _visit;
    if (k && lock) {
        const Ref<Weapon> held(k);
        sequence.AppendCallback([held] {
            if (Weapon* w = held.get()) w->transform().SetParent(nullptr, true);
        });
        Blade* blade = k->blade.get();
        // Read while building the sequence, before the callback below flattens the blade to zero
        // height; it is the scale the blade grows back to.
        const Vec3 bladeScale = blade ? blade->transform().localScale() : Vec3(1, 1, 1);
        sequence.AppendCallback([held, bladeScale] {
            Weapon* w = held.get();
            Blade* b = w ? w->blade.get() : nullptr;
            if (!b) return;
            b->gameObject().SetActive(true);
            b->transform().localScale(Vec3(bladeScale.x, 0, bladeScale.z));
        });
        // The target is computed now, not when the move begins. The offset lies on the lock's y
        // axis, so the opening turn about that axis does not shift it.
        sequence.Append(Tween::Move(k->transform(), lock->TransformPoint(kInFrontOfLock), kLineUpTime));
        if (blade) sequence.Join(Tween::Scale(blade->transform(), bladeScale, kBladeGrowTime));
    }
    sequence.AppendCallback([self, visit] {
        BonusScreen* s = self.get();
        if (s && s->_visit == visit) s->Success();
    });
}

void BonusScreen::Success() {
    // The count is tested before it is raised: with maxCount 2, the first and second wins offer
    // another chest and the third goes straight to Proceed.
    if (count >= maxCount) {
        Proceed();
        return;
    }
    // The old chest must go first, since PrepareOpen stores the new one in the same field and
    // KillChest would otherwise send that away.
    KillChest();
    PrepareOpen(false);
    Show(success, true);
    if (Button* watch = extra.get()) {
        Tween::Kill(watch->transform());
        watch->transform().localScale(Vec3(1, 1, 1));
        // OneMore ignores presses while the button is not interactable, so a tap cannot start an
        // ad right after the win.
        watch->interactable(false);
    }
    if (Button* leave = skip.get()) {
        Transform& t = leave->transform();
        Tween::Kill(t);
        // On the first offer the skip button stays at zero scale for 2 s and then grows in; on
        // later offers it is there at once.
        if (count == 0) {
            t.localScale(Vec3(0, 0, 0));
            Tween::Scale(t, Vec3(1, 1, 1), kSkipGrowTime).delay(kSkipDelay);
        } else {
            t.localScale(Vec3(1, 1, 1));
        }
    }
    ++count;
}

void BonusScreen::OneMore() {
    Button* watch = extra.get();
    if (!watch || !watch->interactable() || !success || !success->activeSelf()) return;
    if (Effect* effect = Effect::active()) effect->Click();
    Show(success, false);
    const Game* game = Game::active();
    Ads* ads = game ? game->ads.get() : nullptr;
    if (!ads) {
        Proceed();
        return;
    }
    // Shared by both callbacks and alive as long as either is. The first only records the reward;
    // the second reads it, and without a reward it leaves through Proceed.
    const auto watched = std::make_shared<bool>(false);
    const Ref<BonusScreen> self(this);
    const int visit = _visit;
    ads->Rewarded([watched] { *watched = true; },
                  [self, visit, watched] {
                      BonusScreen* s = self.get();
                      if (!s || s->_visit != visit) return;
                      if (!*watched) {
                          s->Proceed();
                          return;
                      }
                      // Input and prompt go on together, because OpenChest rejects a tap while the
                      // prompt is hidden.
                      if (StageControls* controls = Controls()) controls->enabled(true);
                      Show(s->tap2open, true);
                  },
                  "Bonus");
}

void BonusScreen::Proceed() {
    if (!gameObject().activeSelf()) return;  // a second press of skip, or skip after the last chest
    // Deactivates the screen, which is what the check above tests, and detaches a key still
    // parented to the chest before the key is moved below.
    Outro();
    Analytics::Completed(score());
    Weapon* k = key();
    if (!k) {
        if (StageControls* controls = Controls()) controls->SetStage();
        return;
    }
    Tween::Kill(k->transform());
    Tween::Move(k->transform(), kKeyAway, kKeyAwayTime).onComplete([] {
        // The stage is checked again because it may have changed during the half second of the
        // move.
        if (StageControls* controls = Controls(); controls && controls->currentStage() == PlayerStage::BonusChest)
            controls->SetStage();
    });
}

void BonusScreen::Failed() {
    Analytics::Failed(score());
    Show(failed, true);
    if (animateRibbon) {
        if (RectTransform* rect = ribbonFail.get()) {
            Tween::Kill(*rect);
            // The failure ribbon starts out of sight and slides in while the title's ribbon slides
            // out.
            rect->anchoredPosition(Vec2(failUp_.x, failUp_.y));
            RibbonTo(*rect, failDown_);
        }
        if (RectTransform* rect = ribbon.get()) {
            Tween::Kill(*rect);
            RibbonTo(*rect, ribbonUp);
        }
    }
    if (Button* again = retry.get()) {
        Transform& t = again->transform();
        Tween::Kill(t);
        // A killed punch can leave the button at an in-between scale, and the new punch swings
        // around whatever scale it starts from.
        t.localScale(Vec3(1, 1, 1));
        Tween::PunchScale(t, Vec3(0.2f, 0.2f, 0.2f), 0.5f, 4.0f, 1.0f);
    }
}

void BonusScreen::Retry() {
    if (!failed || !failed->activeSelf()) return;
    // Ends the visit before the router takes over, so the ad timer and pending callbacks no longer
    // act on this screen.
    Outro();
    if (Hud* router = hud()) router->Retry();
}

void BonusScreen::KillChest() {
    Chest* chest = _chest.get();
    // Clearing the field first makes a second call harmless and leaves it free for the next chest
    // while this one is still sliding away.
    _chest = nullptr;
    if (!chest) return;
    // A key left in a failed lock stays for the retry's reload; it does not leave with the chest.
    if (Weapon* k = key(); k && k->transform().IsChildOf(chest->transform())) k->transform().SetParent(nullptr, true);
    const Ref<Chest> leaving(chest);
    // The move is relative, 5 units toward negative x from wherever the chest stands, and the
    // chest is destroyed when it ends a second later.
    Tween::BlendableMoveBy(chest->transform(), kChestLeaves, kChestLeaveTime).onComplete([leaving] {
        if (Chest* c = leaving.get()) c->scene().Destroy(c->gameObject());
    });
}

void BonusScreen::Outro() {
    ++_visit;
    CancelInvoke("CheckAd");
    KillChest();
    gameObject().SetActive(false);
}

}  // namespace ws

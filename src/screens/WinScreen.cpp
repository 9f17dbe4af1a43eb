/*
 * Plays the result of a finished level and carries out the player's choice. `Intro` resets the
 * widgets and starts the comparison; when that ends, the bar fills and the rounded reward picks
 * either `Lose` at once or a count-up and then `Win`. `Animate` must follow either one, because it
 * drops the ribbon they chose. From there the buttons lead to `Watch` and `Bonus`, to `Next` or to
 * `Retry`. Delayed steps hold a `Ref` to the screen, and those that pick the outcome, hand the
 * buttons back or hide the screen also compare `_result` with the value they started from.
 */
#include "screens/WinScreen.h"

#include <limits>
#include <memory>
#include <string>

#include "core/Data.h"  // the gift points decide between the gift and the sets
#include "effects/Effect.h"
#include "geometry/Blade.h"  // the made blade's quality
#include "platform/math/Mathf.h"
#include "platform/render/Screen.h"  // the ribbon waits half a screen up
#include "platform/scene/Scene.h"  // the comparer is found in the scene
#include "platform/tween/Tween.h"
#include "screens/ClientPanel.h"  // its display copy is the ordered weapon
#include "screens/Hud.h"
#include "screens/OutOfSight.h"
#include "screens/MainScreen.h"
#include "screens/OverlayScreen.h"
#include "screens/PlayScreen.h"
#include "screens/Shown.h"
#include "services/Ads.h"
#include "services/Analytics.h"
#include "weapons/Weapon.h"

namespace ws {

namespace {

// The bar and the count-up start in the same step and last equally long, so a win is declared just
// as the bar reaches the quality.
constexpr float kBarTime = 1.0f;
constexpr float kCountTime = 1.0f;
constexpr Vec3 kPunch{0.2f, 0.2f, 0.2f};
constexpr float kPunchTime = 0.5f;
constexpr float kPunchVibrato = 4.0f;
constexpr float kPulseTime = 1.0f;
constexpr float kPulseVibrato = 2.0f;
constexpr float kHop = 30.0f;
constexpr float kHopTime = 0.2f;
constexpr float kDropTime = 0.6f;
constexpr float kRaiseTime = 1.0f;
constexpr float kBonusScale = 1.4f;
constexpr float kBonusScaleTime = 0.3f;


Effect* Effects() { return Effect::active(); }

}  // namespace

int WinScreen::RewardFor(float quality) {
    // Written as a negated comparison so that NaN earns 0 too. A quality of 0.75 gives 0.25 x 400
    // = 100 and 1.0 gives 200, while 0.501 gives 0.4, which rounds to 0 and so still loses the
    // level.
    if (!(quality > 0.5f)) return 0;
    return Mathf::RoundToInt((quality - 0.5f) * 400.0f);
}

int WinScreen::score() const {
    // Reads the bar and not the blade, so the figure follows the fill while it runs: a bar at
    // 0.734 scores 73. Without a bar it is 0.
    const Slider* bar = progress.get();
    return bar ? Mathf::RoundToInt(bar->value() * 100.0f) : 0;
}

Hud* WinScreen::hud() const {
    // Falls back to the active game for calls that come before `Awake` has set `_game`.
    const Game* game = _game ? _game.get() : Game::active();
    return game ? game->hud.get() : nullptr;
}

// Any missing link, be it game, weapon or blade, gives 0, which `RewardFor` turns into a lost
// level.
float WinScreen::Quality() const {
    const Game* game = _game ? _game.get() : Game::active();
    const Weapon* made = game ? game->weapon.get() : nullptr;
    const Blade* blade = made ? made->blade.get() : nullptr;
    return blade ? blade->quality() : 0.0f;
}

void WinScreen::Awake() {
    _game = Game::active();
    _comparer = scene().FindObjectOfType<Comparer>(true);
    if (const Image* rest = winRibbon.get()) {
        Transform& t = rest->transform();
        // The win ribbon's place in the scene is the resting place for both ribbons. It has to be
        // read here, before `Animate` or `Outro` moves the ribbon away from it.
        ribbonDown = t.localPosition();
        if (const RectTransform* rect = rest->gameObject().rectTransform()) ribbonUp = ribbonDown + OutOfSight(*rect);
    }
}

// Hiding the screen outdates its pending callbacks: a comparison, ad or count-up that ends later
// finds another number and stops.
void WinScreen::OnDisable() { ++_result; }

void WinScreen::SetInteractable(const Ref<Button>& button, bool interactable) {
    if (Button* b = button.get()) b->interactable(interactable);
}

void WinScreen::Punch(Button& button, float duration, float vibrato, int loops) {
    Transform& face = button.transform();
    // A punch cut short leaves the scale wherever it was, so the scale goes back to 1 before the
    // new punch starts from it.
    Tween::Kill(face);
    face.localScale(Vec3(1, 1, 1));
    Tween::PunchScale(face, kPunch, duration, vibrato, 1.0f).loops(loops, LoopType::Restart);
}

void WinScreen::ResetState() {
    if (Slider* bar = progress.get()) {
        // The fill has to stop before the bar is zeroed, or its next step would write the old
        // value back.
        Tween::Kill(*bar);
        bar->value(0.0f);
    }
    if (const Game* game = _game.get())
        if (Image* face = portrait.get(); face && game->client.normal) face->sprite(game->client.normal);
    Show(winRibbon, false);
    Show(loseRibbon, false);
    Show(buttons, true);
    // The button group is visible from the start, but nothing in it can be pressed until `Win` or
    // `Lose` turns its buttons on.
    SetInteractable(nextButton, false);
    SetInteractable(retryButton, false);
    if (Button* bonus = bonusButton.get()) {
        Tween::Kill(bonus->transform());
        bonus->transform().localScale(Vec3(1, 1, 1));
        bonus->gameObject().SetActive(true);
        bonus->interactable(false);
    }
    if (Text* label = money.get()) {
        // The count-up is tied to the label and the scaling to the label's transform, so each
        // needs its own kill.
        Tween::Kill(*label);
        Tween::Kill(label->transform());
        label->transform().localScale(Vec3(1, 1, 1));
        // A lost level pays nothing: the last level's reward must not stand on its card.
        label->text("$0");
    }
    // `Next` hides the money, the accuracy and the bonus button one by one. Showing the reward
    // panel again would not bring them back, so they are switched on here while the panel itself
    // stays hidden.
    Show(money, true);
    Show(accuracy, true);
    Show(rewardPanel, false);
}

void WinScreen::Intro() {
    gameObject().SetActive(true);
    ResetState();
    // Taken after the reset and kept by the callbacks below; a second `Intro` raises the number
    // and so cancels the first one's outcome.
    const int result = ++_result;
    _bonusTaken = false;
    _rewardCount = 0;

    // The ordered weapon is the client panel's display copy, reached through the play screen. A
    // null anywhere on the way only skips the comparison, not the result.
    Hud* router = hud();
    const PlayScreen* play = router ? router->playScreen.get() : nullptr;
    const ClientPanel* panel = play ? play->client.get() : nullptr;
    Weapon* source = panel ? panel->weapon.get() : nullptr;
    Weapon* made = _game ? _game->weapon.get() : nullptr;
    // Read once, so the bar's target and the reward come from the same value even if the weapon
    // changes during the comparison.
    const float quality = Quality();

    const Ref<WinScreen> self(this);
    auto decide = [self, result, quality] {
        WinScreen* screen = self.get();
        if (!screen || screen->_result != result) return;
        Show(screen->rewardPanel, true);
        if (Slider* bar = screen->progress.get()) {
            // The tween holds its own reference to the slider, so its steps do nothing once the
            // slider is gone. Its target is the bar, which lets `ResetState` stop it.
            const Ref<Slider> filled(bar);
            Tween::To([filled] { const Slider* s = filled.get(); return s ? s->value() : 0.0f; },
                      [filled](float v) { if (Slider* s = filled.get()) s->value(v); }, quality, kBarTime)
                .target(*bar)
                .onUpdate([self] {
                    if (WinScreen* s = self.get())
                        if (Text* label = s->accuracy.get()) label->text("+" + std::to_string(s->score()) + "%");
                });
        }
        // Stored before the count-up starts: `Bonus` multiplies this number and `Next` pays it
        // out, whatever the label shows at the time.
        screen->_rewardCount = RewardFor(quality);
        // Tests the rounded coins, not the quality, so a blade a hair above 0.5 can still lose.
        // There is nothing to count then, and the loss follows without a wait.
        if (screen->_rewardCount < 1) {
            screen->Lose();
            screen->Animate();
            return;
        }
        screen->AnimateReward(0, screen->_rewardCount).onComplete([self, result] {
            WinScreen* s = self.get();
            if (!s || s->_result != result) return;
            s->Win();
            s->Animate();
        });
    };
    if (Comparer* comparer = _comparer.get(); comparer && source && made)
        comparer->Compare(*source, *made).onComplete(decide);
    else
        // Nothing to set side by side (no display copy): the result still comes after the same second.
        Tween::Sequence().AppendInterval(Comparer::kMoveTime).onComplete(decide).target(gameObject());
}

TweenHandle WinScreen::AnimateReward(int from, int to) {
    // Plays when the tween is created. In `Bonus` that is while the sequence is being built, ahead
    // of the label's growth.
    if (Quality() > 0.5f)
        if (Effect* effect = Effects()) effect->Reward();
    // The tween reads its start value through the getter, so this has to be set first. With a
    // count from 100 to 600 the label goes on from the sum it already shows.
    _shownReward = from;
    const Ref<WinScreen> self(this);
    TweenHandle count = Tween::To(
        [self] { const WinScreen* s = self.get(); return s ? s->_shownReward : 0; },
        [self](int value) {
            WinScreen* s = self.get();
            if (!s) return;
            s->_shownReward = value;
            if (Text* label = s->money.get()) label->text("$" + std::to_string(value));
        },
        to, kCountTime);
    if (Text* label = money.get()) count.target(*label);
    count.onUpdate([] {
        if (Effect* effect = Effects()) effect->Vibrating();
    });
    return count;
}

void WinScreen::Win() {
    if (Effect* effect = Effects()) effect->Victory();
    if (const Game* game = _game.get())
        if (Image* face = portrait.get(); face && game->client.happy) face->sprite(game->client.happy);
    // `Animate` drops this ribbon, and `Retry` and `Outro` raise it again.
    ribbon = winRibbon;
    SetInteractable(retryButton, true);
    SetInteractable(nextButton, true);
    if (Button* next = nextButton.get()) Punch(*next, kPunchTime, kPunchVibrato, 1);
    if (Button* bonus = bonusButton.get()) {
        const Hud* router = hud();
        // Readiness is asked once, as the win is shown. After a watched ad `_bonusTaken` keeps the
        // button off even if the next ad has loaded.
        const bool ready = !_bonusTaken && router && router->IsRewardedReady();
        bonus->interactable(ready);
        Tween::Kill(bonus->transform());
        bonus->transform().localScale(Vec3(1, 1, 1));
        // It pulses until it is pressed or the screen is reset.
        if (ready) Punch(*bonus, kPulseTime, kPulseVibrato, -1);
    }
    if (ParticleSystem* burst = confetti.get()) burst->Play();
}

void WinScreen::Lose() {
    const int at = score();
    Analytics::Failed(at);
    const Weapon* made = _game ? _game->weapon.get() : nullptr;
    // Only a weapon that exists and is broken counts as a break; a missing one is filed under the
    // low score.
    Analytics::Event(made && made->broken ? "Win:Break" : "Win:LowScore", static_cast<float>(at));
    if (Effect* effect = Effects()) effect->Fail();
    if (const Game* game = _game.get())
        if (Image* face = portrait.get(); face && game->client.sad) face->sprite(game->client.sad);
    ribbon = loseRibbon;
    // The next button stays off, as `ResetState` left it, so a lost level can only be played
    // again.
    SetInteractable(retryButton, true);
    if (Button* again = retryButton.get()) Punch(*again, kPunchTime, kPunchVibrato, 1);
}

void WinScreen::Animate() {
    if (RectTransform* frame = client.get())
        Tween::Sequence().Append(
            Tween::LocalMove(*frame, frame->localPosition() + Vec3(0, kHop, 0), kHopTime).loops(2, LoopType::Yoyo));
    if (Image* shown = ribbon.get()) {
        Transform& t = shown->transform();
        shown->gameObject().SetActive(true);
        // A raise from an earlier result may still be running on this ribbon. It is stopped before
        // the ribbon jumps to the top, or the two moves would pull against each other.
        Tween::Kill(t);
        t.localPosition(ribbonUp);
        Tween::LocalMove(t, ribbonDown, kDropTime).ease(Ease::OutQuart);
    }
}

void WinScreen::Watch() {
    Button* bonus = bonusButton.get();
    // Checks the button's state as well, so a call that does not come from a press cannot start an
    // ad before the win or when none was ready.
    if (_bonusTaken || !bonus || !bonus->interactable()) return;
    _bonusTaken = true;  // one bonus at most per result, whatever the ad does
    // Retry and next stay off until the ad has closed and any bonus has been counted, so the
    // player cannot leave with the reward half changed.
    SetInteractable(retryButton, false);
    SetInteractable(nextButton, false);
    bonus->interactable(false);
    Tween::Kill(bonus->transform());
    bonus->transform().localScale(Vec3(1, 1, 1));

    const Hud* router = hud();
    Ads* ads = _game ? _game->ads.get() : nullptr;
    const Ref<WinScreen> self(this);
    const int result = _result;
    // Gives back the two ways out but not the bonus button, since this result's one try is spent.
    auto restore = [self, result] {
        WinScreen* s = self.get();
        if (!s || s->_result != result) return;
        SetInteractable(s->retryButton, true);
        SetInteractable(s->nextButton, true);
    };
    if (!router || !ads) {
        restore();
        return;
    }
    // Shared by both callbacks: the first only notes that the reward was earned, and the second,
    // run once the ad is done, chooses between the bonus and plain buttons.
    const auto watched = std::make_shared<bool>(false);
    ads->Rewarded([watched] { *watched = true; },
                  [self, result, watched, restore] {
                      WinScreen* s = self.get();
                      if (!s || s->_result != result) return;
                      if (*watched)
                          s->Bonus();
                      else
                          restore();
                  },
                  "Win");
}

void WinScreen::Bonus() {
    if (Effect* effect = Effects()) effect->Click();
    Text* label = money.get();
    const Ref<WinScreen> self(this);
    const int result = _result;
    Sequence bonus = Tween::Sequence();
    if (label) bonus.Append(Tween::Scale(label->transform(), kBonusScale, kBonusScaleTime));
    // A reward of 100 counts up to 600. With the label growing and shrinking for 0.3 s each around
    // the 1 s count, the sequence takes 1.6 s.
    bonus.Append(AnimateReward(_rewardCount, _rewardCount * kBonusMultiplier));
    bonus.AppendCallback([self, result] {
        WinScreen* s = self.get();
        if (!s || s->_result != result) return;
        // The new reward is stored before the buttons come back, so a press on next during the
        // label's shrink already pays the full sum.
        s->_rewardCount *= kBonusMultiplier;
        SetInteractable(s->retryButton, true);
        SetInteractable(s->nextButton, true);
    });
    if (label) bonus.Append(Tween::Scale(label->transform(), 1.0f, kBonusScaleTime));
    bonus.target(gameObject());
}

void WinScreen::Next() {
    if (Effect* effect = Effects()) effect->Click();
    Analytics::Completed(score());
    // Hiding the group first keeps a second press from paying the reward again.
    Show(buttons, false);
    Show(bonusButton, false);
    Show(money, false);

    Hud* router = hud();
    OverlayScreen* overlay = router ? router->overlayScreen.get() : nullptr;
    MainScreen* main = router ? router->mainScreen.get() : nullptr;
    const Vec3 moneyAt = money ? money->transform().position() : transform().position();
    const Vec3 accuracyAt = accuracy ? accuracy->transform().position() : transform().position();
    const float value = progress ? progress->value() : 0.0f;

    Sequence flight = overlay ? overlay->AddCoins(moneyAt, _rewardCount, false, 1.0f) : Tween::Sequence();
    const Ref<WinScreen> self(this);
    flight.AppendCallback([self] {
        if (WinScreen* s = self.get()) Show(s->accuracy, false);
    });
    if (main) flight.Append(main->AddAccuracy(accuracyAt, value));
    // Without a main screen the limit is the largest int, so in practice the set stage follows and
    // not the gift.
    const int giftMax = main ? main->giftMax : std::numeric_limits<int>::max();
    // The last step holds the `Hud` and not this screen, so the game moves on even if the screen
    // is hidden or gone by then.
    const Ref<Hud> routed(router);
    flight.onComplete([routed, giftMax] {
        Hud* r = routed.get();
        StageControls* player = r ? r->player.get() : nullptr;
        if (!player) return;
        // The gift points are read when the flights have landed, not when the button was pressed.
        if (Data::gift() < giftMax)
            player->SetStage();
        else
            player->GiftStage();
    });
}

void WinScreen::Retry() {
    if (Effect* effect = Effects()) effect->Click();
    Analytics::Event(progress && progress->value() > 0.5f ? "Win:WinRetry" : "Win:LoseRetry", static_cast<float>(score()));
    Show(buttons, false);
    Show(rewardPanel, false);
    if (Image* shown = ribbon.get()) Tween::LocalMove(shown->transform(), ribbonUp, kRaiseTime);
    const Ref<WinScreen> self(this);
    const int result = _result;
    auto reload = [self, result] {
        WinScreen* s = self.get();
        if (!s || s->_result != result) return;
        // The router is fetched and `_result` checked before the screen is hidden, because hiding
        // it bumps `_result`.
        Hud* router = s->hud();
        s->gameObject().SetActive(false);
        if (router) router->Retry();
    };
    if (Comparer* comparer = _comparer.get())
        comparer->Clear(true).onComplete(reload);
    else
        Tween::Sequence().AppendInterval(Comparer::kMoveTime).onComplete(reload);
}

void WinScreen::Outro() {
    Show(rewardPanel, false);
    if (Image* shown = ribbon.get()) Tween::LocalMove(shown->transform(), ribbonUp, kRaiseTime);
    const Ref<WinScreen> self(this);
    const int result = _result;
    auto hide = [self, result] {
        // If a new `Intro` came before the weapon had cleared, the number differs and the screen
        // stays up for the new result.
        WinScreen* s = self.get();
        if (s && s->_result == result) s->gameObject().SetActive(false);
    };
    if (Comparer* comparer = _comparer.get())
        comparer->Clear(false).onComplete(hide);
    else
        Tween::Sequence().AppendInterval(Comparer::kMoveTime).onComplete(hide);
}

}  // namespace ws

#pragma once

#include "core/Game.h"
#include "platform/math/Vec3.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/RectTransform.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "screens/Comparer.h"

namespace ws {

class Hud;

/// The result screen that closes every level: the made weapon stands beside the ordered one, the
/// accuracy bar fills to the blade's quality and the reward counts up. A reward of a coin or more
/// wins (next, retry, and a rewarded ad that multiplies the reward by 6); anything less loses, and
/// only a retry is left.
class WinScreen : public Behaviour<WinScreen> {
public:
    /// The reward a watched ad multiplies by.
    static constexpr int kBonusMultiplier = 6;

    /// The accuracy bar and the reward; hidden until the comparison is in place.
    Ref<GameObject> rewardPanel;
    /// "$" and the reward.
    Ref<Text> money;
    /// "+{score}%".
    Ref<Text> accuracy;
    /// The group of the retry and next buttons.
    Ref<GameObject> buttons;
    /// The accuracy bar, 0 to 1.
    Ref<Slider> progress;
    /// The client's portrait frame, which hops as the result shows.
    Ref<RectTransform> client;
    /// The client's face.
    Ref<Image> portrait;
    /// The ribbon of this result: `winRibbon` or `loseRibbon`, which rest at the same place.
    Ref<Image> ribbon, winRibbon, loseRibbon;
    /// Played on a win.
    Ref<ParticleSystem> confetti;
    Ref<Button> retryButton, nextButton, bonusButton;

    /// The bar's value x 100, to the nearest integer (halves to even).
    int score() const;
    /// Coins this result awards.
    int rewardCount() const { return _rewardCount; }
    /// The reward a blade of `quality` earns: (quality - 0.5) x 400 to the nearest integer
    /// (halves to even) above 0.5, else 0. The level is won at 1 or more.
    static int RewardFor(float quality);

    /// Shows the screen and runs the result: comparison, bar and count-up, then win or loss.
    void Intro();
    /// Hides the screen once the ordered weapon has gone; the made one stays, spinning.
    void Outro();
    /// Every widget back to its starting state.
    void ResetState();
    /// Counts the money label from `from` to `to` over 1 s, a haptic tick a step; callers chain on it.
    TweenHandle AnimateReward(int from, int to);
    void Win();
    void Lose();
    /// The client's hop and the ribbon's drop.
    void Animate();
    /// The bonus button's action: a rewarded ad, granting the bonus only once it is earned.
    void Watch();
    /// The reward times 6, counted up.
    void Bonus();
    /// The next button's action: the coins and the accuracy fly home, then the sets or the gift.
    void Next();
    /// The retry button's action: the weapons go and the same level starts again.
    void Retry();

protected:
    void Awake() override;
    void OnDisable() override;

private:
    Hud* hud() const;
    float Quality() const;
    static void SetInteractable(const Ref<Button>& button, bool interactable);
    static void Punch(Button& button, float duration, float vibrato, int loops);

    Ref<Game> _game;
    Ref<Comparer> _comparer;
    int _rewardCount = 0;
    int _shownReward = 0;  // the count-up's current value
    Vec3 ribbonUp, ribbonDown;
    // Bumped by every result and every hide: a callback of an earlier one finds it changed and does nothing.
    int _result = 0;
    bool _bonusTaken = false;
};

}  // namespace ws

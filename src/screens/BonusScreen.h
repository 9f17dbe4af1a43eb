#pragma once

#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/RectTransform.h"
#include "platform/tween/Sequence.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "screens/Chest.h"

namespace ws {

class Hud;
class Weapon;

/// The bonus level's screen: the finished key goes into a chest's lock; a key of quality 0.5 or
/// more opens it and its coins fly to the counter, a poorer or broken one fails and the level is
/// replayed. After the first, common chest up to `maxCount` gold ones follow, each for a watched
/// rewarded ad.
class BonusScreen : public Behaviour<BonusScreen> {
public:
    /// The quality a key needs to open a chest (reached counts).
    static constexpr float kOpening = 0.5f;

    /// Templates of the first chest and of the extra ones.
    Ref<Chest> chestCommon, chestGold;
    /// The prompt; while it shows, a press opens the chest on show.
    Ref<GameObject> tap2open;
    /// Panels: the key failed; a chest was emptied and another is offered.
    Ref<GameObject> failed, success;
    /// The screen's title ribbon.
    Ref<GameObject> title;
    Ref<Button> retry, extra, skip;
    /// The running total of the chest being emptied, "${0}".
    Ref<Text> money;
    /// The caption of `extra`, kept by the ad check.
    Ref<Text> adText;
    /// Extra chests that may follow the first.
    int maxCount = 2;
    /// Whether the title and the fail ribbon slide in and out.
    bool animateRibbon = true;
    /// The title's and the fail panel's ribbons.
    Ref<RectTransform> ribbon, ribbonFail;
    /// The chest on show; null between chests.
    Ref<Chest> _chest;
    /// Offers of another chest made so far in this bonus level.
    int count = 0;
    /// The title's anchored positions: away (out of sight past the nearer edge), and resting.
    Vec3 ribbonUp, ribbonDown;

    /// The bonus weapon in use.
    static Weapon* key();
    static Hud* hud();
    /// The key's quality x 100 to the nearest integer (halves to even).
    int score() const;

    /// Shows the screen at the start of a bonus level.
    void Intro();
    /// Brings a chest (the common one when `isCommon`, else a gold one) and lines the key up in
    /// front of its lock; returns the 1 s sequence, open to more steps.
    Sequence PrepareOpen(bool isCommon);
    /// The press: once per chest, while the prompt shows; the key goes in and turns.
    void OpenChest();
    /// The lid is open: the coins fly out, the key comes back, then `Success`.
    void Opened();
    /// The chest's `Collect`.
    Sequence ShowTreasure();
    /// After a chest: another one is offered, or the screen leaves once `maxCount` are given.
    void Success();
    /// The key failed: the failed panel with its retry.
    void Failed();
    /// Leaves with what was won: the key goes and the sets screen follows.
    void Proceed();
    /// The same level again.
    void Retry();
    /// A rewarded ad for another chest (the `extra` button).
    void OneMore();
    /// The chest on show slides away and goes.
    void KillChest();
    /// Stops the ad check, sends the chest away and hides the screen.
    void Outro();
    void CheckAd();

protected:
    void Awake() override;
    void Start() override;

private:
    Sequence RibbonTo(RectTransform& rect, Vec3 to);
    /// Where `rect` rests, and where it waits out of sight past the nearer top or bottom edge.
    static void RestAndAway(const RectTransform& rect, Vec3& rest, Vec3& away);
    Vec3 failUp_, failDown_;
    // Bumped by every intro and outro: a callback of an earlier bonus level finds it changed.
    int _visit = 0;
};

}  // namespace ws

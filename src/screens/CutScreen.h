#pragma once

#include <array>

#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Sequence.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "weapons/Item.h"  // item() reads its copy inline

namespace ws {

class StageControls;

/// The screen of the cut stage: the selected item stands ready at `itemPosition`, spinning, and
/// the finished weapon waits for the swipe. The item's next part can be bought here with coins,
/// a complete item swapped for another, and a finger shows the swipe. It owns the copy on show.
class CutScreen : public Behaviour<CutScreen> {
public:
    /// Buys the shown item's next part; pulses while the coins reach its price.
    Ref<Button> upgrade;
    /// Swaps a complete item for another one.
    Ref<Button> nextItem;
    /// The price on the upgrade button: "$" and the part's cost.
    Ref<Text> cost;
    /// The swipe tutorial, shown and hidden as a whole; `finger` draws the swipe inside it.
    Ref<GameObject> tutorial;
    Ref<RectTransform> finger;
    /// Where the item on show rests, in world space.
    Vec3 itemPosition{0.0f, 0.4f, 1.0f};
    /// The size of the item on show against its template's.
    float itemScale = 1.0f;

    /// The finger's stroke in the tutorial panel's units: from upper right to lower left.
    static constexpr std::array<Vec3, 2> kFingerPath{Vec3(250, 400, 0), Vec3(-250, -400, 0)};
    /// From level 3 on, the tutorial waits this long before it shows again.
    static constexpr float kTutorialDelay = 5.0f;

    /// The saved choice, `Data.item`; a saved index past the item list reads as the first item.
    static int selected();
    static void selected(int index);

    /// The copy on show; null before the first `Show`.
    Item* item() const { return item_.get(); }

    /// The cut stage begins: the screen comes up and the item slides in.
    void Intro();
    /// The result follows: the screen goes and the item slides away.
    void Outro();
    /// Brings a fresh copy of the selected item in from `direction` x 4 units to the right over
    /// `duration` s; cutting opens when it has arrived with an open part.
    void Show(int direction, float duration);
    /// Slides the item on show `direction` x 4 units to the left over `duration` s, then destroys it.
    void Hide(int direction, float duration);
    /// The items screen closed over the cut: the same item gets its parts' looks back, another
    /// one slides in.
    void UpdateItem();
    /// The upgrade button with its price for an item still to complete, else the next-item button.
    void UpdateButtons();
    /// The next-item button: another item with an open part, at random (the same one when there is none).
    void NextItem();
    /// The upgrade button: the price leaves the counter, and the part opens when it lands.
    void Upgrade();

    /// At once on levels 1 and 2, after `kTutorialDelay` from level 3 on.
    void ShowTutorial();
    void EnableTutorial();
    void HideTutorial();

    /// The finger goes down to swipe: the tutorial goes.
    void CutPrepare();
    /// The swipe was too short to cut: the tutorial comes back.
    void CutCancel();
    /// The swipe that starts the swing: only the open parts stay to be cut, the spin stops and the buttons go.
    void Cutted();

private:
    StageControls* player() const;
    /// The bought part shows, with its sparkle, once the price has landed.
    void UpgradeItem(int part);

    Ref<Item> item_;
    Sequence fingerSequence_;
};

}  // namespace ws

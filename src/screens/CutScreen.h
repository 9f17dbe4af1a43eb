#pragma once

#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "weapons/Item.h"  // item() reads its copy inline

namespace ws {

class StageControls;

/// The screen of the cut stage: the selected item stands ready at `itemPosition`, spinning,
/// and the finished weapon waits for the swipe. It owns the copy of the item on show.
class CutScreen : public Behaviour<CutScreen> {
public:
    /// Where the item on show rests, in world space.
    Vec3 itemPosition{0.0f, 0.4f, 1.0f};
    /// The size of the item on show against its template's.
    float itemScale = 1.0f;

    /// The saved choice, `Data.item`; a saved index past the item list reads as the first item.
    static int selected();
    static void selected(int index);

    /// The copy on show; null before the first `Show`.
    Item* item() const { return item_.get(); }

    /// The cut stage begins: the screen comes up and the item slides in.
    void Intro();
    /// The result follows: the screen goes and the item slides away.
    void Outro();
    /// Brings a fresh copy of the selected item in from `direction` × 4 units to the right over
    /// `duration` s; cutting opens when it has arrived with an open part.
    void Show(int direction, float duration);
    /// Slides the item on show `direction` × 4 units to the left over `duration` s, then destroys it.
    void Hide(int direction, float duration);

    /// The items screen closed over the cut: the same item gets its parts' looks back, another
    /// one slides in.
    void UpdateItem();

    /// The swipe that starts the swing: only the open parts stay to be cut, and the spin stops.
    void Cutted();

private:
    StageControls* player() const;

    Ref<Item> item_;
};

}  // namespace ws

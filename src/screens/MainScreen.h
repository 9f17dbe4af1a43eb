#pragma once

#include <string>

#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Sequence.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ws {

class Game;
class Hud;
class Item;

/// The menu around the play area, up for the whole game: the items button with its badge (which
/// says something in the collection can be bought), the gift bar (filled by the accuracy of
/// finished levels toward a mystery gift), the level-item bar (one 25th a level) and the level
/// caption. It flies the percentage labels into the bars and a won item into the items icon.
/// Points are in the interface's world space (screen pixels); each flight returned is already
/// playing and takes further steps.
class MainScreen : public Behaviour<MainScreen> {
public:
    /// Levels the level-item bar takes to fill.
    static constexpr int kItemLevels = 25;

    /// Opens the items screen.
    Ref<Button> itemsButton;
    /// The items button's icon; won items fly into it.
    Ref<Image> itemsIcon;
    /// The badge on the items button; it wiggles for ever while shown.
    Ref<Image> notification;
    /// Filled images: the gift bar shows `giftFill`, the level-item bar `itemFill`. Their parents punch.
    Ref<Image> giftProgress;
    Ref<Image> itemProgress;
    /// The flying percentage's template, hidden from the start.
    Ref<Text> accuracyAdd;
    /// Gift points at which a mystery gift is due.
    int giftMax = 200;
    /// "Level {n}", shown with the play screen and hidden when the sets screen comes.
    Ref<Text> level;

    /// 1 once the gift is due, else 0.85 x the points' share of `giftMax`: the bar waits short of full.
    float giftFill() const;
    /// The level's place in its run of 25: 0 on level 1, 0.96 on level 25, 0 again on 26.
    static float itemFill();
    /// The running game and its router; null outside a game.
    Hud* hud() const;
    Game* game() const;

    /// Saves round(accuracy x 100) gift points now (clamped to 0..1); "+n%" flies into the gift bar, which fills.
    Sequence AddAccuracy(Vec3 point, float accuracy);
    /// "+4%" flies from `point` into the level-item bar, which fills to `itemFill`; saves nothing.
    Sequence AddItemLevel(Vec3 point);
    /// Selects `item` by id at once; it curves into the items icon, shrinking away, and the icon swells.
    Sequence CollectItem(Item& item);

    /// Whether the coins buy a new common item (while any item is missing) or a begun item's next part.
    static bool NotificationDue();
    /// Shows or hides the badge as `NotificationDue` says.
    void CheckNotification();
    /// The click of the screen's buttons.
    void Click();
    /// The items button: brings the items screen up.
    void OpenItems();

protected:
    void Start() override;

private:
    /// "text" flying from `point` into `bar`, which then fills to `fill` with its parent punched.
    Sequence FlyInto(Image& bar, Vec3 point, const std::string& text, float fill);
};

}  // namespace ws

#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ws {

/// The interface that stays up through a level: the level caption, the gift bar and the badge
/// that says something in the item collection can be bought.
class MainScreen : public Behaviour<MainScreen> {
public:
    /// How many items each tab of the collection holds: the first tab's are the common ones.
    static constexpr int kItemsPerTab = 9;
    /// The price of a new common item.
    static constexpr int kUnlockStartCost = 100;

    /// "Level {n}", shown with the play screen and hidden when the sets screen comes.
    Ref<Text> level;
    /// Filled by the accuracy of won levels toward the next mystery gift.
    Ref<Image> giftProgress;
    /// The badge on the items button.
    Ref<Image> notification;

    /// Whether the coins buy something in the collection: a common item not yet owned (while
    /// any item is missing), or the next part of an item begun and not complete.
    static bool NotificationDue();
    /// Shows or hides the badge as `NotificationDue` says.
    void CheckNotification();
};

}  // namespace ws

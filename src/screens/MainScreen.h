#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ws {

/// The interface that stays up through a level: the level caption and the gift bar.
class MainScreen : public Behaviour<MainScreen> {
public:
    /// "Level {n}", shown with the play screen and hidden when the sets screen comes.
    Ref<Text> level;
    /// Filled by the accuracy of won levels toward the next mystery gift.
    Ref<Image> giftProgress;
};

}  // namespace ws

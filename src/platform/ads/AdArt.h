#pragma once

#include <memory>

#include "platform/render/Sprite.h"

namespace ws {

/// The flat art of the test network's screens, painted from shapes on first use and shared
/// after. Main thread only.
class AdArt {
public:
    /// A rounded bar, nine-sliced: pills, panels and buttons.
    static std::shared_ptr<Sprite> Pill();
    /// A round disc, the close button's face.
    static std::shared_ptr<Sprite> Disc();
    /// A bold X.
    static std::shared_ptr<Sprite> Cross();
    /// A sword standing point up, with sparks off its edge: the title card's picture.
    static std::shared_ptr<Sprite> Blade();
    /// Soft rings of light that sit behind the blade.
    static std::shared_ptr<Sprite> Glow();
};

}  // namespace ws

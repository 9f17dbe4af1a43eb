#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Sprite.h"

namespace ws {

/// The game's own flat art (coins, gifts, icons, panels), painted from shapes as distance-field
/// sprites for the "Distance" shader, so it stays crisp at every size. Each sprite is painted on
/// its first request and kept for the rest of the run; main thread only.
class GameSprites {
public:
    /// The sprite called `name`; null, with a logged line, for a name not in `names()`.
    static std::shared_ptr<Sprite> Get(std::string_view name);
    /// A fresh painting of `name`, never cached (what `Get` keeps); null, logged, for an unknown name.
    static std::shared_ptr<Sprite> Paint(std::string_view name);
    /// Every sprite name, in a fixed order.
    static std::vector<std::string> names();
};

}  // namespace ws

#pragma once

#include <memory>
#include <string>

#include "core/Emotion.h"
#include "platform/render/Sprite.h"

namespace ws {

/// One client who orders weapons: three portraits of the same face.
struct Client {
    std::string name;
    std::shared_ptr<Sprite> happy;
    std::shared_ptr<Sprite> normal;
    std::shared_ptr<Sprite> sad;

    /// The portrait for `emotion`; null for a value that is no emotion.
    const std::shared_ptr<Sprite>* Portrait(Emotion emotion) const;
};

}  // namespace ws

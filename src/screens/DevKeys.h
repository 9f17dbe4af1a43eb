#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace ws {

class Hud;

/// The developer keys, read every frame in this order: R held retries every frame, S skips to
/// the next weapon, C finishes the blade perfectly and jumps to the end of sharpening, W counts
/// the level won and brings the sets screen. Each calls one of the router's operations.
class DevKeys : public Behaviour<DevKeys> {
public:
    Ref<Hud> hud;

protected:
    void Update() override;
};

}  // namespace ws

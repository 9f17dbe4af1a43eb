#pragma once

#include <functional>

#include "content/looks/GameSounds.h"
#include "platform/scene/Component.h"

namespace ws {

/// Synthesises the game's requested sounds in the frames after the first, a little each frame,
/// so that the first frame comes sooner and a sound is ready before it first plays. Switches
/// itself off once every requested sound is made.
class SoundPreparer : public Behaviour<SoundPreparer> {
public:
    /// Real seconds a frame may spend; a frame makes at least one sound whatever it costs.
    float budget = 0.002f;
    /// Makes one sound; false when there was none left to make.
    std::function<bool()> makeNext = &GameSounds::LoadNext;

protected:
    void Update() override;
};

}  // namespace ws

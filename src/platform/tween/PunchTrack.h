#pragma once

#include "platform/tween/TransformChannel.h"
#include "platform/tween/TweenTrack.h"

namespace ws {

/// A punch: an offset along `strength` that swings back and forth `vibrato` times a second,
/// decaying to nothing, so the transform ends exactly where it started. `elasticity` in [0, 1]
/// scales the swings back past the start (0: it never crosses the start).
class PunchTrack final : public TweenTrack {
public:
    PunchTrack(Transform& transform, TransformChannel channel, Vec3 strength, float duration, float vibrato,
               float elasticity);

    void Capture(bool relative) override;
    void Apply(float t, int cycles) override;

private:
    Transform* transform_;  // valid while the tween's life token is
    TransformChannel channel_;
    Vec3 strength_;
    float swings_;  // oscillations over the whole punch
    float elasticity_;
    ChannelStart start_;
};

}  // namespace ws

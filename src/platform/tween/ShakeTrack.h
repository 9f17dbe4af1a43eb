#pragma once

#include <cstdint>
#include <vector>

#include "platform/tween/TransformChannel.h"
#include "platform/tween/TweenTrack.h"

namespace ws {

/// A shake: the transform jumps between random offsets within `strength`, `vibrato` times a
/// second, each one turned away from the last by up to 180° ± `randomness` degrees, and ends
/// exactly at its start. With `fadeOut` the offsets shrink to nothing over the shake.
/// Offsets come from `seed`, so a run is repeatable.
class ShakeTrack final : public TweenTrack {
public:
    ShakeTrack(Transform& transform, TransformChannel channel, Vec3 strength, float duration, float vibrato,
               float randomness, bool fadeOut, std::uint64_t seed);

    void Capture(bool relative) override;
    void Apply(float t, int cycles) override;

private:
    Transform* transform_;  // valid while the tween's life token is
    TransformChannel channel_;
    Vec3 strength_;
    int jumps_;
    float randomness_;
    bool fadeOut_;
    std::uint64_t seed_;
    ChannelStart start_;
    std::vector<Vec3> offsets_;  // at t = i / jumps_; the first and last are zero
};

}  // namespace ws

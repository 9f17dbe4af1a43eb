#pragma once

#include <cstdint>

#include "platform/math/Vec3.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TweenTrack.h"

namespace ws {

/// A blendable change: each step applies only what it has added since the last one, so several
/// on one transform add up instead of fighting over the value.
class BlendTrack final : public TweenTrack {
public:
    enum class Kind : std::uint8_t { Move, LocalMove, Rotate, LocalRotate, Scale };

    /// `by` is a distance for moves, Euler degrees for rotations, a scale change for Scale.
    BlendTrack(Transform& transform, Kind kind, Vec3 by) : transform_(&transform), kind_(kind), by_(by) {}

    void Capture(bool) override { applied_ = Vec3::zero(); }
    void Apply(float t, int cycles) override;

private:
    Transform* transform_;  // valid while the tween's life token is
    Kind kind_;
    Vec3 by_;
    Vec3 applied_;
};

}  // namespace ws

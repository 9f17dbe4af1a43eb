/*
 * Capture stores the start pose and Apply writes that pose plus a fading sine offset, worked out
 * from t alone, so steps don't build on each other.
 */
#include "platform/tween/PunchTrack.h"

#include <cmath>

#include "platform/math/Mathf.h"

namespace ws {

PunchTrack::PunchTrack(Transform& transform, TransformChannel channel, Vec3 strength, float duration, float vibrato,
                       float elasticity)
    : transform_(&transform),
      channel_(channel),
      strength_(strength),
      swings_(std::fmax(0.0f, vibrato) * std::fmax(0.0f, duration)),
      elasticity_(Mathf::Clamp01(elasticity)) {}

void PunchTrack::Capture(bool) { start_ = ChannelStart::Read(*transform_, channel_); }

void PunchTrack::Apply(float t, int) {
    // The end is pinned to the start itself rather than left to the wave's rounding.
    if (t >= 1.0f || t <= 0.0f) {
        start_.Write(*transform_, channel_, Vec3::zero());
        return;
    }
    float wave = std::sin(2.0f * Mathf::kPi * swings_ * t);
    if (wave < 0.0f) wave *= elasticity_;
    // With one swing, t = 0.25 gives 0.75 of strength_, and t = 0.75 gives 0.25 of it backwards,
    // times elasticity_.
    start_.Write(*transform_, channel_, strength_ * ((1.0f - t) * wave));
}

}  // namespace ws

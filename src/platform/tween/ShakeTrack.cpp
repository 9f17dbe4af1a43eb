/*
 * Shakes a transform along a table of offsets made in advance. Capture stores the start pose and
 * fills offsets_ from seed_; Apply blends two neighbouring entries and writes the result onto the
 * start, so a second Capture repeats the same offsets.
 */
#include "platform/tween/ShakeTrack.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/math/Quat.h"

namespace ws {
namespace {

// splitmix64: small, and the same on every platform.
float NextUnit(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // 24 bits fit a float exactly, so the result can't round up to 1.
    return static_cast<float>(z >> 40) / static_cast<float>(1u << 24);  // [0, 1)
}

// Draws points in a cube and keeps those inside the unit ball, since using the corners too would
// favour diagonal directions. Very short ones are redrawn before the division by their length.
Vec3 RandomDirection(std::uint64_t& state) {
    for (;;) {
        const Vec3 v{NextUnit(state) * 2 - 1, NextUnit(state) * 2 - 1, NextUnit(state) * 2 - 1};
        const float length = v.sqrMagnitude();
        if (length > 1e-4f && length <= 1.0f) return v / std::sqrt(length);
    }
}

}  // namespace

// jumps_ is vibrato times duration: 10 a second for 0.5 s gives 5. The minimum of 2 leaves at
// least one offset between the zero ends, and the maximum bounds the table.
ShakeTrack::ShakeTrack(Transform& transform, TransformChannel channel, Vec3 strength, float duration, float vibrato,
                       float randomness, bool fadeOut, std::uint64_t seed)
    : transform_(&transform),
      channel_(channel),
      strength_(strength),
      jumps_(std::clamp(Mathf::RoundToInt(std::fmax(0.0f, vibrato) * std::fmax(0.0f, duration)), 2, 10000)),
      randomness_(Mathf::Clamp(randomness, 0.0f, 180.0f)),
      fadeOut_(fadeOut),
      seed_(seed) {}

void ShakeTrack::Capture(bool) {
    start_ = ChannelStart::Read(*transform_, channel_);
    std::uint64_t state = seed_;
    offsets_.assign(static_cast<size_t>(jumps_) + 1, Vec3::zero());
    Vec3 direction = RandomDirection(state);
    for (int i = 1; i < jumps_; ++i) {
        const float turn = (NextUnit(state) * 2 - 1) * randomness_;
        // Reversed first, then turned by up to randomness_ either way, so 0 gives a straight back
        // and forth.
        direction = Quat::AngleAxis(turn, RandomDirection(state)) * -direction;
        const float fade = fadeOut_ ? 1.0f - static_cast<float>(i) / static_cast<float>(jumps_) : 1.0f;
        offsets_[static_cast<size_t>(i)] = Vec3::Scale(strength_, direction) * fade;
    }
}

void ShakeTrack::Apply(float t, int) {
    if (t >= 1.0f || t <= 0.0f || offsets_.empty()) {
        start_.Write(*transform_, channel_, Vec3::zero());
        return;
    }
    const float at = t * static_cast<float>(jumps_);
    // For t just below 1 the product can round up to jumps_, and i + 1 would then read past the
    // last entry.
    const int i = std::min(static_cast<int>(at), jumps_ - 1);
    const Vec3 offset = Vec3::LerpUnclamped(offsets_[static_cast<size_t>(i)], offsets_[static_cast<size_t>(i) + 1],
                                            at - static_cast<float>(i));
    start_.Write(*transform_, channel_, offset);
}

}  // namespace ws

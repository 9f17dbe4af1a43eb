/*
 * Computes a track's value at a time by finding the two keys around it and blending them, linearly
 * or along a cubic whose slopes come from Tangent. Keys must be sorted by time.
 */
#include "platform/animation/AnimationTrack.h"

#include <algorithm>

namespace ws {

namespace {

// The slope a smooth curve passes key `i` with: flat at the ends, else through its neighbours.
Vec3 Tangent(const std::vector<AnimationKey>& keys, size_t i) {
    if (i == 0 || i + 1 >= keys.size()) return Vec3::zero();
    const float span = keys[i + 1].time - keys[i - 1].time;
    // Neighbours at the same time would divide by zero, so the curve goes flat there.
    if (span <= 0) return Vec3::zero();
    return (keys[i + 1].value - keys[i - 1].value) / span;
}

}  // namespace

Vec3 AnimationTrack::Evaluate(float time) const {
    if (keys.empty()) return Vec3::zero();
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;

    const auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                        [](float t, const AnimationKey& key) { return t < key.time; });
    // The checks above put time strictly inside the keys, so both i and i + 1 exist. With keys at
    // 0, 1, 1 and 2, time 1 gives i = 2: the later duplicate wins.
    const size_t i = static_cast<size_t>(after - keys.begin()) - 1;
    const AnimationKey& a = keys[i];
    const AnimationKey& b = keys[i + 1];
    const float span = b.time - a.time;
    if (span <= 0) return b.value;
    const float s = (time - a.time) / span;
    if (interpolation == KeyInterpolation::Linear) return Vec3::LerpUnclamped(a.value, b.value, s);

    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // Tangents are per second while s runs from 0 to 1, hence the scaling by span. With just two
    // keys, 0 and 10, both tangents are flat and s = 0.25 gives h01 = 0.15625, so the value is
    // 1.5625.
    return a.value * h00 + Tangent(keys, i) * (h10 * span) + b.value * h01 + Tangent(keys, i + 1) * (h11 * span);
}

}  // namespace ws

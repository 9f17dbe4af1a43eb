#include "platform/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace ws {

namespace {

bool EarlierThan(const AnimationCurve::Keyframe& a, const AnimationCurve::Keyframe& b) { return a.time < b.time; }

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    // Stable, so keys sharing a time keep the order they were given in (a step in the curve).
    std::stable_sort(keys_.begin(), keys_.end(), EarlierThan);
}

AnimationCurve AnimationCurve::Constant(float value) { return AnimationCurve({Keyframe{0.0f, value, 0.0f, 0.0f}}); }

AnimationCurve AnimationCurve::Linear(float time0, float value0, float time1, float value1) {
    const float span = time1 - time0;
    const float slope = span != 0.0f ? (value1 - value0) / span : 0.0f;
    return AnimationCurve({Keyframe{time0, value0, slope, slope}, Keyframe{time1, value1, slope, slope}});
}

AnimationCurve AnimationCurve::Smooth(const std::vector<std::pair<float, float>>& points) {
    std::vector<std::pair<float, float>> sorted = points;
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Keyframe> keys;
    keys.reserve(sorted.size());
    for (size_t i = 0; i < sorted.size(); ++i) {
        float slope = 0.0f;
        if (i > 0 && i + 1 < sorted.size()) {
            const float span = sorted[i + 1].first - sorted[i - 1].first;
            if (span != 0.0f) slope = (sorted[i + 1].second - sorted[i - 1].second) / span;
        }
        keys.push_back(Keyframe{sorted[i].first, sorted[i].second, slope, slope});
    }
    return AnimationCurve(std::move(keys));
}

void AnimationCurve::AddKey(Keyframe key) {
    keys_.insert(std::upper_bound(keys_.begin(), keys_.end(), key, EarlierThan), key);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    // Written so that a NaN time lands on the first key.
    if (!(time > keys_.front().time)) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;

    // keys_[i].time <= time < keys_[i + 1].time, so the span is never zero.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                       [](float t, const Keyframe& key) { return t < key.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    // An infinite tangent holds the value until the next key: a stepped profile.
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;

    const float span = b.time - a.time;
    const float s = (time - a.time) / span;
    const float s2 = s * s, s3 = s2 * s;
    return (2.0f * s3 - 3.0f * s2 + 1.0f) * a.value + (s3 - 2.0f * s2 + s) * span * a.outTangent +
           (-2.0f * s3 + 3.0f * s2) * b.value + (s3 - s2) * span * b.inTangent;
}

}  // namespace ws

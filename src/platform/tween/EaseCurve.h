#pragma once

#include <vector>

#include "platform/math/AnimationCurve.h"

namespace ws {

/// A key-framed custom ease: an `AnimationCurve` that tweens evaluate at progress in [0, 1],
/// and the straight line while it has no keys. A value type.
class EaseCurve {
public:
    /// No keys: the straight line, value = time.
    EaseCurve() = default;
    /// Keys in any order; they are sorted by time.
    explicit EaseCurve(std::vector<AnimationCurve::Keyframe> keys);

    /// The curve's value at `time`, or `time` itself without keys.
    float Evaluate(float time) const;
    const std::vector<AnimationCurve::Keyframe>& keys() const { return curve_.keys(); }

private:
    AnimationCurve curve_;
};

}  // namespace ws

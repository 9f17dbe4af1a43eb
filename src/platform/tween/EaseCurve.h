#pragma once

#include <vector>

namespace ws {

/// One key of an `EaseCurve`: the value at a time, with the slopes either side (value per unit time).
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

/// A key-framed custom ease: cubic Hermite segments between keys, held flat before the first
/// key and after the last. Tweens evaluate it at progress in [0, 1]. A value type.
class EaseCurve {
public:
    /// No keys: the straight line, value = time.
    EaseCurve() = default;
    /// Keys in any order; they are sorted by time.
    explicit EaseCurve(std::vector<Keyframe> keys);

    float Evaluate(float time) const;
    const std::vector<Keyframe>& keys() const { return keys_; }

private:
    std::vector<Keyframe> keys_;
};

}  // namespace ws

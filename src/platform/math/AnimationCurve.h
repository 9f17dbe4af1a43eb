#pragma once

#include <utility>
#include <vector>

namespace ws {

/// A curve of keyframes evaluated at a time: cubic Hermite between keys from each key's
/// tangents, held flat before the first key and after the last. Profiles of the grinding
/// wheels are made of these.
class AnimationCurve {
public:
    struct Keyframe {
        float time = 0.0f;
        float value = 0.0f;
        float inTangent = 0.0f;   // slope arriving at the key
        float outTangent = 0.0f;  // slope leaving it
    };

    AnimationCurve() = default;
    /// Keys in any order; they are kept sorted by time.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    /// One value everywhere.
    static AnimationCurve Constant(float value);
    /// A straight line from (time0, value0) to (time1, value1).
    static AnimationCurve Linear(float time0, float value0, float time1, float value1);
    /// Through the points with tangents that keep it smooth (Catmull-Rom slopes, flat at the ends).
    static AnimationCurve Smooth(const std::vector<std::pair<float, float>>& points);

    const std::vector<Keyframe>& keys() const { return keys_; }
    void AddKey(Keyframe key);

    /// The value at `time`; 0 for a curve without keys.
    float Evaluate(float time) const;

private:
    std::vector<Keyframe> keys_;
};

}  // namespace ws

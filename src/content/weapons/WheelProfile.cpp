#include "content/weapons/WheelProfile.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"

namespace ws {

namespace {

using Key = AnimationCurve::Keyframe;

// Where a stepped wheel changes from one radius to the other, as fractions of its length.
constexpr float kStepStart = 0.38f;
constexpr float kStepEnd = 0.62f;

}  // namespace

const std::vector<std::string>& WheelProfile::names() {
    static const std::vector<std::string> shapes{"straight", "bulging", "waisted", "stepped"};
    return shapes;
}

WheelPlan WheelProfile::Make(const std::string& profile, float length, float shallow, float relief, int edges,
                             float rotationSpeed, bool deepTowardsTip) {
    WheelPlan wheel;
    wheel.size = Vec3{length, shallow, 1.0f};
    wheel.edges = edges;
    wheel.rotationSpeed = rotationSpeed;
    relief = std::max(relief, 0.0f);
    if (profile == "straight" || relief <= 0.0f || (profile != "bulging" && profile != "waisted" && profile != "stepped")) {
        wheel.profile = "straight";
        wheel.curve = AnimationCurve::Constant(1.0f);
        return wheel;
    }
    wheel.profile = profile;
    const float deep = shallow + relief;
    wheel.size.y = deep;
    const float low = shallow / deep;  // the curve's value at the shallowest sample
    // Parabolas through three keys: a cubic Hermite with these slopes is the parabola itself.
    const float slope = 4.0f * (1.0f - low);
    if (profile == "bulging") {
        wheel.curve = AnimationCurve({Key{0.0f, low, slope, slope}, Key{0.5f, 1.0f, 0.0f, 0.0f},
                                      Key{1.0f, low, -slope, -slope}});
    } else if (profile == "waisted") {
        wheel.curve = AnimationCurve({Key{0.0f, 1.0f, -slope, -slope}, Key{0.5f, low, 0.0f, 0.0f},
                                      Key{1.0f, 1.0f, slope, slope}});
    } else {
        // t = 0 is the end towards the blade's tip.
        const float near = deepTowardsTip ? 1.0f : low, far = deepTowardsTip ? low : 1.0f;
        wheel.curve = AnimationCurve({Key{0.0f, near, 0, 0}, Key{kStepStart, near, 0, 0}, Key{kStepEnd, far, 0, 0},
                                      Key{1.0f, far, 0, 0}});
    }
    return wheel;
}

std::vector<WheelProfile::Sample> WheelProfile::Samples(const WheelPlan& wheel) {
    std::vector<Sample> samples;
    const float segments = wheel.step > 0.0f ? Mathf::Round(wheel.size.x / wheel.step) : 0.0f;
    if (!(segments >= 1.0f) || segments > 10000.0f) return samples;
    const int P = static_cast<int>(segments) + 3;
    for (int i = 1; i <= P - 2; ++i) {
        const float t = static_cast<float>(i - 1) / static_cast<float>(P - 3);
        // The line runs along world x; in the grinding pose world x is blade-local −y.
        samples.push_back(Sample{-(t - 0.5f) * wheel.size.x, wheel.size.y * wheel.curve.Evaluate(t)});
    }
    return samples;
}

}  // namespace ws

/*
 * Scalar helpers built on one another: the integer conversions saturate, the interpolations clamp
 * through Clamp01, and the angle functions reduce to Repeat by way of DeltaAngle. They keep no
 * state; SmoothDamp's velocity belongs to the caller, who passes the same variable in each frame.
 */
#include "platform/math/Mathf.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace ws::Mathf {

namespace {

// Float-to-int conversion outside the int range is undefined behaviour, so saturate first.
int SaturateToInt(float value) {
    if (std::isnan(value)) return 0;
    // This is 2^31, the first float past the int range; INT_MAX itself has no exact float.
    if (value >= 2147483648.0f) return INT_MAX;
    if (value <= -2147483648.0f) return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace

bool Approximately(float a, float b) {
    // Needed for equal infinities, whose difference is NaN and would fail the test below.
    if (a == b) return true;
    const float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 8.0f * kEpsilon);
    return std::fabs(b - a) < tolerance;
}

float Round(float value) {
    const float floor = std::floor(value);
    const float fraction = value - floor;  // exact for every finite float
    if (fraction < 0.5f) return floor;
    if (fraction > 0.5f) return floor + 1.0f;
    // An exact half: 2.5 has the even floor 2 and stays there, 3.5 has floor 3 and goes to 4.
    return std::fmod(floor, 2.0f) == 0.0f ? floor : floor + 1.0f;
}

int RoundToInt(float value) { return SaturateToInt(Round(value)); }
int FloorToInt(float value) { return SaturateToInt(std::floor(value)); }
int CeilToInt(float value) { return SaturateToInt(std::ceil(value)); }

float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }

float Clamp(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

int Clamp(int value, int min, int max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

float InverseLerp(float a, float b, float value) { return a != b ? Clamp01((value - a) / (b - a)) : 0.0f; }

// Floor rather than truncation makes negatives wrap upwards: -30 with length 360 gives 330. The
// clamp absorbs rounding errors.
float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }

float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    // With length 3, t = 4 gives 3 - |4 - 3| = 2, on the way back down.
    return length - std::fabs(t - length);
}

float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // From 10 to 350 the wrapped difference is 340, which becomes -20. Exactly 180 stays positive.
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    // Returns the target's own number, not current + delta: from 350 to 10, a step of 30 gives 10,
    // while a step of 5 gives 355.
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = t * t * (3.0f - 2.0f * t);
    return to * t + from * (1.0f - t);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x) without calling it: x = 1 gives about 0.368.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    const float goal = target;
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;

    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;

    // The spring may step past the goal within one frame; stop on it instead.
    if ((goal - current) * (output - goal) > 0.0f) {
        output = goal;
        // Leftover velocity would start the next step from the goal, where the test above is 0 and
        // cannot stop it.
        velocity = 0.0f;
    }
    return output;
}

}  // namespace ws::Mathf

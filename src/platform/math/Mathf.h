#pragma once

#include <limits>

namespace ws::Mathf {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;
constexpr float kInfinity = std::numeric_limits<float>::infinity();
/// The smallest positive float (a denormal); the floor of the approximate-equality tolerance.
constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();

/// True when |a - b| < max(1e-6 * max(|a|, |b|), 8 * kEpsilon); equal infinities count as equal.
bool Approximately(float a, float b);

/// Nearest integer, an exact half going to the even neighbour (0.5 -> 0, 1.5 -> 2).
float Round(float value);
/// As Round, saturated to the int range; NaN gives 0.
int RoundToInt(float value);
int FloorToInt(float value);
int CeilToInt(float value);

/// 1 for values >= 0 (zero included), -1 otherwise.
float Sign(float value);
float Clamp(float value, float min, float max);
int Clamp(int value, int min, int max);
float Clamp01(float value);

/// Interpolates with t clamped to [0, 1].
float Lerp(float a, float b, float t);
float LerpUnclamped(float a, float b, float t);
/// Where `value` lies between a and b, clamped to [0, 1]; 0 when a == b.
float InverseLerp(float a, float b, float value);
/// Lerp in degrees that goes the short way round; t clamped.
float LerpAngle(float a, float b, float t);
/// Shortest signed turn from `current` to `target`, degrees in [-180, 180].
float DeltaAngle(float current, float target);

/// Steps towards `target` by at most `maxDelta` without passing it.
float MoveTowards(float current, float target, float maxDelta);
/// MoveTowards in degrees along the shortest turn.
float MoveTowardsAngle(float current, float target, float maxDelta);

/// Wraps t into [0, length).
float Repeat(float t, float length);
/// Goes 0 -> length -> 0 as t grows, with period 2 * length.
float PingPong(float t, float length);
/// Hermite ease between from and to; t clamped.
float SmoothStep(float from, float to, float t);

/// Critically damped spring towards `target`; `velocity` (units per second) is read and updated.
/// Never overshoots the target; the speed is capped at `maxSpeed`. deltaTime <= 0 is a no-op.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = kInfinity);

}  // namespace ws::Mathf

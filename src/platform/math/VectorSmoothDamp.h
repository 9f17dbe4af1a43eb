#pragma once

#include <cmath>

namespace ws {

/// The critically damped spring of Mathf::SmoothDamp for a whole vector (Vec2 or Vec3): the
/// speed limit applies to the vector's length, and it stops on the target instead of passing it.
template <class V>
V VectorSmoothDamp(V current, V target, V& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = std::fmax(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    const V goal = target;
    const V change = V::ClampMagnitude(current - target, maxSpeed * smoothTime);
    target = current - change;

    const V temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    V output = target + (change + temp) * decay;

    // Past the goal along the approach direction: stop on it.
    if (V::Dot(goal - current, output - goal) > 0.0f) {
        output = goal;
        velocity = V::zero();
    }
    return output;
}

}  // namespace ws

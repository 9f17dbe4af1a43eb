#pragma once

#include <cstdint>

#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"

namespace ws {

/// The game's one random source (PCG32 with its own mapping to floats and ranges), so a seed gives
/// the same sequence with every compiler and standard library. Main thread only. Until `seed` is
/// called it starts from a seed taken from the OS and the clock.
class Random {
public:
    /// The whole generator, for saving and restoring a sequence (tests, replays).
    struct State {
        std::uint64_t state = 0;
        std::uint64_t increment = 0;
        friend bool operator==(const State&, const State&) = default;
    };

    /// Restarts the sequence; the same seed always gives the same values.
    static void seed(std::uint64_t seed);
    static State state();
    static void state(const State& state);

    /// Uniform in [0, 1], both ends included.
    static float value();
    /// Uniform between `min` and `max`, both included (either order).
    static float Range(float min, float max);
    /// Uniform in [min, maxExclusive); `min` when maxExclusive <= min.
    static int Range(int min, int maxExclusive);
    /// Uniform in the disc of radius 1.
    static Vec2 insideUnitCircle();
    /// Uniform in the ball of radius 1.
    static Vec3 insideUnitSphere();
    /// Uniform on the sphere of radius 1.
    static Vec3 onUnitSphere();

    /// The next raw 32 bits of the sequence.
    static std::uint32_t Next();
};

}  // namespace ws

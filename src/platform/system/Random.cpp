#include "platform/system/Random.h"

#include <chrono>   // the clock half of the unseeded start
#include <cmath>    // std::sqrt, exact in IEEE arithmetic so it keeps the sequence portable
#include <random>   // std::random_device for the unseeded start only; never its distributions

namespace ws {
namespace {

constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
constexpr std::uint64_t kStream = 54;  // changing it changes every seeded run

struct Generator {
    Random::State state;
    bool seeded = false;
};

Generator& generator() {
    static Generator g;
    return g;
}

std::uint64_t EntropySeed() {
    std::uint64_t seed =
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
        static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    try {
        std::random_device device;
        seed ^= (static_cast<std::uint64_t>(device()) << 32) | device();
    } catch (...) {
        // No entropy source on this platform: the clock alone will do for an unseeded run.
    }
    return seed;
}

std::uint32_t Step(Random::State& s) {
    const std::uint64_t old = s.state;
    s.state = old * kMultiplier + s.increment;
    const auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<std::uint32_t>(old >> 59u);
    return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

Random::State& Current() {
    Generator& g = generator();
    if (!g.seeded) Random::seed(EntropySeed());
    return g.state;
}

// Uniform in [-1, 1]; 2t is exact, so fusing this into a multiply-add cannot change it.
float Signed() { return 2.0f * Random::value() - 1.0f; }

}  // namespace

void Random::seed(std::uint64_t seed) {
    Generator& g = generator();
    g.state.state = 0;
    g.state.increment = (kStream << 1u) | 1u;
    Step(g.state);
    g.state.state += seed;
    Step(g.state);
    g.seeded = true;
}

Random::State Random::state() { return Current(); }

void Random::state(const State& state) {
    Generator& g = generator();
    g.state = state;
    g.state.increment |= 1u;  // an even increment would shorten the period
    g.seeded = true;
}

std::uint32_t Random::Next() { return Step(Current()); }

float Random::value() {
    // 24 bits fill a float's mantissa exactly, and the division is correctly rounded everywhere.
    return static_cast<float>(Next() >> 8) / 16777215.0f;
}

float Random::Range(float min, float max) {
    const float t = value();
    // Separate statements: a fused multiply-add on some targets would change the results.
    const float offset = (max - min) * t;
    const float result = min + offset;
    const float lo = min < max ? min : max;
    const float hi = min < max ? max : min;
    return result < lo ? lo : (result > hi ? hi : result);
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Multiply-and-reject, so every value of the span is equally likely.
    std::uint64_t product = static_cast<std::uint64_t>(Next()) * span;
    auto low = static_cast<std::uint32_t>(product);
    if (low < span) {
        const std::uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            product = static_cast<std::uint64_t>(Next()) * span;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<int>(min + static_cast<std::int64_t>(product >> 32));
}

Vec2 Random::insideUnitCircle() {
    for (;;) {
        const float x = Signed();
        const float y = Signed();
        const float xx = x * x;
        const float yy = y * y;
        const float squared = xx + yy;
        if (squared <= 1.0f) return {x, y};
    }
}

Vec3 Random::insideUnitSphere() {
    for (;;) {
        const float x = Signed();
        const float y = Signed();
        const float z = Signed();
        const float xx = x * x;
        const float yy = y * y;
        const float zz = z * z;
        const float xy = xx + yy;
        const float squared = xy + zz;
        if (squared <= 1.0f) return {x, y, z};
    }
}

Vec3 Random::onUnitSphere() {
    for (;;) {
        const Vec3 p = insideUnitSphere();
        const float xx = p.x * p.x;
        const float yy = p.y * p.y;
        const float zz = p.z * p.z;
        const float xy = xx + yy;
        const float squared = xy + zz;
        // Points too near the centre have no trustworthy direction.
        if (squared < 1e-6f) continue;
        const float length = std::sqrt(squared);
        return {p.x / length, p.y / length, p.z / length};
    }
}

}  // namespace ws

#include "bot/NoviceHand.h"

#include <cmath>

#include "platform/math/Mathf.h"

namespace ws {

void NoviceHand::Seed(std::uint64_t seed) { state_ = seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull; }

float NoviceHand::Chance() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

float NoviceHand::Error(float spread) {
    // Box-Muller; the first draw is kept off zero so the logarithm stays finite.
    const float u = 1.0f - Chance();
    const float v = Chance();
    return spread * std::sqrt(-2.0f * std::log(u)) * std::cos(2.0f * Mathf::kPi * v);
}

}  // namespace ws

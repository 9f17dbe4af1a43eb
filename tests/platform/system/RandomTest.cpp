#include "platform/system/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>
#include <vector>

namespace ws {
namespace {

std::vector<std::uint32_t> FirstRaw(std::uint64_t seed, int count) {
    Random::seed(seed);
    std::vector<std::uint32_t> values;
    for (int i = 0; i < count; ++i) values.push_back(Random::Next());
    return values;
}

TEST(Random, SeedPinsTheGenerator) {
    // The published PCG32 reference output for seed 42 on stream 54: a changed generator fails here.
    EXPECT_EQ(FirstRaw(42, 3), (std::vector<std::uint32_t>{0xa15c02b7u, 0x7b47f409u, 0xba1d3330u}));
    // And our mapping of those three to floats and ranges: the top 24 bits over 2^24 - 1, the span
    // times 32 bits over 2^32, the low end plus the span times a value.
    Random::seed(42);
    EXPECT_EQ(Random::value(), 0.630310237f);
    EXPECT_EQ(Random::Range(0, 10), 4);
    EXPECT_EQ(Random::Range(-5.0f, 5.0f), 2.27008104f);
}

TEST(Random, SameSeedSameSequenceAndStateRestores) {
    EXPECT_EQ(FirstRaw(7, 50), FirstRaw(7, 50));
    EXPECT_NE(FirstRaw(7, 50), FirstRaw(8, 50));

    Random::seed(123);
    Random::value();
    const Random::State saved = Random::state();
    const float a = Random::Range(-5.0f, 5.0f);
    const Vec3 b = Random::onUnitSphere();
    Random::state(saved);
    EXPECT_EQ(Random::Range(-5.0f, 5.0f), a);
    EXPECT_EQ(Random::onUnitSphere(), b);
}

TEST(Random, IntRangeExcludesMaxAndReachesEveryValue) {
    struct Case { int min, max; };
    for (const Case c : {Case{-3, 3}, Case{0, 1}, Case{10, 12}, Case{INT_MIN, INT_MIN + 2}, Case{INT_MAX - 2, INT_MAX}}) {
        SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.max << ")");
        Random::seed(1);
        std::set<int> seen;
        for (int i = 0; i < 500; ++i) {
            const int v = Random::Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            seen.insert(v);
        }
        EXPECT_EQ(static_cast<long long>(seen.size()), static_cast<long long>(c.max) - c.min);
    }
    Random::seed(2);
    for (int i = 0; i < 100; ++i) {
        const int whole = Random::Range(INT_MIN, INT_MAX);  // the widest span must not overflow
        ASSERT_LT(whole, INT_MAX);
    }
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, -5), 5);
}

TEST(Random, FloatsStayInTheirBounds) {
    Random::seed(3);
    float lowest = 1, highest = 0;
    for (int i = 0; i < 2000; ++i) {
        const float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lowest = std::fmin(lowest, v);
        highest = std::fmax(highest, v);
        const float r = Random::Range(-2.5f, 0.1f);
        ASSERT_GE(r, -2.5f);
        ASSERT_LE(r, 0.1f);
        const float reversed = Random::Range(3.0f, 1.0f);
        ASSERT_GE(reversed, 1.0f);
        ASSERT_LE(reversed, 3.0f);
    }
    EXPECT_LT(lowest, 0.01f);
    EXPECT_GT(highest, 0.99f);
    EXPECT_EQ(Random::Range(4.0f, 4.0f), 4.0f);
}

TEST(Random, SpherePointsAndCirclePoints) {
    Random::seed(4);
    int nearCentre = 0;
    Vec3 sum;
    for (int i = 0; i < 2000; ++i) {
        const Vec3 inside = Random::insideUnitSphere();
        ASSERT_LE(inside.sqrMagnitude(), 1.0f);
        if (inside.sqrMagnitude() < 0.25f) ++nearCentre;  // radius 0.5 holds 1/8 of the ball's volume
        sum += inside;
        ASSERT_NEAR(Random::onUnitSphere().magnitude(), 1.0f, 1e-6f);
        ASSERT_LE(Random::insideUnitCircle().sqrMagnitude(), 1.0f);
    }
    // Filling the ball, not hugging its surface, and centred on the origin.
    EXPECT_GT(nearCentre, 150);
    EXPECT_LT(nearCentre, 350);
    EXPECT_LT(sum.magnitude() / 2000, 0.05f);
}

}  // namespace
}  // namespace ws

/*
 * Checks easing functions against hand-worked values, the lookup between eases and their names,
 * and key-based curves. EaseValue maps progress from 0 to 1 onto a curve that starts at 0 and ends
 * at 1, though it may leave that range in between. EaseCurve does the same job from a list of keys
 * with tangents.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/tween/Ease.h"
#include "platform/tween/EaseCurve.h"

namespace ws {
namespace {

TEST(Ease, CurvesAtTheEndsAndTheMiddle) {
    struct Case {
        Ease ease;
        float half;  // value at t = 0.5
    };
    // The middle values come from each curve's formula. InExpo is 2^(10 * 0.5 - 10) = 1/32.
    // OutBack is 1 - 0.3377 + 0.4254, about 1.088, so it is already past the end. InBounce mirrors
    // OutBounce: 1 - 0.765625 = 0.234375.
    const Case cases[] = {
        {Ease::Linear, 0.5f},          {Ease::InQuad, 0.25f},        {Ease::OutQuad, 0.75f},
        {Ease::InOutQuad, 0.5f},       {Ease::InCubic, 0.125f},      {Ease::OutCubic, 0.875f},
        {Ease::InSine, 1 - std::sqrt(0.5f)}, {Ease::OutSine, std::sqrt(0.5f)}, {Ease::InExpo, 1.0f / 32},
        {Ease::OutExpo, 1 - 1.0f / 32}, {Ease::OutBounce, 0.765625f}, {Ease::InBounce, 0.234375f},
        {Ease::OutBack, 1 + 2.70158f * -0.125f + 1.70158f * 0.25f},  {Ease::InOutBack, 0.5f},
        {Ease::OutElastic, 1 + std::pow(2.0f, -5.0f) * std::sin((5 - 0.75f) * 2 * 3.14159265f / 3)},
        {Ease::InOutElastic, 0.5f},    {Ease::Flash, std::fabs(std::sin(3.14159265f * 2.5f * 0.5f))},
    };
    for (const Case& c : cases) {
        const std::string name(EaseName(c.ease));
        EXPECT_EQ(EaseValue(c.ease, 0.0f), 0.0f) << name;
        // Compared exactly, because a tween that stops a rounding error short would leave its
        // target slightly off.
        EXPECT_EQ(EaseValue(c.ease, 1.0f), 1.0f) << name << " must land exactly on the end";
        EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.half, 1e-5f) << name;
        EXPECT_EQ(EaseValue(c.ease, -1.0f), 0.0f) << name << " clamps before the start";
        EXPECT_EQ(EaseValue(c.ease, 2.0f), 1.0f) << name << " clamps after the end";
    }
}

TEST(Ease, BackOvershootsByItsParameter) {
    // With the default overshoot of 1.70158, InBack at 0.2 is about -0.047 and OutBack at 0.8
    // about 1.047, its mirror image.
    EXPECT_LT(EaseValue(Ease::InBack, 0.2f), 0.0f);
    EXPECT_GT(EaseValue(Ease::OutBack, 0.8f), 1.0f);
    EXPECT_FLOAT_EQ(EaseValue(Ease::OutBack, 0.8f, 0.0f), EaseValue(Ease::OutCubic, 0.8f)) << "no overshoot is a cubic";
    EXPECT_GT(EaseValue(Ease::OutBack, 0.8f, 4.0f), EaseValue(Ease::OutBack, 0.8f));
}

TEST(Ease, NamesRoundTripAndUnknownNamesAreRefused) {
    // Relies on the enumerators running from 0 without gaps and on Flash being the last one; an
    // ease added after it needs this bound moved.
    for (int i = 0; i <= static_cast<int>(Ease::Flash); ++i) {
        const Ease ease = static_cast<Ease>(i);
        EXPECT_EQ(EaseFromName(EaseName(ease)), ease) << EaseName(ease);
    }
    EXPECT_EQ(EaseFromName("OutBack"), Ease::OutBack);
    EXPECT_EQ(EaseFromName("outback"), Ease::OutBack);
    // Case is ignored, but nothing else is forgiven: a near miss, an empty name and a trailing
    // space all give nullopt.
    EXPECT_EQ(EaseFromName("OutBak"), std::nullopt);
    EXPECT_EQ(EaseFromName(""), std::nullopt);
    EXPECT_EQ(EaseFromName("OutBack "), std::nullopt);
}

TEST(EaseCurve, HermiteBetweenKeysAndHeldOutside) {
    // Keys given out of order; flat tangents give a smoothstep between 0 and 1.
    const EaseCurve curve({{1.0f, 1.0f}, {0.0f, 0.0f}});
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.5f);
    // Smoothstep is 3t² - 2t³: at 0.25 that is 0.1875 - 0.03125 = 0.15625.
    EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 0.15625f);
    EXPECT_FLOAT_EQ(curve.Evaluate(-1.0f), 0.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(2.0f), 1.0f);

    // The third and fourth numbers of a key are its tangents; left out, as above, they are flat.
    const EaseCurve straight({{0, 0, 1, 1}, {1, 1, 1, 1}});
    EXPECT_FLOAT_EQ(straight.Evaluate(0.3f), 0.3f) << "unit tangents make a line";
    EXPECT_FLOAT_EQ(EaseCurve().Evaluate(0.3f), 0.3f) << "no keys is the identity";
}

}  // namespace
}  // namespace ws

/*
 * Checks packed-hex decoding, HSV conversion in both directions and colour arithmetic against
 * values worked out by hand. Hex results are compared with ==, while the HSV table allows 1e-5 per
 * channel.
 */
#include <gtest/gtest.h>

#include "platform/math/Color.h"

namespace ws {
namespace {

TEST(Color, FromHexReadsBytesInOrder) {
    // Red sits in the highest byte and alpha in the lowest: FF, 80, 00, 40 become 1, 128/255, 0
    // and 64/255. FromRgb takes only three bytes and sets alpha to 1.
    EXPECT_EQ(Color::FromHex(0xFF800040), Color(1, 128 / 255.0f, 0, 64 / 255.0f));
    EXPECT_EQ(Color::FromRgb(0x00FF80), Color(0, 1, 128 / 255.0f, 1));
    EXPECT_EQ(Color::FromHex(0x000000FF), Color::black());
    EXPECT_EQ(Color::FromHex(0), Color::clear());
}

TEST(Color, HsvRoundTrips) {
    struct Case {
        Color rgb;
        float h, s, v;
    };
    const Case cases[] = {
        {Color::red(), 0, 1, 1},          {Color::green(), 1 / 3.0f, 1, 1},  {Color::blue(), 2 / 3.0f, 1, 1},
        {Color(1, 0, 1), 5 / 6.0f, 1, 1}, {Color(0.5f, 0.5f, 0.5f), 0, 0, 0.5f}, {Color::black(), 0, 0, 0},
        {Color(0.2f, 0.4f, 0.8f), 0.6111111f, 0.75f, 0.8f},
    };
    for (const Case& c : cases) {
        // Starting at -1, outside the expected range, makes an output left unwritten fail, which
        // matters for grey and black, where hue must come back as 0.
        float h = -1, s = -1, v = -1;
        Color::RGBToHSV(c.rgb, h, s, v);
        EXPECT_NEAR(h, c.h, 1e-5f);
        EXPECT_NEAR(s, c.s, 1e-5f);
        EXPECT_NEAR(v, c.v, 1e-5f);
        const Color back = Color::HSVToRGB(c.h, c.s, c.v);
        EXPECT_NEAR(back.r, c.rgb.r, 1e-5f);
        EXPECT_NEAR(back.g, c.rgb.g, 1e-5f);
        EXPECT_NEAR(back.b, c.rgb.b, 1e-5f);
    }
    EXPECT_EQ(Color::HSVToRGB(1, 1, 1), Color::red());  // hue wraps
}

TEST(Color, ArithmeticAndLerp) {
    EXPECT_EQ(Color(0.2f, 0.4f, 0.5f, 1) * Color(0.5f, 0.5f, 2, 0.5f), Color(0.1f, 0.2f, 1, 0.5f));
    EXPECT_EQ(Color::white() * 0.5f, Color(0.5f, 0.5f, 0.5f, 0.5f));  // alpha scales too
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 2), Color::white());
    EXPECT_TRUE(Color::Approximately(Color::LerpUnclamped(Color::clear(), Color::red(), 0.25f), Color(0.25f, 0, 0, 0.25f)));
}

}  // namespace
}  // namespace ws

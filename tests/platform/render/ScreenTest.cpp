/*
 * Checks how a window of some pixel size is cut down to a centred area within a range of
 * width-to-height ratios, and how window points are read relative to that area. Screen keeps its
 * limits and size in static state, so calls in one test would leak into the next without the Reset
 * in TearDown. The tests set a shape and a size in either order, then read back the area the two
 * give together.
 */
#include "platform/render/Screen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "support/LogCapture.h"

namespace ws {
namespace {

constexpr float kPortrait = 9.0f / 16.0f;

class ScreenTest : public ::testing::Test {
protected:
    // The area test without limits relies on this: 900 x 600 fills the window only if limits set
    // by an earlier test are gone.
    void TearDown() override { Screen::Reset(); }
};

// A limit of 0 means no limit on that side. The area is x, y, width and height in whole pixels,
// with y measured from the bottom.
struct AreaCase {
    const char* name;
    int windowWidth, windowHeight;
    float narrowest, widest;
    Screen::Area area;
};

// Makes gtest print the case name in failure messages instead of the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const AreaCase& c) { return out << c.name; }

class ScreenAreaTest : public ScreenTest, public ::testing::WithParamInterface<AreaCase> {};

TEST_P(ScreenAreaTest, TheAreaIsTheLargestCentredRectangleOfItsShape) {
    const AreaCase& c = GetParam();
    Screen::areaShape(c.narrowest, c.widest);
    Screen::size(c.windowWidth, c.windowHeight);
    EXPECT_EQ(Screen::area(), c.area);
    EXPECT_EQ(Screen::AreaIn(c.windowWidth, c.windowHeight), c.area);
    EXPECT_EQ(Screen::width(), c.area.width);
    EXPECT_EQ(Screen::height(), c.area.height);
    EXPECT_EQ(Screen::windowWidth(), c.windowWidth);
    EXPECT_EQ(Screen::windowHeight(), c.windowHeight);
}

// The limited side is rounded to the nearest pixel and the margin is rounded down: 600 * 9/16 =
// 337.5 gives 338, and (900 - 338) / 2 = 281; at 1280 x 720 the margin 437.5 gives 437. The case
// names become test names, so they must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ScreenAreaTest,
    ::testing::Values(
        AreaCase{"portrait_phone_fills", 540, 960, kPortrait, kPortrait, {0, 0, 540, 960}},
        AreaCase{"landscape_is_pillarboxed", 900, 600, kPortrait, kPortrait, {281, 0, 338, 600}},
        AreaCase{"wide_desktop", 1280, 720, kPortrait, kPortrait, {437, 0, 405, 720}},
        AreaCase{"square", 800, 800, kPortrait, kPortrait, {175, 0, 450, 800}},
        AreaCase{"tall_phone_is_letterboxed", 390, 844, kPortrait, kPortrait, {0, 75, 390, 693}},
        AreaCase{"tall_phone_fills_without_a_narrowest", 390, 844, 0.0f, kPortrait, {0, 0, 390, 844}},
        AreaCase{"no_limits_is_the_window", 900, 600, 0.0f, 0.0f, {0, 0, 900, 600}},
        AreaCase{"a_range_keeps_shapes_inside_it", 700, 1000, 0.5f, 0.75f, {0, 0, 700, 1000}},
        AreaCase{"a_sliver_keeps_a_pixel", 4000, 1, kPortrait, kPortrait, {1999, 0, 1, 1}}),
    [](const ::testing::TestParamInfo<AreaCase>& info) { return std::string(info.param.name); });

TEST_F(ScreenTest, ChangingTheShapeMovesTheAreaOfTheWindowThereIs) {
    Screen::size(900, 600);
    EXPECT_EQ(Screen::area(), (Screen::Area{0, 0, 900, 600}));
    Screen::areaShape(kPortrait, kPortrait);
    EXPECT_EQ(Screen::area(), (Screen::Area{281, 0, 338, 600}));
    // The aspect comes from the whole-pixel area, 338 / 600 = 0.5633, not from the 0.5625 that was
    // asked for.
    EXPECT_FLOAT_EQ(Screen::aspect(), 338.0f / 600.0f);
}

TEST_F(ScreenTest, BadShapesAndSizesAreRefusedAndTheOldOnesKept) {
    test::LogCapture log;
    Screen::areaShape(kPortrait, kPortrait);
    Screen::size(900, 600);
    // Three kinds of bad limits: a negative one, a narrowest above the widest, and NaN, for which
    // ordinary comparisons are false.
    Screen::areaShape(-1.0f, kPortrait);
    Screen::areaShape(0.8f, 0.5f);
    Screen::areaShape(0.0f, std::nanf(""));
    EXPECT_FLOAT_EQ(Screen::narrowestAspect(), kPortrait);
    EXPECT_FLOAT_EQ(Screen::widestAspect(), kPortrait);
    Screen::size(0, 0);  // as a minimised window reports
    EXPECT_EQ(Screen::area(), (Screen::Area{281, 0, 338, 600}));
    EXPECT_TRUE(log.Logged("shape limits"));
    EXPECT_TRUE(log.Logged("ignored size 0x0"));
}

struct PointCase {
    Vec2 window;
    Vec2 screen;
    bool inside;
};

// The conversion subtracts the area's corner and does not clamp, so 450 - 281 = 169, and a point
// in the margin comes out negative or beyond the width. The far edges count as inside, as 619 -
// 281 = 338 equals the width.
TEST_F(ScreenTest, WindowPointsAreReadInTheAreaAndThoseBesideItFallOffTheScreen) {
    Screen::areaShape(kPortrait, kPortrait);
    Screen::size(900, 600);
    const PointCase cases[] = {
        {{450, 300}, {169, 300}, true},   // the middle
        {{281, 0}, {0, 0}, true},         // the area's bottom-left corner
        {{619, 600}, {338, 600}, true},   // its top-right corner
        {{280, 300}, {-1, 300}, false},   // a pixel to the left
        {{620, 300}, {339, 300}, false},  // a pixel to the right
        {{10, 10}, {-271, 10}, false},    // the margin
        {{890, 590}, {609, 590}, false},
    };
    for (const PointCase& c : cases) {
        const Vec2 p = Screen::WindowToScreen(c.window);
        EXPECT_TRUE(Vec2::Approximately(p, c.screen)) << c.window.x << ", " << c.window.y;
        const bool inside = p.x >= 0 && p.y >= 0 && p.x <= Screen::width() && p.y <= Screen::height();
        EXPECT_EQ(inside, c.inside) << c.window.x << ", " << c.window.y;
    }
    // A letterboxed window moves the origin up.
    Screen::size(390, 844);
    // The bar below the area is 75 pixels high, so y = 70 reads as -5 and y = 800 as 725, above
    // the height of 693.
    EXPECT_TRUE(Vec2::Approximately(Screen::WindowToScreen({0, 75}), {0, 0}));
    EXPECT_LT(Screen::WindowToScreen({195, 70}).y, 0.0f);
    EXPECT_GT(Screen::WindowToScreen({195, 800}).y, static_cast<float>(Screen::height()));
}

}  // namespace
}  // namespace ws

/*
 * Checks how TextLayout measures, aligns, wraps and fits text, taking the expected numbers from
 * the default font's own metrics instead of fixed figures. The fixture's Lay builds a layout at
 * size 40, and Width and Bounds reduce such a layout to one number or one box for comparison. Font
 * metrics are fractions of the font size, so they are multiplied by kSize before being compared
 * with positions. Y grows upwards: lines run down from the area's yMax.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/Font.h"
#include "platform/ui/TextLayout.h"

namespace ws {
namespace {

class TextLayoutTest : public ::testing::Test {
protected:
    TextLayout Lay(std::u32string_view text, Rect area, TextAnchor anchor = TextAnchor::UpperLeft, bool wrap = true,
                   float spacing = 1.0f) {
        return TextLayout::Build(font, text, area, {kSize, anchor, spacing, wrap});
    }
    // The area is a million units wide, so nothing wraps and the result is the natural width of
    // the text. The wrapping tests derive their areas from it.
    float Width(std::u32string_view text) { return Lay(text, {0, 0, 1e6f, 1e6f}).width(); }
    static Rect Bounds(const TextLayout& layout) {
        // Growing from the first quad rather than from an empty rect keeps the origin out of the
        // union. The layout must therefore hold at least one visible glyph.
        Rect bounds = layout.glyphs().front().rect;
        for (const auto& g : layout.glyphs())
            bounds = Rect::MinMaxRect(std::min(bounds.xMin(), g.rect.xMin()), std::min(bounds.yMin(), g.rect.yMin()),
                                      std::max(bounds.xMax(), g.rect.xMax()), std::max(bounds.yMax(), g.rect.yMax()));
        return bounds;
    }

    static constexpr float kSize = 40.0f;
    Font& font = *Font::Default();
};

TEST_F(TextLayoutTest, MeasuresALineByAdvancesAndKerning) {
    // Kerning belongs to the pair, so it is added once between the two advances.
    const float expected = (font.GetGlyph(U'A').advance + font.Kerning(U'A', U'V') + font.GetGlyph(U'V').advance) * kSize;
    EXPECT_NEAR(Width(U"AV"), expected, 1e-3f);
    EXPECT_NEAR(Width(U"AV  "), expected, 1e-3f) << "trailing spaces do not count";
    const TextLayout layout = Lay(U"A B", {0, 0, 500, 100});
    EXPECT_EQ(layout.glyphs().size(), 2u) << "a space has no quad";
    EXPECT_EQ(layout.lineCount(), 1);
    // One line is ascent minus descent tall, the descent being negative below the baseline. The
    // line height comes in from the second line on.
    EXPECT_NEAR(layout.height(), (font.ascent() - font.descent()) * kSize, 1e-3f);
    EXPECT_TRUE(Lay(U"", {0, 0, 100, 100}).glyphs().empty());
}

TEST_F(TextLayoutTest, AlignsLinesInTheRectangle) {
    const Rect area(-100, -50, 400, 300);
    const TextLayout reference = Lay(U"Hi", area, TextAnchor::UpperLeft);
    const Rect origin = Bounds(reference);
    // Centring shifts the text by half of this spare room and right alignment by the whole of it.
    // A text 60 wide in this 400 wide area would have 340 to spare and move 170 or 340.
    const float spareX = area.width - reference.width();
    const float spareY = area.height - reference.height();
    struct Case {
        TextAnchor anchor;
        float dx, dy;  // from the upper-left placement
    };
    const Case cases[] = {
        {TextAnchor::UpperCenter, spareX / 2, 0},       {TextAnchor::UpperRight, spareX, 0},
        {TextAnchor::MiddleLeft, 0, -spareY / 2},       {TextAnchor::MiddleCenter, spareX / 2, -spareY / 2},
        {TextAnchor::MiddleRight, spareX, -spareY / 2}, {TextAnchor::LowerLeft, 0, -spareY},
        {TextAnchor::LowerCenter, spareX / 2, -spareY}, {TextAnchor::LowerRight, spareX, -spareY},
    };
    for (const Case& c : cases) {
        const Rect bounds = Bounds(Lay(U"Hi", area, c.anchor));
        EXPECT_NEAR(bounds.x - origin.x, c.dx, 1e-3f) << static_cast<int>(c.anchor);
        EXPECT_NEAR(bounds.y - origin.y, c.dy, 1e-3f) << static_cast<int>(c.anchor);
    }
    // Upper left: the first baseline one ascent below the top, the pen at the left edge.
    const Font::Glyph& h = font.GetGlyph(U'H');
    // A quad sits at the pen plus its glyph's offset. The area's top is -50 + 300 = 250, so with
    // an ascent of 0.9 the baseline would lie at 250 - 36 = 214.
    EXPECT_NEAR(origin.x, area.xMin() + h.offset.x * kSize, 1e-3f);
    EXPECT_NEAR(reference.glyphs()[0].rect.y, area.yMax() - font.ascent() * kSize + h.offset.y * kSize, 1e-3f);
}

TEST_F(TextLayoutTest, WrapsAtSpacesAndCutsWordsTooLongForALine) {
    const float oneTwo = Width(U"one two");
    // The extra unit absorbs rounding, so "one two" surely fits while "three" has to go to the
    // second line.
    const Rect area(0, 0, oneTwo + 1.0f, 500);
    const TextLayout wrapped = Lay(U"one two three", area);
    EXPECT_EQ(wrapped.lineCount(), 2);
    EXPECT_NEAR(wrapped.width(), oneTwo, 1e-3f);
    EXPECT_NEAR(wrapped.height(), (font.ascent() - font.descent() + font.lineHeight()) * kSize, 1e-3f);
    // 3 + 3 + 5 letters; neither the space inside the line nor the one at the break adds a quad.
    EXPECT_EQ(wrapped.glyphs().size(), 11u);

    EXPECT_EQ(Lay(U"one two three", area, TextAnchor::UpperLeft, false).lineCount(), 1) << "no wrap: it overflows";
    // Four letters fit a line, so ten split into 4 + 4 + 2.
    const TextLayout cut = Lay(U"HHHHHHHHHH", {0, 0, Width(U"HHHH") + 1.0f, 500});
    EXPECT_EQ(cut.lineCount(), 3);
    EXPECT_NEAR(cut.width(), Width(U"HHHH"), 1e-3f);
    // A line takes its first character even when that is wider than the area; otherwise the layout
    // could never move on.
    const TextLayout narrow = Lay(U"WW", {0, 0, 1, 500});
    EXPECT_EQ(narrow.lineCount(), 2) << "at least one character per line";

    // The empty middle line still counts, which puts the baselines two steps apart. The quads'
    // lower edges stand in for the baselines here, which needs 'a' and 'b' to have the same
    // vertical offset in the font.
    const TextLayout broken = Lay(U"a\n\nb", area, TextAnchor::UpperLeft, true, 1.5f);
    EXPECT_EQ(broken.lineCount(), 3);
    EXPECT_NEAR(broken.glyphs()[0].rect.y - broken.glyphs()[1].rect.y, 2 * 1.5f * font.lineHeight() * kSize, 1e-3f);
}

TEST_F(TextLayoutTest, FitsTheLargestWholeSizeThatStaysInside) {
    const Rect box(0, 0, 300, 100);
    const std::u32string text = U"A long line of words to fit";
    const TextLayout::Options options{kSize, TextAnchor::UpperLeft, 1.0f, true};
    // The two checks below keep the result away from both limits, so it comes from the box and not
    // from clamping.
    const float size = TextLayout::FitSize(font, text, box, options, 8, 60);
    EXPECT_GT(size, 8.0f);
    EXPECT_LT(size, 60.0f);
    // Lays the text out afresh at the given size; the small slack forgives rounding at the border.
    const auto fits = [&](float s) {
        const TextLayout layout = TextLayout::Build(font, text, box, {s, TextAnchor::UpperLeft, 1.0f, true});
        return layout.width() <= box.width + 0.01f && layout.height() <= box.height + 0.01f;
    };
    EXPECT_TRUE(fits(size));
    EXPECT_FALSE(fits(size + 1));
    // The 40 in the options is no ceiling: a short text grows past it to the given maximum.
    EXPECT_EQ(TextLayout::FitSize(font, U"Hi", box, options, 8, 60), 60.0f);
    EXPECT_EQ(TextLayout::FitSize(font, text, {0, 0, 5, 5}, options, 8, 60), 8.0f) << "nothing fits: the minimum";
}

}  // namespace
}  // namespace ws

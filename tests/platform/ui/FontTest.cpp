/*
 * Loads a real DejaVu Sans Bold file and checks the Font built from it: rejected files, metrics,
 * glyph drawing, kerning, atlas growth and UTF-8 decoding. GetGlyph is the centre of most tests: a
 * first request draws into the atlas and raises its version, and a repeated one reads back what is
 * there. Several tests share one font through Bold(), so glyphs drawn by one test are still in the
 * atlas for the next. The growth test loads its own font instead.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/ui/Font.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace ws {
namespace {

constexpr const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Loaded on the first call and kept until the process ends. The result is dereferenced at once, so
// the file at kBold must exist and load.
Font& Bold() {
    static const std::shared_ptr<Font> font = Font::Load(kBold);
    return *font;
}

TEST(Font, RefusesFilesThatAreNotFonts) {
    test::TempFolder folder;
    const auto text = folder.path() / "notes.ttf";
    // The temporary stream closes at the end of the statement, so the text is on disk before Load
    // reads it.
    std::ofstream(text) << "certainly not a font";
    // The real file cut short: a valid header whose tables run past the end.
    std::ifstream in(kBold, std::ios::binary);
    // The parentheses round the first iterator keep this from being parsed as a function
    // declaration.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto cut = folder.path() / "cut.ttf";
    std::ofstream(cut, std::ios::binary) << bytes.substr(0, 400);
    const auto empty = folder.path() / "empty.ttf";
    std::ofstream(empty).flush();

    for (const auto& path : {folder.path() / "missing.ttf", text, cut, empty}) {
        // A fresh capture per path makes the count below belong to one file.
        test::LogCapture log;
        EXPECT_EQ(Font::Load(path), nullptr) << path;
        // ASSERT rather than EXPECT, because the next line indexes the first log line.
        ASSERT_EQ(log.lines().size(), 1u) << path;
        EXPECT_NE(log.lines()[0].find(path.string()), std::string::npos) << "the line names the file";
    }
}

TEST(Font, DefaultAndRegularAreLoadedOnceWithSaneMetrics) {
    const auto bold = Font::Default();
    ASSERT_NE(bold, nullptr);
    EXPECT_EQ(Font::Default(), bold);
    const auto regular = Font::Regular();
    ASSERT_NE(regular, nullptr);
    EXPECT_NE(regular, bold);
    EXPECT_GT(bold->ascent(), 0.5f);
    EXPECT_LT(bold->descent(), 0.0f);
    EXPECT_GE(bold->lineGap(), 0.0f);
    // Descent is negative, so subtracting it adds height: 0.9 - (-0.2) + 0 would give 1.1.
    EXPECT_NEAR(bold->lineHeight(), bold->ascent() - bold->descent() + bold->lineGap(), 1e-6f);
    EXPECT_GT(bold->GetGlyph(U'W').advance, regular->GetGlyph(U'W').advance * 0.99f) << "bold is at least as wide";
}

TEST(Font, RasterisesGlyphsAsDistanceFieldsOnDemand) {
    Font& font = Bold();
    // Read before the first request for 'l'. The font is shared, so if another test drew 'l'
    // through Bold() earlier, the version would not change below.
    const uint64_t before = font.atlas()->version();
    const Font::Glyph& bar = font.GetGlyph(U'l');  // a plain vertical stroke
    ASSERT_TRUE(bar.present);
    const auto& atlas = font.atlas();
    EXPECT_NE(atlas->version(), before) << "a new glyph reaches the texture";
    const uint64_t after = atlas->version();
    font.GetGlyph(U'l');
    EXPECT_EQ(font.atlas()->version(), after) << "a known glyph is not drawn again";

    // The rect is in atlas texels and includes the padding, which is why the padding is added back
    // to offset.y below to find the stroke's real bottom.
    const Rect& r = bar.pixels;
    EXPECT_NEAR(bar.size.x, r.width / Font::kEmPixels, 1e-6f);
    const Color middle = atlas->GetPixel(static_cast<int>(r.center().x), static_cast<int>(r.center().y));
    const Color corner = atlas->GetPixel(static_cast<int>(r.x), static_cast<int>(r.y));
    EXPECT_GT(middle.a, 0.6f) << "inside the stroke";
    EXPECT_LT(corner.a, 0.1f) << "the padding is far outside";
    EXPECT_EQ(middle.r, 1.0f);
    // 'l' stands on the baseline and rises to about the ascender.
    EXPECT_NEAR(bar.offset.y + Font::kPadding / Font::kEmPixels, 0.0f, 0.03f);
    EXPECT_GT(bar.offset.y + bar.size.y, 0.6f);
    EXPECT_GT(font.distancePerEm(), 0.0f);
}

TEST(Font, MissingGlyphsDrawNothingAndAdvanceLikeASpace) {
    Font& font = Bold();
    // The reference is read again after the space is looked up, so later lookups must leave it
    // valid. HasGlyph is asked after GetGlyph, so a failed lookup must not make the glyph count as
    // present.
    const Font::Glyph& missing = font.GetGlyph(U'\U000E0100');  // a variation selector the face lacks
    EXPECT_FALSE(font.HasGlyph(U'\U000E0100'));
    EXPECT_FALSE(missing.present);
    EXPECT_EQ(missing.advance, font.GetGlyph(U' ').advance);
    EXPECT_GT(missing.advance, 0.0f);
    EXPECT_EQ(font.GetGlyph(U' ').size, Vec2::zero()) << "a blank has no quad";
}

TEST(Font, KernsPairsThatNeedIt) {
    Font& font = Bold();
    EXPECT_LT(font.Kerning(U'A', U'V'), 0.0f);
    EXPECT_EQ(font.Kerning(U'H', U'H'), 0.0f);
}

TEST(Font, AtlasGrowsAndKeepsTheGlyphsAlreadyInIt) {
    auto font = Font::Load(kBold);
    // A copy, so the rect compared at the end is the one from before the growth.
    const Font::Glyph first = font->GetGlyph(U'A');
    const int width = font->atlas()->width();
    const int height = font->atlas()->height();
    // Fetches the atlas anew for each texel, so it reads the current texture even if growth
    // replaced the old one.
    const auto texels = [&] {
        std::vector<float> alphas;
        for (int y = 0; y < static_cast<int>(first.pixels.height); ++y)
            for (int x = 0; x < static_cast<int>(first.pixels.width); ++x)
                alphas.push_back(font->atlas()->GetPixel(static_cast<int>(first.pixels.x) + x,
                                                         static_cast<int>(first.pixels.y) + y).a);
        return alphas;
    };
    const std::vector<float> before = texels();
    for (char32_t c = 0x400; c < 0x4FF; ++c) font->GetGlyph(c);  // Cyrillic
    // Compares areas, so growth in either direction counts.
    EXPECT_GT(font->atlas()->width() * font->atlas()->height(), width * height);
    EXPECT_EQ(texels(), before);
    EXPECT_EQ(font->GetGlyph(U'A').pixels, first.pixels);
}

TEST(Font, DecodesUtf8AndReplacesBrokenSequences) {
    struct Case {
        const char* utf8;
        std::u32string expected;
    };
    // Some literals are split because a hex escape takes as many hex digits as follow: "\xFFb"
    // would be one escape. A broken sequence gives one U+FFFD however many bytes it spans, as with
    // the three bytes of the surrogate.
    const Case cases[] = {
        {"$5 +10%", U"$5 +10%"},
        {"caf\xC3\xA9", U"caf\u00E9"},
        {"\xE2\x82\xAC", U"\u20AC"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"a\xFF" "b", U"a\uFFFD" "b"},
        {"\xE2\x82" "A", U"\uFFFD" "A"},  // cut short: the next character survives
        {"\xC0\xAF", U"\uFFFD"},           // overlong
        {"\xED\xA0\x80", U"\uFFFD"},       // a surrogate
        {"\x80", U"\uFFFD"},
        {"", U""},
    };
    for (const Case& c : cases) EXPECT_EQ(Font::Decode(c.utf8), c.expected) << c.utf8;
}

}  // namespace
}  // namespace ws

/*
 * Breaks text into lines measured in ems, then scales them by the font size and places one quad
 * per visible glyph. Build needs all the lines before it places any, because the block's height
 * decides where the first baseline goes. FitSize runs Build at trial sizes and keeps only the
 * size, so the caller builds the final layout itself.
 */
#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Font.h"

namespace ws {

namespace {

struct Line {
    size_t from, to;  // code points [from, to), trailing spaces excluded
    float width;      // ems
};

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t'; }

// The width in ems of text[from, to) on one line, kerning included.
float Measure(Font& font, std::u32string_view text, size_t from, size_t to) {
    float width = 0;
    for (size_t i = from; i < to; ++i) {
        // Kerning belongs to a pair, so the first character of a line gets none. Build advances
        // its pen by the same rule, which makes this width match what is drawn.
        if (i > from) width += font.Kerning(text[i - 1], text[i]);
        width += font.GetGlyph(text[i]).advance;
    }
    return width;
}

Line Trimmed(Font& font, std::u32string_view text, size_t from, size_t to) {
    while (to > from && IsSpace(text[to - 1])) --to;
    return {from, to, Measure(font, text, from, to)};
}

// Greedy breaking: a line ends at its last space that keeps it inside `maxWidth` (ems), or inside
// a word that alone is too long; explicit newlines always end one.
std::vector<Line> BreakLines(Font& font, std::u32string_view text, float maxWidth, bool wrap) {
    std::vector<Line> lines;
    size_t start = 0;
    size_t i = 0;
    // The index runs one past the last character so that the end of the text closes a line as a
    // newline does. There is therefore at least one line, and "a\n" gives two, the second empty.
    while (i <= text.size()) {
        if (i == text.size() || text[i] == U'\n') {
            lines.push_back(Trimmed(font, text, start, i));
            start = ++i;
            continue;
        }
        // Requiring i > start leaves at least one character on each line, so breaking advances
        // even when a single glyph is wider than the limit. A space never forces a break, as
        // Trimmed drops it at a line's end. With 1 em advances, no kerning and a limit of 4, "ab
        // cd" overflows at 'd' (5 ems); breakAt steps back from 4 to 3, giving "ab" and then "cd".
        if (wrap && i > start && !IsSpace(text[i]) && Measure(font, text, start, i + 1) > maxWidth) {
            size_t breakAt = i;
            while (breakAt > start && !IsSpace(text[breakAt - 1])) --breakAt;
            if (breakAt == start) breakAt = i;  // one long word: cut it here
            lines.push_back(Trimmed(font, text, start, breakAt));
            start = breakAt;
            while (start < text.size() && IsSpace(text[start])) ++start;
            continue;  // char i again, now on the new line
        }
        ++i;
    }
    return lines;
}

// The enum lists three columns per row, so its order matters: MiddleRight is 5, giving column 2
// and row 1.
int Column(TextAnchor anchor) { return static_cast<int>(anchor) % 3; }
int Row(TextAnchor anchor) { return static_cast<int>(anchor) / 3; }

}  // namespace

TextLayout TextLayout::Build(Font& font, std::u32string_view text, Rect area, const Options& options) {
    TextLayout layout;
    const float size = std::max(options.fontSize, 0.0f);
    if (text.empty() || size <= 0) return layout;
    // Glyph metrics are in ems, so the limit is too: 180 units at size 36 allow 5 ems.
    const float maxWidth = area.width / size;
    // An area without width turns wrapping off; otherwise every character would be cut onto its
    // own line.
    const std::vector<Line> lines = BreakLines(font, text, maxWidth, options.wrap && area.width > 0);

    const float advanceLine = font.lineHeight() * options.lineSpacing * size;
    const float firstLine = (font.ascent() - font.descent()) * size;
    layout.lineCount_ = static_cast<int>(lines.size());
    // Only the gaps between lines use the spacing. With ascent 0.9, descent -0.2, line height 1.2,
    // spacing 1 and size 10, three lines take 11 + 2 * 12 = 35.
    layout.height_ = firstLine + advanceLine * static_cast<float>(lines.size() - 1);
    for (const Line& line : lines) layout.width_ = std::max(layout.width_, line.width * size);

    const int row = Row(options.alignment);
    const float top = row == 0 ? area.yMax()
                    : row == 1 ? area.center().y + layout.height_ * 0.5f
                               : area.yMin() + layout.height_;
    float baseline = top - font.ascent() * size;
    for (const Line& line : lines) {
        const float width = line.width * size;
        const int column = Column(options.alignment);
        float pen = column == 0 ? area.xMin() : column == 1 ? area.center().x - width * 0.5f : area.xMax() - width;
        for (size_t i = line.from; i < line.to; ++i) {
            if (i > line.from) pen += font.Kerning(text[i - 1], text[i]) * size;
            const Font::Glyph& glyph = font.GetGlyph(text[i]);
            // A glyph with nothing to draw, such as a space, gets no quad but still moves the pen.
            if (glyph.present && glyph.size.x > 0 && glyph.size.y > 0)
                layout.glyphs_.push_back({Rect(Vec2(pen, baseline) + glyph.offset * size, glyph.size * size), glyph.pixels});
            pen += glyph.advance * size;
        }
        baseline -= advanceLine;
    }
    return layout;
}

float TextLayout::FitSize(Font& font, std::u32string_view text, Rect area, Options options, float minSize,
                          float maxSize) {
    // Rounding inwards keeps to whole sizes: 10.5 to 40.7 searches 11 to 40.
    int low = static_cast<int>(std::ceil(std::max(minSize, 1.0f)));
    int high = static_cast<int>(std::floor(maxSize));
    if (high <= low) return static_cast<float>(low);
    const auto fits = [&](int size) {
        options.fontSize = static_cast<float>(size);
        const TextLayout layout = Build(font, text, area, options);
        return layout.width_ <= area.width + 0.01f && layout.height_ <= area.height + 0.01f;
    };
    // From here on low is known to fit, which the search below relies on.
    if (!fits(low)) return static_cast<float>(low);
    while (low < high) {  // the largest size that fits; smaller sizes fit whenever a larger one does
        // Rounds up so that the range shrinks: with low 10 and high 11 it tries 11, whereas trying
        // 10 again would loop forever.
        const int middle = low + (high - low + 1) / 2;
        if (fits(middle)) low = middle;
        else high = middle - 1;
    }
    return static_cast<float>(low);
}

}  // namespace ws

#pragma once

#include <string_view>
#include <vector>

#include "platform/math/Rect.h"

namespace ws {

class Font;

/// Where lines sit in a text's rectangle: vertically upper, middle or lower, then left, centre or right.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

/// Text broken into lines and placed in a rectangle: one quad per visible glyph, in the same
/// units as the rectangle (a text's local rect, y up). A value; build a new one when anything changes.
class TextLayout {
public:
    struct Options {
        float fontSize = 36.0f;  // the em, in the rectangle's units
        TextAnchor alignment = TextAnchor::UpperLeft;
        float lineSpacing = 1.0f;  // multiplies the font's line height
        bool wrap = true;          // break lines at spaces to stay inside the width; else they overflow
    };
    struct GlyphQuad {
        Rect rect;    // where it is drawn
        Rect texels;  // its texels in the font's atlas
    };

    /// Lays out `text` (code points; '\n' breaks a line) in `area`. Glyphs are rasterised as needed.
    static TextLayout Build(Font& font, std::u32string_view text, Rect area, const Options& options);
    /// The largest whole size in [minSize, maxSize] at which the text fits inside `area`; minSize when none does.
    static float FitSize(Font& font, std::u32string_view text, Rect area, Options options, float minSize, float maxSize);

    const std::vector<GlyphQuad>& glyphs() const { return glyphs_; }
    /// The widest line, without trailing spaces.
    float width() const { return width_; }
    /// From the first line's ascent to the last line's descent.
    float height() const { return height_; }
    int lineCount() const { return lineCount_; }

private:
    std::vector<GlyphQuad> glyphs_;
    float width_ = 0;
    float height_ = 0;
    int lineCount_ = 0;
};

}  // namespace ws

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Font.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TextLayout.h"

namespace ws {

/// A line or paragraph of UTF-8 text drawn in its rect transform from a distance-field font, so
/// it stays crisp at any size. Sizes are in canvas units. Plain texts of one font share one
/// material (and so batch); a text with an outline draws with its own instance of it.
class Text : public Behaviour<Text, Graphic> {
public:
    using Alignment = TextAnchor;

    Text() = default;
    Text(const Text& other) = default;

    const std::string& text() const { return text_; }
    void text(std::string text);

    /// Never null while the default font exists: null sets `Font::Default()`.
    const std::shared_ptr<Font>& font() const;
    void font(std::shared_ptr<Font> font);

    /// The em, canvas units (default 36).
    float fontSize() const { return fontSize_; }
    void fontSize(float size);
    TextAnchor alignment() const { return alignment_; }
    void alignment(TextAnchor alignment);
    /// Multiplies the font's line height (default 1).
    float lineSpacing() const { return lineSpacing_; }
    void lineSpacing(float spacing);
    /// Breaks lines at spaces to keep inside the rect's width (default); off, lines overflow.
    bool wrap() const { return wrap_; }
    void wrap(bool wrap);

    /// An outline around the glyphs, `outlineWidth` canvas units wide (0, the default, for none).
    Color outlineColor() const { return outlineColor_; }
    void outlineColor(Color color);
    float outlineWidth() const { return outlineWidth_; }
    void outlineWidth(float width);

    /// Shrinks (or grows) the size to the largest whole size in [min, max] that fits the rect.
    bool resizeTextForBestFit() const { return bestFit_; }
    void resizeTextForBestFit(bool fit);
    float resizeTextMinSize() const { return minSize_; }
    void resizeTextMinSize(float size);
    float resizeTextMaxSize() const { return maxSize_; }
    void resizeTextMaxSize(float size);
    /// The size the text is drawn at: `fontSize()`, or the fitted one with best fit.
    float drawnFontSize() const;

    /// The widest line of the text unwrapped at `fontSize()`, canvas units.
    float preferredWidth() const;
    /// The height of its lines as wrapped in the rect at `fontSize()`, canvas units.
    float preferredHeight() const;

    /// The font's shared material, or this text's own copy with the outline set.
    std::shared_ptr<Material> defaultMaterial() const override;
    /// One quad per visible glyph, uvs into the font's atlas, coloured by `drawColor()`.
    void Populate(std::vector<Geometry>& out) override;

private:
    struct Key {  // what a layout depends on
        std::string text;
        const Font* font = nullptr;
        float size = 0;
        TextAnchor alignment = TextAnchor::UpperLeft;
        float lineSpacing = 0;
        bool wrap = false;
        Rect area;
        float minSize = 0, maxSize = 0;  // for the fitted size only
        friend bool operator==(const Key&, const Key&) = default;
    };
    const TextLayout& Layout(float size, bool wrap) const;
    Rect Area() const;

    std::string text_;
    mutable std::shared_ptr<Font> font_;
    float fontSize_ = 36.0f;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    float lineSpacing_ = 1.0f;
    bool wrap_ = true;
    Color outlineColor_ = Color::black();
    float outlineWidth_ = 0;
    bool bestFit_ = false;
    float minSize_ = 10.0f;
    float maxSize_ = 40.0f;

    // Caches: the last layout, and the outline material (replaced, never edited, as copies share it).
    mutable Key layoutKey_;
    mutable TextLayout layout_;
    mutable Key fitKey_;
    mutable float fitSize_ = 0;
    mutable std::shared_ptr<Material> outlineMaterial_;
};

}  // namespace ws

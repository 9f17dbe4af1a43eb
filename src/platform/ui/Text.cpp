/*
 * Turns a string into textured glyph quads. Setters store a value and mark the vertices dirty; the
 * work waits until Populate or a size query needs it. Populate picks the size, lays out the glyphs
 * and emits a quad for each. Layout and fitted size are cached under a key of their inputs, while
 * the outline material is dropped by the setters it depends on.
 */
#include "platform/ui/Text.h"

#include <algorithm>

#include "platform/scene/RectTransform.h"

namespace ws {

void Text::text(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    SetVerticesDirty();
}

const std::shared_ptr<Font>& Text::font() const {
    if (!font_) font_ = Font::Default();
    return font_;
}

void Text::font(std::shared_ptr<Font> font) {
    font_ = std::move(font);
    // The outline material is a copy of the old font's, so it must go when the font does.
    outlineMaterial_.reset();
    SetVerticesDirty();
}

void Text::fontSize(float size) {
    fontSize_ = std::max(size, 0.0f);
    SetVerticesDirty();
}

void Text::alignment(TextAnchor alignment) {
    alignment_ = alignment;
    SetVerticesDirty();
}

void Text::lineSpacing(float spacing) {
    lineSpacing_ = spacing;
    SetVerticesDirty();
}

void Text::wrap(bool wrap) {
    wrap_ = wrap;
    SetVerticesDirty();
}

void Text::outlineColor(Color color) {
    if (color == outlineColor_) return;
    outlineColor_ = color;
    outlineMaterial_.reset();
    SetVerticesDirty();
}

void Text::outlineWidth(float width) {
    width = std::max(width, 0.0f);
    if (width == outlineWidth_) return;
    outlineWidth_ = width;
    outlineMaterial_.reset();
    SetVerticesDirty();
}

void Text::resizeTextForBestFit(bool fit) {
    bestFit_ = fit;
    SetVerticesDirty();
}

void Text::resizeTextMinSize(float size) {
    minSize_ = std::max(size, 1.0f);
    SetVerticesDirty();
}

void Text::resizeTextMaxSize(float size) {
    maxSize_ = std::max(size, 1.0f);
    SetVerticesDirty();
}

Rect Text::Area() const { return gameObject().rectTransform() ? rectTransform().rect() : Rect(); }

// One slot holds the last layout, so the returned reference changes contents at the next call with
// other arguments, such as preferredWidth between two draws.
const TextLayout& Text::Layout(float size, bool wrap) const {
    Font* face = font().get();
    Key key{text_, face, size, alignment_, lineSpacing_, wrap, Area()};
    if (!(key == layoutKey_)) {
        layout_ = face ? TextLayout::Build(*face, Font::Decode(text_), key.area,
                                           {size, alignment_, lineSpacing_, wrap})
                       : TextLayout();
        // Moved only now, since Build above still reads key.area.
        layoutKey_ = std::move(key);
    }
    return layout_;
}

float Text::drawnFontSize() const {
    if (!bestFit_ || !font()) return fontSize_;
    Key key{text_, font().get(), fontSize_, alignment_, lineSpacing_, wrap_, Area(), minSize_, maxSize_};
    if (!(key == fitKey_)) {
        fitSize_ = TextLayout::FitSize(*font(), Font::Decode(text_), key.area, {fontSize_, alignment_, lineSpacing_, wrap_},
                                       minSize_, maxSize_);
        fitKey_ = std::move(key);
    }
    return fitSize_;
}

// Laid out unwrapped at the set size, even when best fit draws at another.
float Text::preferredWidth() const { return Layout(fontSize_, false).width(); }

float Text::preferredHeight() const { return Layout(fontSize_, wrap_).height(); }

std::shared_ptr<Material> Text::defaultMaterial() const {
    Font* face = font().get();
    if (!face) return Graphic::defaultMaterial();
    if (outlineWidth_ <= 0) return face->material();
    if (!outlineMaterial_) {
        // Copied so the outline colour stays out of the font's own material, which texts without
        // an outline use directly.
        outlineMaterial_ = face->material()->Copy();
        outlineMaterial_->SetColor("_OutlineColor", outlineColor_);
    }
    // The width is in distance units, which follow the drawn size; refreshed when that changes.
    const float size = drawnFontSize();
    // With width 2, size 40 and a distancePerEm of 4 this is 2 / 40 * 4 = 0.2; at size 20 it
    // doubles to 0.4, and 0.5 is the cap.
    const float width = size > 0 ? std::min(outlineWidth_ / size * face->distancePerEm(), 0.5f) : 0.0f;
    if (outlineMaterial_->GetFloat("_OutlineWidth") != width) {
        // Changed on a new copy, so whatever was already given the previous material keeps its
        // width.
        outlineMaterial_ = outlineMaterial_->Copy();
        outlineMaterial_->SetFloat("_OutlineWidth", width);
    }
    return outlineMaterial_;
}

void Text::Populate(std::vector<Geometry>& out) {
    // Cleared before the early returns, so an empty text also counts as built.
    ClearVerticesDirty();
    if (text_.empty() || !font()) return;
    const TextLayout& layout = Layout(drawnFontSize(), wrap_);
    if (layout.glyphs().empty()) return;
    const auto& atlas = font_->atlas();  // after the layout: new glyphs are in it now
    const float width = static_cast<float>(atlas->width());
    const float height = static_cast<float>(atlas->height());
    Geometry& geometry = GeometryFor(out, material());
    const Color color = drawColor();
    for (const TextLayout::GlyphQuad& glyph : layout.glyphs()) {
        const Rect& r = glyph.rect;
        // Texels become fractions of the atlas: x 64 in a 512-wide one gives 0.125.
        const Rect uv(glyph.texels.x / width, glyph.texels.y / height, glyph.texels.width / width,
                      glyph.texels.height / height);
        geometry.AddQuad({LocalToScreen({r.xMin(), r.yMin()}), color, {uv.xMin(), uv.yMin()}},
                         {LocalToScreen({r.xMin(), r.yMax()}), color, {uv.xMin(), uv.yMax()}},
                         {LocalToScreen({r.xMax(), r.yMax()}), color, {uv.xMax(), uv.yMax()}},
                         {LocalToScreen({r.xMax(), r.yMin()}), color, {uv.xMax(), uv.yMin()}});
    }
}

}  // namespace ws

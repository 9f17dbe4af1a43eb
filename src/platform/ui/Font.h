#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/math/Rect.h"
#include "platform/math/Vec2.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"

namespace ws {

/// A TrueType face whose glyphs are rasterised on first use as signed distance fields into one
/// shared atlas texture (white rgb, the distance in alpha, 0.5 on the outline), so one atlas
/// serves every size. Metrics are in ems: multiply by the font size. Main thread only.
class Font {
public:
    /// Pixels per em in the atlas, and the distance-field margin around each glyph in those pixels.
    static constexpr float kEmPixels = 48.0f;
    static constexpr int kPadding = 8;

    /// One glyph as laid out at a size of one em.
    struct Glyph {
        bool present = false;  // false when the face has no such glyph: nothing is drawn
        float advance = 0;     // pen movement, ems
        Vec2 offset;           // the quad's lower-left corner from the pen on the baseline, ems
        Vec2 size;             // the quad's size, ems; zero for blanks
        Rect pixels;           // the quad's texels in the atlas (rows from the bottom)
    };

    /// The face in `path`; null with one logged line when the file is missing or is not a font.
    static std::shared_ptr<Font> Load(const std::filesystem::path& path);
    /// The game's font, a bold sans face from the system, loaded once; null (logged) when absent.
    static std::shared_ptr<Font> Default();
    /// The regular weight of the same family, loaded once.
    static std::shared_ptr<Font> Regular();

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& name() const { return name_; }

    /// Above the baseline (positive), below it (negative), and the extra gap between lines; ems.
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }
    float lineGap() const { return lineGap_; }
    /// Baseline to baseline, ems.
    float lineHeight() const { return ascent_ - descent_ + lineGap_; }

    /// The glyph for `codepoint`, rasterised into the atlas on the first request. A missing glyph
    /// is not present and advances like a space. The reference lasts as long as the font.
    const Glyph& GetGlyph(char32_t codepoint);
    /// Extra advance between two neighbours (usually negative or zero), ems.
    float Kerning(char32_t left, char32_t right) const;
    bool HasGlyph(char32_t codepoint) const;

    /// The atlas with every glyph requested so far; it grows when full (its version changes).
    const std::shared_ptr<Texture>& atlas();
    /// The material texts in this font share: "Distance", transparent, the atlas as "_MainTex".
    const std::shared_ptr<Material>& material();
    /// Alpha change per em of distance in the atlas: turns an outline width into distance units.
    float distancePerEm() const;

    /// Code points of UTF-8 text; a malformed sequence reads as U+FFFD and decoding goes on.
    static std::u32string Decode(std::string_view utf8);

private:
    struct Face;  // the rasteriser's state, kept out of this header
    Font(std::string name, std::unique_ptr<Face> face);

    bool Place(int width, int height, int& x, int& y);  // a free spot in the atlas, growing it if needed
    void Grow();

    std::string name_;
    std::unique_ptr<Face> face_;
    float ascent_ = 0, descent_ = 0, lineGap_ = 0;
    std::unordered_map<char32_t, Glyph> glyphs_;

    // The atlas: pixels kept here and handed to the texture once per batch of new glyphs.
    std::vector<uint8_t> pixels_;
    int atlasWidth_ = 512, atlasHeight_ = 256;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    bool atlasDirty_ = true;
    std::shared_ptr<Texture> atlas_;
    std::shared_ptr<Material> material_;
};

}  // namespace ws

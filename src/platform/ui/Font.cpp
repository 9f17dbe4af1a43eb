/*
 * Reads a TrueType file and serves its measures in ems and its glyphs as distance fields in one
 * shared atlas. Load checks the file's table directory before the rasteriser uses it. GetGlyph
 * draws a glyph on its first request: Place finds room, Grow enlarges the atlas when there is
 * none, and only the copy in pixels_ changes. atlas() hands that copy to the texture when it is
 * dirty, so it has to be called after new glyphs and before drawing. Decode turns UTF-8 into the
 * code points these methods take.
 */
#include "platform/ui/Font.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/system/Log.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace ws {

namespace {

constexpr int kMaxAtlasSide = 4096;
// The field's value on the outline itself; inside it is higher, outside lower.
constexpr unsigned char kOnEdge = 128;
// Alpha steps per pixel of distance: the padding spans exactly half the alpha range.
constexpr float kPixelDistanceScale = static_cast<float>(kOnEdge) / static_cast<float>(Font::kPadding);
constexpr char32_t kReplacement = 0xFFFD;

// Font files are big-endian: bytes 01 02 read as 258. Neither reader checks the range, so callers
// must.
uint32_t ReadU16(const std::vector<unsigned char>& data, size_t at) {
    return (static_cast<uint32_t>(data[at]) << 8) | data[at + 1];
}
uint32_t ReadU32(const std::vector<unsigned char>& data, size_t at) {
    return (ReadU16(data, at) << 16) | ReadU16(data, at + 2);
}

// The rasteriser trusts the file's table directory, so check that it stays inside the file.
bool TablesInside(const std::vector<unsigned char>& data, int offset) {
    if (offset < 0) return false;
    const size_t start = static_cast<size_t>(offset);
    if (start + 12 > data.size()) return false;
    const size_t tables = ReadU16(data, start + 4);
    // The header takes 12 bytes and each record 16, so 10 tables need 172 bytes from the start.
    if (tables == 0 || start + 12 + tables * 16 > data.size()) return false;
    for (size_t i = 0; i < tables; ++i) {
        const size_t record = start + 12 + i * 16;
        const uint64_t tableOffset = ReadU32(data, record + 8);
        const uint64_t tableLength = ReadU32(data, record + 12);
        // Summed in 64 bits, since two 32-bit values could wrap and pass.
        if (tableOffset + tableLength > data.size()) return false;
    }
    return true;
}

}  // namespace

struct Font::Face {
    std::vector<unsigned char> data;  // the info below points into it
    stbtt_fontinfo info{};
    float emScale = 0;                // font units to ems
};

Font::Font(std::string name, std::unique_ptr<Face> face) : name_(std::move(name)), face_(std::move(face)) {
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&face_->info, &ascent, &descent, &lineGap);
    ascent_ = static_cast<float>(ascent) * face_->emScale;
    descent_ = static_cast<float>(descent) * face_->emScale;
    lineGap_ = static_cast<float>(lineGap) * face_->emScale;
    pixels_.assign(static_cast<size_t>(atlasWidth_) * static_cast<size_t>(atlasHeight_) * 4, 0);
    for (size_t i = 0; i < pixels_.size(); i += 4) pixels_[i] = pixels_[i + 1] = pixels_[i + 2] = 255;
    atlas_ = std::make_shared<Texture>();
    atlas_->name("Font atlas " + name_);
}

// Defined here because the unique_ptr can delete a Face only where that type is complete.
Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Font: cannot open '" + path.string() + "'");
        return nullptr;
    }
    auto face = std::make_unique<Face>();
    face->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // Shorter files never reach the library, and -1 makes TablesInside refuse them. Index 0 is the
    // first font of a collection.
    const int offset = face->data.size() >= 12 ? stbtt_GetFontOffsetForIndex(face->data.data(), 0) : -1;
    if (!TablesInside(face->data, offset) || !stbtt_InitFont(&face->info, face->data.data(), offset)) {
        Log::Error("Font: '" + path.string() + "' is not a TrueType font");
        return nullptr;
    }
    // The scale for an em of 1: in a font with 2048 units per em, 1024 units become 0.5.
    face->emScale = stbtt_ScaleForMappingEmToPixels(&face->info, 1.0f);
    return std::shared_ptr<Font>(new Font(path.stem().string(), std::move(face)));
}

std::shared_ptr<Font> Font::Default() {
    static const std::shared_ptr<Font> font = [] {
        const std::filesystem::path bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
        std::error_code ignored;
        // The regular face stands in only when the bold file is not found, not when it fails to
        // load.
        if (std::filesystem::exists(bold, ignored)) return Load(bold);
        return Regular();
    }();
    return font;
}

std::shared_ptr<Font> Font::Regular() {
    static const std::shared_ptr<Font> font = Load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    return font;
}

bool Font::HasGlyph(char32_t codepoint) const {
    return stbtt_FindGlyphIndex(&face_->info, static_cast<int>(codepoint)) != 0;
}

float Font::Kerning(char32_t left, char32_t right) const {
    const int units = stbtt_GetCodepointKernAdvance(&face_->info, static_cast<int>(left), static_cast<int>(right));
    return static_cast<float>(units) * face_->emScale;
}

// How far alpha, read as 0 to 1, moves per em of distance: steps per pixel times pixels per em,
// over the 255 steps.
float Font::distancePerEm() const { return kPixelDistanceScale * kEmPixels / 255.0f; }

const Font::Glyph& Font::GetGlyph(char32_t codepoint) {
    if (const auto found = glyphs_.find(codepoint); found != glyphs_.end()) return found->second;

    Glyph glyph;
    const int index = stbtt_FindGlyphIndex(&face_->info, static_cast<int>(codepoint));
    if (index == 0) {
        // A missing character takes the width of a space; the fixed 0.25 em for a missing space
        // ends the recursion.
        glyph.advance = codepoint == U' ' ? 0.25f : GetGlyph(U' ').advance;
        return glyphs_[codepoint] = glyph;
    }
    glyph.present = true;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&face_->info, index, &advance, &bearing);
    glyph.advance = static_cast<float>(advance) * face_->emScale;

    int width = 0, height = 0, xoff = 0, yoff = 0;
    unsigned char* sdf = stbtt_GetGlyphSDF(&face_->info, kEmPixels * face_->emScale, index, kPadding, kOnEdge,
                                           kPixelDistanceScale, &width, &height, &xoff, &yoff);
    int x = 0, y = 0;
    // A glyph without an outline, such as a space, has no bitmap, and one that finds no room has
    // no place. Both are still cached with their advance, so they are not tried again.
    if (sdf && Place(width, height, x, y)) {
        for (int row = 0; row < height; ++row) {
            const int atlasRow = y + height - 1 - row;  // the bitmap runs top down, the atlas bottom up
            for (int column = 0; column < width; ++column) {
                const size_t at = (static_cast<size_t>(atlasRow) * static_cast<size_t>(atlasWidth_) +
                                   static_cast<size_t>(x + column)) * 4;
                pixels_[at + 3] = sdf[row * width + column];
            }
        }
        // yoff counts down from the baseline to the bitmap's top: -30 with a height of 40 puts the
        // lower edge at 30 - 40 = -10 pixels, below the baseline.
        glyph.offset = Vec2(static_cast<float>(xoff), static_cast<float>(-yoff - height)) / kEmPixels;
        glyph.size = Vec2(static_cast<float>(width), static_cast<float>(height)) / kEmPixels;
        glyph.pixels = Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                            static_cast<float>(height));
        atlasDirty_ = true;
    }
    if (sdf) stbtt_FreeSDF(sdf, nullptr);
    return glyphs_[codepoint] = glyph;
}

// Fills shelves from left to right, each as tall as its tallest glyph. Nothing lies beyond the
// open shelf yet, so a taller glyph may still raise it. x and y are set only on success.
bool Font::Place(int width, int height, int& x, int& y) {
    // Without this an oversized glyph would grow the atlas to its limit before failing.
    if (width > kMaxAtlasSide || height > kMaxAtlasSide) return false;
    for (;;) {
        if (shelfX_ + width > atlasWidth_) {  // next shelf
            shelfY_ += shelfHeight_;
            shelfX_ = 0;
            shelfHeight_ = 0;
        }
        if (shelfX_ + width <= atlasWidth_ && shelfY_ + height <= atlasHeight_) break;
        if (atlasWidth_ >= kMaxAtlasSide && atlasHeight_ >= kMaxAtlasSide) {
            Log::Warning("Font '" + name_ + "': the glyph atlas is full; further glyphs are not drawn");
            return false;
        }
        Grow();
    }
    x = shelfX_;
    y = shelfY_;
    shelfX_ += width;
    shelfHeight_ = std::max(shelfHeight_, height);
    return true;
}

void Font::Grow() {
    // Texels keep their coordinates: only the uvs, computed at draw time, change.
    const int width = atlasHeight_ < atlasWidth_ ? atlasWidth_ : atlasWidth_ * 2;
    const int height = atlasHeight_ < atlasWidth_ ? atlasHeight_ * 2 : atlasHeight_;
    std::vector<uint8_t> grown(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    for (size_t i = 0; i < grown.size(); i += 4) grown[i] = grown[i + 1] = grown[i + 2] = 255;
    const size_t oldRow = static_cast<size_t>(atlasWidth_) * 4;
    for (int row = 0; row < atlasHeight_; ++row)
        std::copy_n(pixels_.begin() + static_cast<std::ptrdiff_t>(row * oldRow), oldRow,
                    grown.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(row) * static_cast<size_t>(width) * 4));
    if (width > atlasWidth_) {  // the open shelf ends at the old edge
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    pixels_ = std::move(grown);
    atlasWidth_ = width;
    atlasHeight_ = height;
    atlasDirty_ = true;
}

const std::shared_ptr<Texture>& Font::atlas() {
    // Several new glyphs cost one upload, and the texture object stays the same, so the material
    // can keep it.
    if (atlasDirty_) {
        atlas_->SetPixels(atlasWidth_, atlasHeight_, pixels_);
        atlasDirty_ = false;
    }
    return atlas_;
}

const std::shared_ptr<Material>& Font::material() {
    if (!material_) {
        material_ = Material::Create("Distance");
        material_->name("Text " + name_);
        material_->transparent(true);
        material_->mainTexture(atlas());
    }
    return material_;
}

std::u32string Font::Decode(std::string_view utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    const auto byte = [&](size_t at) { return static_cast<unsigned char>(utf8[at]); };
    size_t i = 0;
    while (i < utf8.size()) {
        const unsigned char lead = byte(i);
        // The lead byte's top bits tell how many bytes follow; a stray continuation byte or one
        // from 0xF8 up gives -1.
        const int extra = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : (lead & 0xF8) == 0xF0 ? 3 : -1;
        if (extra <= 0) {
            out.push_back(extra == 0 ? lead : kReplacement);
            ++i;
            continue;
        }
        static constexpr char32_t kLeadMask[] = {0, 0x1F, 0x0F, 0x07};
        static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};  // shorter forms are overlong
        // Each further byte adds six bits: E2 82 AC starts as 2, becomes 0x82 and then 0x20AC.
        char32_t code = lead & kLeadMask[extra];
        int read = 0;
        while (read < extra && i + 1 + static_cast<size_t>(read) < utf8.size() &&
               (byte(i + 1 + static_cast<size_t>(read)) & 0xC0) == 0x80) {
            code = (code << 6) | (byte(i + 1 + static_cast<size_t>(read)) & 0x3F);
            ++read;
        }
        // Refuses sequences cut short, overlong forms such as C0 80, which gives 0, surrogates and
        // values past the Unicode range.
        const bool valid = read == extra && code >= kSmallest[extra] && code <= 0x10FFFF &&
                           !(code >= 0xD800 && code <= 0xDFFF);
        out.push_back(valid ? code : kReplacement);
        // E2 82 41 gives one replacement and then the letter A, because 41 is not swallowed.
        i += static_cast<size_t>(read) + 1;  // a broken sequence resumes at the byte that broke it
    }
    return out;
}

}  // namespace ws

/*
 * Turns a sprite, or a plain colour when there is none, into textured triangles inside the
 * graphic's rect. Populate optionally shrinks the rect to the sprite's proportions, picks a batch
 * by material and then emits a single quad, a nine-part sliced grid, a cropped quad or a radial
 * fan. These shapes go through Painter, which maps local points to screen positions and fractions
 * of the rect to texture coordinates. Materials are shared per sprite through MaterialFor, and
 * each image remembers its last checked one so that an ordinary draw skips the lookup.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <utility>

#include "platform/math/Matrix4.h"
#include "platform/scene/RectTransform.h"

namespace ws {
namespace {

// Turns local rect points into screen-pixel vertices of one image.
struct Painter {
    // Held by reference, so a Painter must not outlive its matrix; Populate uses it within one
    // call.
    const Matrix4& toScreen;
    Color color;
    Rect uv;     // the sprite's part of its texture
    Rect local;  // the rect the fractions refer to

    // MultiplyPoint3x4 for a point of the rect's plane (z = 0), inline: it runs for every vertex.
    Vec3 Screen(Vec2 p) const {
        // Column-major: m[0..2] is the x axis, m[4..6] the y axis and m[12..14] the translation.
        // The z column drops out because z is 0.
        const float* m = toScreen.m;
        return {m[0] * p.x + m[4] * p.y + m[12], m[1] * p.x + m[5] * p.y + m[13], m[2] * p.x + m[6] * p.y + m[14]};
    }
    Vec2 Fraction(Vec2 point) const {
        // A rect without width or height maps to fraction 0 instead of dividing by zero.
        return {local.width != 0.0f ? (point.x - local.x) / local.width : 0.0f,
                local.height != 0.0f ? (point.y - local.y) / local.height : 0.0f};
    }
    GeometryVertex At(Vec2 point) const { return At(point, Fraction(point)); }
    GeometryVertex At(Vec2 point, Vec2 fraction) const {
        GeometryVertex vertex;
        Set(vertex, point, fraction);
        return vertex;
    }
    void Set(GeometryVertex& vertex, Vec2 point, Vec2 fraction) const {
        vertex.position = Screen(point);
        vertex.color = color;
        // Fractions are relative to the sprite's part of the texture: with uv.x 0.25 and uv.width
        // 0.5, a fraction of 0.5 samples at 0.5 and a fraction of 1 at 0.75.
        vertex.uv = Vec2{uv.x + uv.width * fraction.x, uv.y + uv.height * fraction.y};
    }
    // The rect's corners in the order the rect transform lists them: lower left, upper left,
    // upper right, lower right.
    void Quad(Geometry& out, const Rect& r) const {
        const Vec2 lo = Fraction({r.xMin(), r.yMin()}), hi = Fraction({r.xMax(), r.yMax()});
        Quad(out, {r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}, lo, hi);
    }
    void Quad(Geometry& out, Vec2 lo, Vec2 hi, Vec2 fractionLo, Vec2 fractionHi) const {
        // The pointer is into out.vertices, so the corners must be filled before anything else is
        // added.
        GeometryVertex* corners = AddQuad(out);
        Set(corners[0], lo, fractionLo);
        Set(corners[1], {lo.x, hi.y}, {fractionLo.x, fractionHi.y});
        Set(corners[2], hi, fractionHi);
        Set(corners[3], {hi.x, lo.y}, {fractionHi.x, fractionLo.y});
    }
    // Geometry::AddQuad's two triangles, its four corners left for the caller to fill in place:
    // vertices built apart and copied in cost more than the arithmetic.
    static GeometryVertex* AddQuad(Geometry& out) {
        const size_t first = out.vertices.size();
        const auto base = static_cast<uint32_t>(first);
        out.vertices.resize(first + 4);
        const size_t at = out.indices.size();
        out.indices.resize(at + 6);
        uint32_t* triangles = out.indices.data() + at;
        triangles[0] = base;
        triangles[1] = base + 1;
        triangles[2] = base + 2;
        triangles[3] = base;
        triangles[4] = base + 2;
        triangles[5] = base + 3;
        return out.vertices.data() + first;
    }
};

// The multiplier resizes the borders on screen only; texture cuts come from the unscaled border,
// so corners keep showing the same part of the sprite.
void AddSliced(Geometry& out, const Painter& paint, const Rect& rect, const Sprite& sprite, float multiplier) {
    const Sprite::Border& b = sprite.border;
    float left = b.left * multiplier, right = b.right * multiplier;
    float bottom = b.bottom * multiplier, top = b.top * multiplier;
    // A rect smaller than its two borders squeezes them in proportion rather than overlap them.
    if (left + right > rect.width && left + right > 0.0f) {
        // Borders of 30 and 10 in a rect 20 wide give k = 0.5, so they become 15 and 5 and the
        // middle column has no width.
        const float k = rect.width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > rect.height && bottom + top > 0.0f) {
        const float k = rect.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    const float w = sprite.rect.width > 0.0f ? sprite.rect.width : 1.0f;
    const float h = sprite.rect.height > 0.0f ? sprite.rect.height : 1.0f;
    const std::array<float, 4> xs{rect.xMin(), rect.xMin() + left, rect.xMax() - right, rect.xMax()};
    const std::array<float, 4> ys{rect.yMin(), rect.yMin() + bottom, rect.yMax() - top, rect.yMax()};
    const std::array<float, 4> us{0.0f, b.left / w, 1.0f - b.right / w, 1.0f};
    const std::array<float, 4> vs{0.0f, b.bottom / h, 1.0f - b.top / h, 1.0f};
    // Nine quads at most, with 4 vertices and 6 indices each.
    out.vertices.reserve(out.vertices.size() + 36);
    out.indices.reserve(out.indices.size() + 54);
    for (size_t j = 0; j < 3; ++j)
        for (size_t i = 0; i < 3; ++i) {
            // Skips parts without area, such as the column of a zero border or a middle squeezed
            // away.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            paint.Quad(out, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]});
        }
}

// Crops the rect and leaves paint.local whole, so the sprite is uncovered rather than squashed. A
// quarter filled from the right on a 200 wide rect draws the last 50 units with fractions 0.75 to
// 1. An origin other than Right fills from the left, and vertically one other than Top fills from
// the bottom.
void AddLinearFill(Geometry& out, const Painter& paint, Rect rect, Image::FillMethod method, Image::FillOrigin origin,
                   float amount) {
    if (method == Image::FillMethod::Horizontal) {
        const float width = rect.width * amount;
        if (origin == Image::FillOrigin::Right) rect.x = rect.xMax() - width;
        rect.width = width;
    } else {
        const float height = rect.height * amount;
        if (origin == Image::FillOrigin::Top) rect.y = rect.yMax() - height;
        rect.height = height;
    }
    paint.Quad(out, rect);
}

// Where the ray from the rect's centre at `angle` (radians, counter-clockwise from +x) leaves it.
Vec2 EdgePoint(const Rect& rect, float angle) {
    const Vec2 direction{std::cos(angle), std::sin(angle)};
    const float inf = std::numeric_limits<float>::infinity();
    // The nearer of the two edge distances wins; a direction almost parallel to an axis gets
    // infinity for the edges it would not reach. For a 200 x 100 rect, angle 0 gives tx = 100 and
    // ty infinite, hence the middle of the right edge.
    const float tx = std::fabs(direction.x) > 1e-6f ? rect.width * 0.5f / std::fabs(direction.x) : inf;
    const float ty = std::fabs(direction.y) > 1e-6f ? rect.height * 0.5f / std::fabs(direction.y) : inf;
    return rect.center() + direction * std::min(tx, ty);
}

// The sector of the rect swept from the origin edge's middle, as a fan about the centre.
void AddRadialFill(Geometry& out, const Painter& paint, const Rect& rect, Image::FillOrigin origin, bool clockwise,
                   float amount) {
    constexpr float kTurn = 2.0f * Mathf::kPi;
    float start = 0.0f;
    switch (origin) {
        case Image::FillOrigin::Bottom: start = -0.5f * Mathf::kPi; break;
        case Image::FillOrigin::Left: start = Mathf::kPi; break;
        case Image::FillOrigin::Top: start = 0.5f * Mathf::kPi; break;
        case Image::FillOrigin::Right: start = 0.0f; break;
    }
    const float sign = clockwise ? -1.0f : 1.0f;
    const float sweep = amount * kTurn;
    const Vec2 centre = rect.center();

    std::array<std::pair<float, Vec2>, 4> corners{};
    int cornerCount = 0;
    for (const Vec2 corner : {Vec2{rect.xMin(), rect.yMin()}, Vec2{rect.xMin(), rect.yMax()},
                              Vec2{rect.xMax(), rect.yMax()}, Vec2{rect.xMax(), rect.yMin()}}) {
        const Vec2 d = corner - centre;
        // How far the sweep turns before it reaches this corner, brought into one full turn. On a
        // square starting at the top, the upper right corner is at pi / 4: clockwise gives a
        // progress of pi / 4, counter-clockwise -pi / 4, which wraps to 7 pi / 4.
        float progress = std::fmod(sign * (std::atan2(d.y, d.x) - start), kTurn);
        if (progress < 0.0f) progress += kTurn;
        // Strict bounds, since the start and end points are added separately and a corner lying on
        // either would repeat it.
        if (progress > 0.0f && progress < sweep) corners[static_cast<size_t>(cornerCount++)] = {progress, corner};
    }
    // At most four entries: an insertion sort (std::sort here trips a false array-bounds warning).
    for (int i = 1; i < cornerCount; ++i)
        for (int j = i; j > 0 && corners[static_cast<size_t>(j)].first < corners[static_cast<size_t>(j - 1)].first; --j)
            std::swap(corners[static_cast<size_t>(j)], corners[static_cast<size_t>(j - 1)]);

    // Room for the start point, up to four corners and the end point. The corners are needed
    // because a straight edge between two rim points would cut them off.
    std::array<Vec2, 6> rim{};
    int count = 0;
    rim[static_cast<size_t>(count++)] = EdgePoint(rect, start);
    for (int i = 0; i < cornerCount; ++i) rim[static_cast<size_t>(count++)] = corners[static_cast<size_t>(i)].second;
    rim[static_cast<size_t>(count++)] = EdgePoint(rect, start + sign * sweep);

    // The centre sits at index `first` and the rim follows from first + 1, so `count` rim points
    // make count - 1 triangles.
    const auto first = static_cast<uint32_t>(out.vertices.size());
    out.vertices.push_back(paint.At(centre));
    for (int i = 0; i < count; ++i) out.vertices.push_back(paint.At(rim[static_cast<size_t>(i)]));
    // One winding whichever way it sweeps, the same as the quads'.
    for (uint32_t i = 1; i < static_cast<uint32_t>(count); ++i) {
        const uint32_t a = first + i, b = first + i + 1;
        out.indices.push_back(first);
        out.indices.push_back(clockwise ? a : b);
        out.indices.push_back(clockwise ? b : a);
    }
}

// One material per sprite, so that images of a sprite batch together.
std::shared_ptr<Material> MaterialFor(const std::shared_ptr<Sprite>& sprite) {
    struct Entry {
        std::weak_ptr<Sprite> sprite;
        std::weak_ptr<Material> material;
    };
    // Keyed by address but holding weak pointers, so the cache keeps neither sprites nor materials
    // alive.
    static std::map<const Sprite*, Entry> cache;
    auto it = cache.find(sprite.get());
    // Locking the stored sprite rejects an entry left by a destroyed one whose address has been
    // reused. The material must also still match the sprite's shader and texture, as either may
    // have changed since.
    if (it != cache.end() && it->second.sprite.lock() == sprite)
        if (auto material = it->second.material.lock();
            material && material->shader() == sprite->material && material->mainTexture() == sprite->texture)
            return material;

    auto material = Material::Create(sprite->material);
    material->name("UI " + sprite->name);
    material->mainTexture(sprite->texture);
    material->transparent(true);
    // Dead sprites are swept out only when a material is built, so the full walk stays off the
    // path where a cached one is found.
    for (auto e = cache.begin(); e != cache.end();) e = e->second.sprite.expired() ? cache.erase(e) : std::next(e);
    cache[sprite.get()] = Entry{sprite, material};
    return material;
}

}  // namespace

void Image::sprite(std::shared_ptr<Sprite> sprite) {
    if (sprite == sprite_) return;
    sprite_ = std::move(sprite);
    // SpriteMaterial compares just shader and texture, so a new sprite sharing both with the old
    // one would otherwise keep the old sprite's material and not batch with its own images.
    spriteMaterial_.reset();
    SetVerticesDirty();
}

void Image::type(Type type) {
    type_ = type;
    SetVerticesDirty();
}

void Image::fillMethod(FillMethod method) {
    fillMethod_ = method;
    SetVerticesDirty();
}

void Image::fillOrigin(FillOrigin origin) {
    fillOrigin_ = origin;
    SetVerticesDirty();
}

void Image::fillClockwise(bool clockwise) {
    fillClockwise_ = clockwise;
    SetVerticesDirty();
}

void Image::fillAmount(float amount) {
    // NaN would pass through clamp, so it is turned into 0 first; fillAmount_ then stays within 0
    // to 1, as the fill code expects.
    const float clamped = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
    if (clamped == fillAmount_) return;
    fillAmount_ = clamped;
    SetVerticesDirty();
}

void Image::preserveAspect(bool preserve) {
    preserveAspect_ = preserve;
    SetVerticesDirty();
}

void Image::pixelsPerUnitMultiplier(float multiplier) {
    // Zero, negative and NaN values leave the previous multiplier in place.
    pixelsPerUnitMultiplier_ = multiplier > 0.0f ? multiplier : pixelsPerUnitMultiplier_;
    SetVerticesDirty();
}

std::shared_ptr<Material> Image::defaultMaterial() const { return sprite_ ? SpriteMaterial() : PlainMaterial(); }

// Makes the same choice as material() with defaultMaterial(), but returns references, so drawing
// does not touch the shared pointers' counts.
const std::shared_ptr<Material>& Image::DrawMaterial() const {
    if (materialOverride()) return materialOverride();
    return sprite_ ? SpriteMaterial() : PlainMaterial();
}

// Needs a sprite. The first test compares a version number and a raw pointer and settles the usual
// case cheaply.
const std::shared_ptr<Material>& Image::SpriteMaterial() const {
    // An unchanged material still holds the texture it was checked with, so that pointer cannot be reused.
    if (spriteMaterial_ && spriteMaterial_->version() == checkedVersion_ && sprite_->texture.get() == checkedTexture_ &&
        spriteMaterial_->shader() == sprite_->material)
        return spriteMaterial_;
    // A changed version alone does not discard the material: if its shader and texture still match
    // the sprite it is kept, and only the remembered values below are refreshed.
    if (!spriteMaterial_ || spriteMaterial_->shader() != sprite_->material ||
        spriteMaterial_->mainTexture() != sprite_->texture)
        spriteMaterial_ = MaterialFor(sprite_);
    checkedVersion_ = spriteMaterial_->version();
    checkedTexture_ = sprite_->texture.get();
    return spriteMaterial_;
}

// Shrinks one side to the sprite's proportions and shares out the freed space by the pivot. A 2:1
// sprite in a 100 x 100 rect becomes 50 high; a pivot y of 0.5 raises it by 25, while 0 leaves it
// at the bottom.
void Image::FitAspect(Rect& r) const {
    if (!preserveAspect_ || !sprite_ || sprite_->rect.width <= 0.0f || sprite_->rect.height <= 0.0f ||
        r.width <= 0.0f || r.height <= 0.0f)
        return;
    const float spriteAspect = sprite_->rect.width / sprite_->rect.height;
    const Vec2 pivot = rectTransform().pivot();
    if (spriteAspect > r.width / r.height) {
        const float height = r.width / spriteAspect;
        r.y += (r.height - height) * pivot.y;
        r.height = height;
    } else {
        const float width = r.height * spriteAspect;
        r.x += (r.width - width) * pivot.x;
        r.width = width;
    }
}

void Image::Populate(std::vector<Geometry>& out) {
    ClearVerticesDirty();
    Rect rect = localRect();
    // Sliced images keep the full rect, since their middle parts are there to stretch.
    if (type_ != Type::Sliced) FitAspect(rect);
    // These exits come before GeometryFor, which would otherwise append a batch with nothing in
    // it.
    if (rect.width == 0.0f || rect.height == 0.0f) return;
    if (type_ == Type::Filled && fillAmount_ <= 0.0f) return;

    // Takes the rect after fitting, so fractions 0 to 1 span the fitted area and the whole sprite
    // shows in it.
    const Painter paint{transform().localToWorldMatrix(), drawColor(), sprite_ ? sprite_->uvRect() : Rect{0, 0, 1, 1},
                        rect};
    Geometry& geometry = GeometryFor(out, DrawMaterial());
    // Without a sprite or a border, slicing falls through to the plain quad. A complete fill does
    // too, so the fill functions only see amounts strictly between 0 and 1.
    const bool sliced = type_ == Type::Sliced && sprite_ && sprite_->border != Sprite::Border{};
    if (sliced)
        AddSliced(geometry, paint, rect, *sprite_, pixelsPerUnitMultiplier_);
    else if (type_ != Type::Filled || fillAmount_ >= 1.0f)
        paint.Quad(geometry, rect);
    else if (fillMethod_ == FillMethod::Radial360)
        AddRadialFill(geometry, paint, rect, fillOrigin_, fillClockwise_, fillAmount_);
    else
        AddLinearFill(geometry, paint, rect, fillMethod_, fillOrigin_, fillAmount_);
}

}  // namespace ws

/*
 * Cuts a drawable rectangle out of a shared texture and answers where it lies in world units and
 * in uv space. Both factories end in the longer Create, which repairs bad input with a warning
 * instead of failing, so callers get a non-null sprite. Size and uv are worked out from the public
 * fields on each call, so later edits to those fields take effect at once.
 */
#include "platform/render/Sprite.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/system/Log.h"

namespace ws {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, std::string material) {
    if (!texture) Log::Warning("Sprite::Create: no texture, the sprite is empty");
    // Measured before the return below moves the texture away.
    const Rect whole = texture ? Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()))
                               : Rect();
    return Create(std::move(texture), whole, {0.5f, 0.5f}, 100.0f, {}, std::move(material));
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot, float pixelsPerUnit,
                                       Border border, std::string material) {
    auto sprite = std::make_shared<Sprite>();
    if (texture) {
        // Edges are clamped one by one, so the part inside keeps its place: on a 64 pixel wide
        // texture, x 50 with width 30 spans 50 to 80 and becomes 50 to 64, width 14. A rect wholly
        // outside collapses to zero size.
        const Rect clipped = Rect::MinMaxRect(
            std::clamp(rect.xMin(), 0.0f, static_cast<float>(texture->width())),
            std::clamp(rect.yMin(), 0.0f, static_cast<float>(texture->height())),
            std::clamp(rect.xMax(), 0.0f, static_cast<float>(texture->width())),
            std::clamp(rect.yMax(), 0.0f, static_cast<float>(texture->height())));
        if (clipped != rect) Log::Warning("Sprite::Create: the rect reaches outside the texture and was clipped");
        rect = Rect(clipped.x, clipped.y, std::max(clipped.width, 0.0f), std::max(clipped.height, 0.0f));
        sprite->name = texture->name();
    }
    // Written as a negated test so that NaN fails it too.
    if (!(pixelsPerUnit > 0.0f) || !std::isfinite(pixelsPerUnit)) {
        Log::Warning("Sprite::Create: pixelsPerUnit must be above 0; using 100");
        pixelsPerUnit = 100.0f;
    }
    sprite->texture = std::move(texture);
    sprite->rect = rect;
    sprite->pivot = pivot;
    sprite->pixelsPerUnit = pixelsPerUnit;
    sprite->border = border;
    sprite->material = std::move(material);
    return sprite;
}

Vec2 Sprite::size() const {
    // The field can be changed after Create, so the division is guarded here again.
    if (!(pixelsPerUnit > 0.0f)) return Vec2::zero();
    return rect.size() / pixelsPerUnit;
}

Rect Sprite::uvRect() const {
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return {0, 0, 1, 1};
    const auto w = static_cast<float>(texture->width());
    const auto h = static_cast<float>(texture->height());
    // On a 256 pixel wide texture, x 64 with width 128 gives u 0.25 and width 0.5.
    return {rect.x / w, rect.y / h, rect.width / w, rect.height / h};
}

Vec2 Sprite::Uv(Vec2 fraction) const {
    const Rect uv = uvRect();
    return {uv.x + uv.width * fraction.x, uv.y + uv.height * fraction.y};
}

}  // namespace ws

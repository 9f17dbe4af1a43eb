/*
 * Paints five sprites from filled shapes. Each method holds its sprite in a function-local static
 * set by a lambda, so the painting runs once, at the first call, and later calls hand out the same
 * shared object. Within a sprite the fills run back to front: a later shape covers an earlier one
 * where they overlap, so the order of the `Fill` calls is part of the picture.
 */
#include "platform/ads/AdArt.h"

#include "platform/math/Color.h"
#include "platform/ui/Shape.h"
#include "platform/ui/SpritePainter.h"

namespace ws {

std::shared_ptr<Sprite> AdArt::Pill() {
    static const std::shared_ptr<Sprite> sprite = [] {
        SpritePainter p(128, 128);
        p.Fill(Shape::Box({64, 64}, {112, 112}, 40), Color::white());
        // The border of 48 is the 8 left free around the box (64 - 112 / 2) plus its corner radius
        // of 40. The curves thus stay in the unstretched corners, and only the straight 32 in the
        // middle stretches.
        return p.PaintSprite("adPill", {48, 48, 48, 48});
    }();
    return sprite;
}

std::shared_ptr<Sprite> AdArt::Disc() {
    static const std::shared_ptr<Sprite> sprite = [] {
        SpritePainter p(128, 128);
        p.Fill(Shape::Circle({64, 64}, 56), Color::white());
        return p.PaintSprite("adDisc");
    }();
    return sprite;
}

std::shared_ptr<Sprite> AdArt::Cross() {
    static const std::shared_ptr<Sprite> sprite = [] {
        SpritePainter p(128, 128);
        p.Fill(Shape::Union(Shape::Capsule({34, 34}, {94, 94}, 10), Shape::Capsule({34, 94}, {94, 34}, 10)),
               Color::white());
        return p.PaintSprite("adCross");
    }();
    return sprite;
}

std::shared_ptr<Sprite> AdArt::Blade() {
    static const std::shared_ptr<Sprite> sprite = [] {
        SpritePainter p(320, 960);
        const float x = 160;
        const Color steel{0.72f, 0.76f, 0.82f};
        const Color edge{0.95f, 0.97f, 1.0f};
        const Color fuller{0.52f, 0.56f, 0.64f};
        const Color gold{0.98f, 0.72f, 0.22f};
        const Color goldShade{0.78f, 0.5f, 0.12f};
        const Color leather{0.42f, 0.24f, 0.14f};
        const Color wrap{0.58f, 0.36f, 0.2f};
        const Color spark{1.0f, 0.78f, 0.3f};

        // The blade: a long body narrowing to the point, its right half ground bright.
        const Shape body = Shape::Polygon({{x - 50, 300}, {x + 50, 300}, {x + 50, 760}, {x, 930}, {x - 50, 760}});
        p.Fill(body, steel);
        // The box spans x to x + 70 and 270 to 970, so intersecting it with the body keeps just
        // the right half, cut to the body's outline up to the point.
        p.Fill(Shape::Intersect(body, Shape::Box({x + 35, 620}, {70, 700})), edge);
        p.Fill(Shape::Capsule({x, 330}, {x, 740}, 9), fuller);
        // The guard, the grip with its wraps, the pommel.
        p.Fill(Shape::Box({x, 282}, {236, 44}, 20), goldShade);
        // Smaller than the shade and 6 higher: the gold starts at 271 and the shade at 260, which
        // leaves a dark lip below.
        p.Fill(Shape::Box({x, 288}, {228, 34}, 16), gold);
        p.Fill(Shape::Box({x, 175}, {56, 190}, 12), leather);
        for (int i = 0; i < 5; ++i) {
            // The wraps start at 105, 139, 173, 207 and 241, each rising 14 to the right, and stay
            // within the grip's 80 to 270.
            const float y = 105 + 34.0f * i;
            p.Fill(Shape::Capsule({x - 28, y}, {x + 28, y + 14}, 5), wrap);
        }
        p.Fill(Shape::Circle({x, 60}, 38), goldShade);
        p.Fill(Shape::Circle({x, 64}, 32), gold);
        // Sparks flying off the edge, as on the wheel.
        p.Fill(Shape::Star({x + 100, 700}, 4, 34, 9, 45), spark);
        p.Fill(Shape::Star({x + 122, 560}, 4, 22, 6, 20), spark);
        p.Fill(Shape::Star({x + 88, 460}, 4, 16, 5, 0), spark);
        p.Fill(Shape::Circle({x + 130, 640}, 7), spark);
        p.Fill(Shape::Circle({x + 108, 800}, 6), spark);
        return p.PaintSprite("adBlade");
    }();
    return sprite;
}

std::shared_ptr<Sprite> AdArt::Glow() {
    static const std::shared_ptr<Sprite> sprite = [] {
        SpritePainter p(256, 256);
        // Brighter towards the middle; the image's tint sets how much of it shows.
        for (int ring = 0; ring < 12; ++ring) {
            // k runs from 0 at the outer ring (radius 120) to 1 at the innermost (15.5). Largest
            // first, or the big dark discs would cover the small bright ones.
            const float k = ring / 11.0f;
            p.Fill(Shape::Circle({128, 128}, 120.0f - 9.5f * ring),
                   Color(0.3f + 0.7f * k, 0.14f + 0.54f * k, 0.08f + 0.32f * k));
        }
        return p.PaintSprite("adGlow");
    }();
    return sprite;
}

}  // namespace ws

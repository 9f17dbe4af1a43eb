/*
 * Paints the game's icons and interface pieces from geometric shapes. Get looks a name up among
 * the sprites already painted and otherwise calls Paint, which finds the matching function in
 * kRecipes; that function layers shapes on a SpritePainter and returns the finished sprite. On the
 * canvas y grows upwards, and a later Fill covers an earlier one, so the order of the calls is the
 * stacking order. Pieces drawn in white and grey take their colour from a tint.
 */
#include "content/looks/GameSprites.h"

#include <algorithm>
#include <cmath>
#include <functional>  // std::less<> for lookups by string_view
#include <map>
#include <vector>

#include "platform/math/Mathf.h"

#include "platform/system/Log.h"
#include "platform/ui/SpritePainter.h"

namespace ws {

namespace {

// Icons are drawn on a 256 px canvas; every shape keeps clear of the edges by more than the
// distance spread, so the field fades out inside the texture.
constexpr int kIcon = 256;
constexpr Vec2 kMiddle{128, 128};

Color Rgb(uint32_t rgb) { return Color::FromRgb(rgb); }

// A shade of white for the parts a tint should darken but keep.
Color Grey(float value) { return {value, value, value, 1}; }

// Joins one capsule per pair of neighbouring points; their round ends overlap at the shared point,
// so bends come out rounded. Fewer than two points give an empty shape.
Shape Polyline(const std::vector<Vec2>& points, float radius) {
    Shape stroke;
    for (size_t i = 1; i < points.size(); ++i) stroke = Shape::Union(stroke, Shape::Capsule(points[i - 1], points[i], radius));
    return stroke;
}

std::shared_ptr<Sprite> Coin() {
    SpritePainter p(kIcon, kIcon);
    // Same radius as the face but 6 px lower, so only a crescent shows. Its lowest point is at y =
    // 12, which is the margin left for the field.
    p.Fill(Shape::Circle(kMiddle + Vec2(0, -6), 110), Rgb(0xC97A0A));  // the coin's edge, seen below it
    p.Fill(Shape::Circle(kMiddle, 110), Rgb(0xF0A91E));
    p.Fill(Shape::Circle(kMiddle, 92), Rgb(0xFFC93C));
    p.Fill(Shape::Ring(kMiddle, 80, 6), Rgb(0xF0A91E));
    const Shape star = Shape::Star(kMiddle + Vec2(0, -2), 5, 56, 25).Offset(4);
    p.Fill(star.Translated({0, -5}), Rgb(0xD98C12));  // embossed: a shadow under, a light face over
    p.Fill(star, Rgb(0xFFE17A));
    // The wedge cuts the ring down to a short arc, the glint on the rim.
    p.Fill(Shape::Intersect(Shape::Ring(kMiddle, 100, 6), Shape::Pie(kMiddle, 120, 110, 160)), Rgb(0xFFE9A8));
    return p.PaintSprite("coin");
}

// Body first, then lid, then bow, each covering the joint with the one before. The ribbon's boxes
// are larger than what they cross and are clipped with Intersect, so they follow the rounded
// corners.
std::shared_ptr<Sprite> Gift() {
    SpritePainter p(kIcon, kIcon);
    const Shape body = Shape::Box({128, 88}, {172, 124}, 16);
    const Shape lid = Shape::Box({128, 160}, {204, 48}, 14);
    p.Fill(body, Rgb(0xE23E57));
    // The strip spans y 125 to 139 and the lid, painted later, starts at 136, so 11 px of shadow
    // stay visible.
    p.Fill(Shape::Intersect(body, Shape::Box({128, 132}, {200, 14})), Rgb(0xB82C44));  // the lid's shadow
    p.Fill(Shape::Intersect(body, Shape::Box({128, 88}, {34, 140})), Rgb(0xFFC62E));
    p.Fill(lid, Rgb(0xFF5A6E));
    p.Fill(Shape::Intersect(lid, Shape::Box({128, 160}, {38, 60})), Rgb(0xFFD54F));
    // The bow: two loops, their inner shade, and the knot.
    const Vec2 knot{128, 188};
    // One loop drawn for each side, mirrored by the sign of `side`. The knot is filled after both
    // to cover the place where they meet.
    for (float side : {-1.0f, 1.0f}) {
        const Vec2 tip = knot + Vec2(side * 52, 28);
        p.Fill(Shape::Capsule(knot, tip, 22), Rgb(0xFFC62E));
        p.Fill(Shape::Capsule(knot + Vec2(side * 10, 6), tip - Vec2(side * 6, 2), 9), Rgb(0xE8A010));
    }
    p.Fill(Shape::Circle(knot, 19), Rgb(0xFFD54F));
    return p.PaintSprite("gift");
}

// Builds the outline clockwise: the two top corners, the right side from shoulder to point, then
// the left side as a mirror image of the right. `width` and `height` are the full size around
// `centre`.
Shape Shield(Vec2 centre, float width, float height) {
    std::vector<Vec2> outline;
    const float halfWidth = width * 0.5f;
    const float top = centre.y + height * 0.5f;
    const float shoulder = centre.y + height * 0.12f;
    const float bottom = centre.y - height * 0.5f;
    outline.push_back({centre.x - halfWidth, top});
    outline.push_back({centre.x + halfWidth, top});
    // Each side bows out on a quadratic curve from the shoulder down to the point.
    const Vec2 control{centre.x + halfWidth, bottom + height * 0.12f};
    // Thirteen points, both ends included: t = 0 is the shoulder and t = 1 the bottom point.
    // Halfway, the weights are 0.25, 0.5 and 0.25, so the control point pulls the side outwards
    // without lying on it.
    for (int i = 0; i <= 12; ++i) {
        const float t = static_cast<float>(i) / 12.0f;
        const Vec2 a{centre.x + halfWidth, shoulder};
        const Vec2 b{centre.x, bottom};
        outline.push_back(a * ((1 - t) * (1 - t)) + control * (2 * (1 - t) * t) + b * (t * t));
    }
    // There are 15 points here. The loop starts at index 13 because 14 is the bottom point, which
    // lies on the axis and would be doubled, and stops at 2 because both top corners are already
    // in. That adds 12 points, 27 in all.
    const size_t right = outline.size();
    for (size_t i = right - 2; i >= 2; --i) outline.push_back({2 * centre.x - outline[i].x, outline[i].y});
    return Shape::Polygon(std::move(outline));
}

std::shared_ptr<Sprite> Items() {
    SpritePainter p(kIcon, kIcon);
    // The sword lies behind the shield, pointing up and to the right.
    const Vec2 hilt{46, 46};
    // All of the sword is placed by steps along and across this diagonal, so moving `hilt` or
    // changing the direction carries every part with it. The tip, 250 px along, lands near (223,
    // 223).
    const Vec2 along = Vec2(1, 1).normalized();
    const Vec2 across{-along.y, along.x};
    const Vec2 guard = hilt + along * 30;
    const Vec2 tip = hilt + along * 250;
    const Vec2 shoulder = tip - along * 26;
    p.Fill(Shape::Polygon({guard + across * 16, guard - across * 16, shoulder - across * 16, tip, shoulder + across * 16}).Offset(2),
           Rgb(0xDCE4EE));
    // The middle line from guard to shoulder splits the blade; only the lower right half is
    // darkened.
    p.Fill(Shape::Polygon({guard, shoulder - across * 16, tip, shoulder}), Rgb(0xB8C4D2));  // the blade's far bevel
    p.Fill(Shape::Capsule(guard - across * 34, guard + across * 34, 10), Rgb(0xF2B531));
    p.Fill(Shape::Capsule(hilt - along * 4, guard, 10), Rgb(0x8A4B22));
    p.Fill(Shape::Circle(hilt - along * 10, 14), Rgb(0xF2B531));

    const Vec2 centre{150, 108};
    const Shape shield = Shield(centre, 116, 144);
    // Grown by 8 and then covered by the same shape shrunk by 6, which leaves a border 14 px wide.
    p.Fill(shield.Offset(8), Rgb(0x2F5FB3));
    p.Fill(shield.Offset(-6), Rgb(0x4285EA));
    // The box starts at the shield's centre line, so only the right half is shaded.
    p.Fill(Shape::Intersect(shield.Offset(-6), Shape::Box(centre + Vec2(40, 0), {80, 200})), Rgb(0x3672D6));
    p.Fill(Shape::Star(centre + Vec2(0, 12), 4, 34, 12, 90), Rgb(0xFFC93C));
    return p.PaintSprite("items");
}

std::shared_ptr<Sprite> Badge() {
    SpritePainter p(kIcon, kIcon);
    p.Fill(Shape::Circle(kMiddle, 108), Color::white());
    p.Fill(Shape::Circle(kMiddle, 90), Rgb(0xFF3B4E));
    // Taking away the same disc raised by 14 px leaves a crescent of shade along the bottom, 14 px
    // at its thickest.
    p.Fill(Shape::Subtract(Shape::Circle(kMiddle, 90), Shape::Circle(kMiddle + Vec2(0, 14), 90)), Rgb(0xDB2A3E));
    return p.PaintSprite("badge");
}

// Unites a disc with eight teeth, then fills that one shape at two sizes for rim and face. Each
// tooth reaches from 66 to 114 px off the centre, well into the disc of radius 78, so no gap opens
// at its root.
std::shared_ptr<Sprite> Gear() {
    SpritePainter p(kIcon, kIcon);
    Shape gear = Shape::Circle(kMiddle, 78);
    for (int tooth = 0; tooth < 8; ++tooth)
        gear = Shape::Union(gear, Shape::Box(kMiddle + Vec2(0, 90), {42, 48}, 9).Rotated(tooth * 45.0f + 22.5f, kMiddle));
    p.Fill(gear.Offset(4), Rgb(0x5E6B80));
    p.Fill(gear.Offset(-6), Rgb(0x8D9AB0));
    p.Fill(Shape::Ring(kMiddle, 54, 12), Rgb(0x75839A));
    // Cut after the fills, so that the hole goes through all the layers painted before it.
    p.Cut(Shape::Circle(kMiddle, 32));
    return p.PaintSprite("gear");
}

std::shared_ptr<Sprite> Finger() {
    SpritePainter p(kIcon, kIcon);
    // A hand pointing up: the index finger, the fist with folded fingers, the thumb and a cuff.
    const auto fit = [](const Shape& shape) { return shape.Scaled(0.88f, {128, 128}).Translated({2, 0}); };
    // Every part goes through `fit`, which scales about one fixed point, so parts laid out in the
    // same coordinates stay aligned. It scales widths too: this radius of 22 becomes about 19.4.
    const Shape index = fit(Shape::Capsule({104, 120}, {104, 222}, 22));
    const Shape fist = fit(Shape::Box({140, 96}, {118, 104}, 38));
    const Shape thumb = fit(Shape::Capsule({112, 96}, {74, 132}, 19));
    const Shape cuff = fit(Shape::Box({150, 30}, {96, 34}, 8));
    const Shape hand = Shape::Union(Shape::Union(index, fist), thumb);
    // The dark outline is grown from the union of all the parts, so no line appears where finger,
    // fist and thumb meet.
    p.Fill(Shape::Union(hand, cuff).Offset(9), Rgb(0x2B2F3A));
    p.Fill(cuff, Rgb(0x3E8EEA));
    p.Fill(hand, Color::white());
    p.Fill(thumb.Offset(-1), Color::white());
    // Three creases between the folded fingers, 26 px apart before scaling: y = 126, 100 and 74.
    for (int i = 0; i < 3; ++i) {
        const float y = 126.0f - static_cast<float>(i) * 26.0f;
        p.Fill(fit(Shape::Capsule({150, y}, {186, y}, 3.5f)), Rgb(0xC8CFDA));
    }
    p.Fill(fit(Shape::Capsule({96, 112}, {82, 126}, 3.5f)), Rgb(0xC8CFDA));
    p.Fill(fit(Shape::Box({104, 214}, {20, 12}, 6)), Rgb(0xF1D9D0));  // the nail
    return p.PaintSprite("finger");
}

std::shared_ptr<Sprite> Ribbon() {
    SpritePainter p(256, 112);
    // Tails behind each end, a fold where the band tucks under, then the band; the middle is plain
    // so it stretches under nine-slicing.
    for (float side : {-1.0f, 1.0f}) {
        // The band reaches 82 px to each side of the middle and the tails begin at 66, so 16 px of
        // each tail lie hidden under it. The fold's triangle hangs from the band's lower corner,
        // between y = 36 and 22.
        const float outer = 128 + side * 116;
        const float inner = 128 + side * 66;
        const float notch = 128 + side * 100;
        p.Fill(Shape::Polygon({{inner, 76}, {outer, 76}, {notch, 50}, {outer, 22}, {inner, 22}}), Rgb(0xB32A3E));
        p.Fill(Shape::Polygon({{128 + side * 82, 36}, {128 + side * 60, 22}, {128 + side * 60, 36}}), Rgb(0x7A1828));
    }
    p.Fill(Shape::Box({128, 66}, {164, 60}, 6), Rgb(0xE8425A));
    p.Fill(Shape::Box({128, 88}, {164, 8}), Rgb(0xF2687C));
    // Borders of 84 px on the left and right leave the 88 px between them to stretch. The tails
    // and folds end before that stretch, so they keep their shape.
    return p.PaintSprite("ribbon", {84, 0, 84, 0});
}

std::shared_ptr<Sprite> Panel() {
    SpritePainter p(128, 128);
    p.Fill(Shape::Box({64, 64}, {108, 108}, 30), Color::white());
    // The box starts 10 px in and its corners have a radius of 30, so the curves end at 40. A 48
    // px border keeps them whole and leaves 32 px to stretch.
    return p.PaintSprite("panel", {48, 48, 48, 48});
}

std::shared_ptr<Sprite> Button() {
    SpritePainter p(160, 112);
    // A white face over a grey lip, so a tint gives the button its colour and its depth.
    p.Fill(Shape::Box({80, 50}, {140, 80}, 40), Grey(0.72f));
    // Sits 10 px higher than the grey box of the same size, which shows as a lip below. The radius
    // is half the height, so the ends are full half circles.
    p.Fill(Shape::Box({80, 60}, {140, 80}, 40), Color::white());
    // Top and bottom borders add up to the full 112 px height, so only the 48 px in the middle of
    // the width are left to stretch.
    return p.PaintSprite("button", {56, 56, 56, 56});
}

std::shared_ptr<Sprite> Circle() {
    SpritePainter p(128, 128);
    p.Fill(Shape::Circle({64, 64}, 54), Color::white());
    return p.PaintSprite("circle");
}

std::shared_ptr<Sprite> Bar() {
    SpritePainter p(128, 48);
    p.Fill(Shape::Box({64, 24}, {108, 28}, 14), Rgb(0x343A48));
    return p.PaintSprite("bar", {26, 24, 26, 24});
}

// Uses the same canvas, box and borders as Bar, so the fill lies exactly over the track when both
// have the same size; change the two together.
std::shared_ptr<Sprite> BarFill() {
    SpritePainter p(128, 48);
    const Shape bar = Shape::Box({64, 24}, {108, 28}, 14);
    p.Fill(bar, Grey(0.86f));
    // The bar spans y 10 to 38 and this box 22 to 38, so the lower 12 px stay grey.
    p.Fill(Shape::Intersect(bar, Shape::Box({64, 30}, {128, 16})), Color::white());
    return p.PaintSprite("barFill", {26, 24, 26, 24});
}

// The disc and the darker one below it have the same sizes as in Close, so the two buttons match
// as a pair.
std::shared_ptr<Sprite> Check() {
    SpritePainter p(kIcon, kIcon);
    p.Fill(Shape::Circle(kMiddle + Vec2(0, -6), 106), Rgb(0x23984A));
    p.Fill(Shape::Circle(kMiddle, 106), Rgb(0x3CC766));
    p.Fill(Polyline({{76, 132}, {112, 94}, {182, 166}}, 17), Color::white());
    return p.PaintSprite("check");
}

std::shared_ptr<Sprite> Lock() {
    SpritePainter p(kIcon, kIcon);
    const Vec2 top{128, 150};
    // The legs stand at x = 82 and 174, exactly the arc's radius of 46 either side of its centre,
    // and join its ends at y = 150. They run 40 px further down, behind the body painted over
    // them, so no gap shows.
    const Shape shackle = Shape::Union(Shape::Arc(top, 46, 22, 0, 180),
                                       Shape::Union(Shape::Box({82, 130}, {22, 40}), Shape::Box({174, 130}, {22, 40})));
    p.Fill(shackle.Offset(2), Rgb(0x8E99A8));
    p.Fill(shackle.Offset(-3), Rgb(0xC9D1DB));
    const Shape body = Shape::Box({128, 88}, {164, 124}, 22);
    p.Fill(body, Rgb(0xE09A1C));
    // The lighter face is raised by 12 px and clipped to the body, which leaves a darker strip of
    // that height at the bottom.
    p.Fill(Shape::Intersect(body, Shape::Box({128, 100}, {200, 124})), Rgb(0xFFC43A));
    p.Fill(Shape::Union(Shape::Circle({128, 100}, 16), Shape::Box({128, 76}, {14, 40}, 7)), Rgb(0x5A3A12));
    return p.PaintSprite("lock");
}

std::shared_ptr<Sprite> Star() {
    SpritePainter p(kIcon, kIcon);
    const Vec2 centre{128, 120};
    const Shape star = Shape::Star(centre, 5, 104, 46).Offset(8);
    // Offsets add up: the star is already grown by 8, so the rim lies at 12 and the face at 2, a
    // border 10 px wide.
    p.Fill(star.Offset(4), Rgb(0xE08E12));
    p.Fill(star.Offset(-6), Rgb(0xFFCF3A));
    // The box begins at the star's centre line and darkens only its right half.
    p.Fill(Shape::Intersect(star.Offset(-6), Shape::Box(centre + Vec2(70, 0), {140, 260})), Rgb(0xFFBA2A));
    return p.PaintSprite("star");
}

std::shared_ptr<Sprite> Arrow() {
    SpritePainter p(kIcon, kIcon);
    // Drawn 8 px inside its outline and grown back, which rounds every corner.
    const Shape arrow = Shape::Polygon({{48, 112}, {132, 112}, {132, 78}, {200, 128}, {132, 178}, {132, 144}, {48, 144}});
    p.Fill(arrow.Offset(8), Color::white());
    return p.PaintSprite("arrow");
}

std::shared_ptr<Sprite> Close() {
    SpritePainter p(kIcon, kIcon);
    p.Fill(Shape::Circle(kMiddle + Vec2(0, -6), 106), Rgb(0xB8243A));
    p.Fill(Shape::Circle(kMiddle, 106), Rgb(0xF0455A));
    const float reach = 44;
    p.Fill(Shape::Union(Shape::Capsule(kMiddle + Vec2(-reach, -reach), kMiddle + Vec2(reach, reach), 16),
                        Shape::Capsule(kMiddle + Vec2(-reach, reach), kMiddle + Vec2(reach, -reach), 16)),
           Color::white());
    return p.PaintSprite("close");
}

std::shared_ptr<Sprite> Chest() {
    SpritePainter p(kIcon, kIcon);
    const Shape body = Shape::Box({128, 84}, {196, 104}, 12);
    // The large circle trims the lid's upper corners into a curve. Its top is at y = 210, above
    // the box's 200, so the middle stays flat, while at the sides it comes down to about 174.
    const Shape lid = Shape::Union(Shape::Box({128, 150}, {196, 44}, 8),
                                   Shape::Intersect(Shape::Box({128, 170}, {196, 60}, 14), Shape::Circle({128, 60}, 150)));
    p.Fill(Shape::Union(body, lid).Offset(6), Rgb(0x5A2E12));
    p.Fill(body, Rgb(0xB7652A));
    p.Fill(lid, Rgb(0xD27A34));
    for (float x : {70.0f, 186.0f}) {
        // The straps are clipped to body and lid together, so each runs unbroken over the joint
        // and follows the curve of the lid.
        p.Fill(Shape::Intersect(Shape::Union(body, lid), Shape::Box({x, 128}, {22, 240})), Rgb(0xF2B531));
    }
    p.Fill(Shape::Box({128, 130}, {204, 12}, 4), Rgb(0xF2B531));
    p.Fill(Shape::Box({128, 118}, {42, 50}, 8), Rgb(0xFFCF45));
    p.Fill(Shape::Union(Shape::Circle({128, 124}, 8), Shape::Box({128, 110}, {7, 18}, 3)), Rgb(0x5A2E12));
    return p.PaintSprite("chest");
}

// Four chips of cut material in a 2 x 2 sheet, white over a grey rim so a tint gives them their
// colour and a lit edge; each keeps clear of its tile's edges by more than the distance spread.
std::shared_ptr<Sprite> Chips() {
    constexpr float kTile = 64;
    SpritePainter p(2 * static_cast<int>(kTile), 2 * static_cast<int>(kTile));
    // Places one corner per radius at equal angles from `turn`, in degrees: five radii give steps
    // of 72°. Uneven radii make the chip irregular, and growing it by 3 rounds its corners.
    const auto chip = [](Vec2 centre, const std::vector<float>& radii, float turn) {
        std::vector<Vec2> points;
        const float step = 360.0f / static_cast<float>(radii.size());
        for (size_t i = 0; i < radii.size(); ++i) {
            const float angle = (turn + step * static_cast<float>(i)) * Mathf::kDeg2Rad;
            points.push_back(centre + Vec2(std::cos(angle), std::sin(angle)) * radii[i]);
        }
        return Shape::Polygon(std::move(points)).Offset(3);
    };
    // Centre of the lower left tile; adding kTile to x or y moves to the others. The longest
    // radius is 19, grown to 22, which leaves 10 px to the tile's edge.
    const Vec2 middle{kTile / 2, kTile / 2};
    const Shape shapes[] = {
        chip(middle + Vec2(0, kTile), {17, 12, 18, 14, 16}, 10),                  // a blunt pentagon
        chip(middle + Vec2(kTile, kTile), {19, 9, 16}, 80),                       // a shard
        Shape::Union(Shape::Circle(middle, 13), Shape::Circle(middle + Vec2(7, 5), 9)),  // a crumb
        chip(middle + Vec2(kTile, 0), {15, 18, 13, 17}, 30),                      // a chunk
    };
    for (const Shape& shape : shapes) {
        p.Fill(shape, Grey(0.7f));
        // Shrinking the face bares a rim, and the shift up and to the left makes that rim widest
        // at the lower right.
        p.Fill(shape.Offset(-3).Translated({-1.5f, 1.5f}), Color::white());
    }
    return p.PaintSprite("chips");
}

// Holds only a literal and a function pointer, so the table below can be constexpr and nothing is
// painted until asked for.
struct Recipe {
    const char* name;
    std::shared_ptr<Sprite> (*paint)();
};

constexpr Recipe kRecipes[] = {
    {"coin", Coin},     {"gift", Gift},   {"items", Items},   {"badge", Badge},   {"gear", Gear},
    {"finger", Finger}, {"ribbon", Ribbon}, {"panel", Panel}, {"button", Button}, {"circle", Circle},
    {"bar", Bar},       {"barFill", BarFill}, {"check", Check}, {"lock", Lock},   {"star", Star},
    {"arrow", Arrow},   {"close", Close}, {"chest", Chest}, {"chips", Chips},
};

}  // namespace

// Paints on the first request and afterwards shares the same sprite. A null result is not kept, so
// an unknown name logs an error every time. The map has no lock, so calls must not overlap between
// threads.
std::shared_ptr<Sprite> GameSprites::Get(std::string_view name) {
    static std::map<std::string, std::shared_ptr<Sprite>, std::less<>> painted;
    if (const auto found = painted.find(name); found != painted.end()) return found->second;
    auto sprite = Paint(name);
    if (sprite) painted.emplace(std::string(name), sprite);
    return sprite;
}

// Paints anew on every call and does not touch the map in Get, so two calls give separate sprites.
// The name must match exactly, including case.
std::shared_ptr<Sprite> GameSprites::Paint(std::string_view name) {
    for (const Recipe& recipe : kRecipes)
        if (name == recipe.name) return recipe.paint();
    Log::Error("GameSprites: no sprite called '" + std::string(name) + "'");
    return nullptr;
}

std::vector<std::string> GameSprites::names() {
    std::vector<std::string> names;
    for (const Recipe& recipe : kRecipes) names.emplace_back(recipe.name);
    return names;
}

}  // namespace ws

/*
 * Draws a client's cartoon portrait out of simple shapes, in three moods. Paint asks PaintFace for
 * each mood; PaintFace returns a named sprite straight away, and its deferred texture calls
 * FacePainter only when the pixels are wanted. FacePainter passes one SpritePainter through the
 * part painters from back to front, and a later fill covers what lies beneath it, so the order of
 * calls is part of the picture. Coordinates are canvas pixels with y growing upwards, and a `side`
 * of -1 or 1 mirrors a feature about x = 128.
 */
#include "content/clients/ClientPortraits.h"

#include <string>
#include <vector>

#include "platform/ui/Shape.h"
#include "platform/ui/SpritePainter.h"

namespace ws {

namespace {

constexpr Vec2 kCentre{128, 128};
constexpr float kGround = 114;  // the round ground's radius, clear of the canvas edge by more than the spread

// The face's landmarks, in canvas pixels.
constexpr Vec2 kHeadTop{128, 154};
constexpr Vec2 kHeadBottom{128, 124};
constexpr float kHeadRadius = 54;
constexpr float kEyeY = 142;
constexpr float kEyeX = 21;
constexpr float kMouthY = 106;

Color Shade(Color color, float factor) { return {color.r * factor, color.g * factor, color.b * factor, color.a}; }
Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, t); }

// Spans x 74 to 182 and y 70 to 208. Hair cap, hood rim, jaw and beard are cut from this shape,
// but many other shapes use fixed coordinates that have to be moved to match.
Shape Head() { return Shape::Capsule(kHeadTop, kHeadBottom, kHeadRadius); }
Shape Ground() { return Shape::Circle(kCentre, kGround); }

// The hair on top of the head: the head grown a little, above a hairline with a side parting.
Shape HairCap() {
    // The lower edge is the hairline, highest at x = 150, which puts the parting off-centre. The
    // outer corners only need to lie beyond the grown head, which ends at x 67 and 189 and y 215.
    const Shape above = Shape::Polygon({{50, 152}, {96, 164}, {150, 176}, {206, 152}, {206, 230}, {50, 230}});
    return Shape::Intersect(Head().Offset(7), above);
}

// Joins consecutive points with round-ended strokes, so corners come out rounded. Fewer than two
// points leave the shape as it was default-built.
Shape Polyline(const std::vector<Vec2>& points, float radius) {
    Shape stroke;
    for (size_t i = 1; i < points.size(); ++i) stroke = Shape::Union(stroke, Shape::Capsule(points[i - 1], points[i], radius));
    return stroke;
}

// Hair that hangs behind the head and shoulders.
void PaintHairBehind(SpritePainter& p, const ClientLook& look) {
    const Color hair = look.hair;
    if (look.hairStyle == "long") {
        const Shape fall = Shape::Union(Shape::Capsule({128, 160}, {128, 96}, 68), Shape::Box({128, 84}, {136, 60}, 24));
        p.Fill(Shape::Intersect(fall, Ground()), Shade(hair, 0.8f));
    } else if (look.hairStyle == "bun") {
        // Reaches y 238, inside the ground's top at 242, so it needs no clipping; the cap painted
        // later hides its lower part.
        p.Fill(Shape::Circle({128, 214}, 24), Shade(hair, 0.9f));
    } else if (look.hairStyle == "hood") {
        // 8 pixels wider than the rim PaintHairOnTop adds, so a darker band shows round it.
        p.Fill(Shape::Intersect(Shape::Capsule({128, 158}, {128, 100}, 76), Ground()), Shade(look.shirt, 0.8f));
    }
}

void PaintHairOnTop(SpritePainter& p, const ClientLook& look) {
    const Color hair = look.hair;
    if (look.hairStyle == "bald") {
        p.Fill(Shape::Arc({128, 150}, 40, 7, 105, 145), Mix(look.skin, Color::white(), 0.45f));  // a shine
        return;
    }
    if (look.hairStyle == "hood") {
        // The hood's rim frames the face; a fringe peeks out under it.
        p.Fill(Shape::Intersect(HairCap(), Shape::Box({128, 200}, {160, 60})), hair);
        // The hole is the head grown by 2, the fringe comes from the head grown by 7, so the rim
        // has to be filled after the fringe to cover its outer edge.
        p.Fill(Shape::Subtract(Shape::Capsule({128, 158}, {128, 110}, 68), Head().Offset(2)), look.shirt);
        return;
    }
    Shape cap = HairCap();
    if (look.hairStyle == "spiky") {
        std::vector<Vec2> crown{{64, 170}};
        // Each turn adds a tip and the dip after it, tall and short by turns: i = 0 gives (74,
        // 228) and (85, 192), i = 1 gives (96, 220) and (107, 192).
        for (int i = 0; i < 6; ++i) {
            const float x = 74 + static_cast<float>(i) * 22;
            crown.push_back({x, 216 + ((i % 2) ? 4.0f : 12.0f)});
            crown.push_back({x + 11, 192});
        }
        crown.push_back({192, 170});
        cap = Shape::Union(cap, Shape::Polygon(crown));
    }
    if (look.hairStyle == "long") {
        // Locks down both sides of the face.
        for (float side : {-1.0f, 1.0f})
            cap = Shape::Union(cap, Shape::Capsule({128 + side * 52, 160}, {128 + side * 56, 108}, 12));
    }
    // The grown, darker copy goes first; the plain fill over it leaves a 3-pixel outline.
    p.Fill(cap.Offset(3), Shade(hair, 0.7f));
    p.Fill(cap, hair);
    p.Fill(Shape::Intersect(cap, Shape::Arc({128, 150}, 46, 6, 100, 140)), Mix(hair, Color::white(), 0.3f));  // a sheen
}

void PaintBody(SpritePainter& p, const ClientLook& look) {
    const Color skin = look.skin;
    const Shape shoulders = Shape::Intersect(Shape::Box({128, 26}, {204, 120}, 56), Ground());
    p.Fill(shoulders.Offset(3), Shade(look.shirt, 0.7f));
    p.Fill(shoulders, look.shirt);
    // The collar: a V of skin with a folded edge.
    p.Fill(Shape::Polygon({{106, 86}, {150, 86}, {128, 52}}), Shade(look.shirt, 0.82f));
    p.Fill(Shape::Polygon({{110, 86}, {146, 86}, {128, 60}}), Shade(skin, 0.86f));
    p.Fill(Shape::Box({128, 88}, {42, 34}, 10), Shade(skin, 0.86f));  // the neck, in the chin's shadow
}

void PaintHead(SpritePainter& p, const ClientLook& look) {
    const Color skin = look.skin;
    for (float side : {-1.0f, 1.0f}) {
        // Centred on the head's side edge; the head is filled afterwards and hides the inner half.
        const Vec2 ear{128 + side * 54, 134};
        p.Fill(Shape::Circle(ear, 14), Shade(skin, 0.8f));
        p.Fill(Shape::Circle(ear, 11), skin);
        p.Fill(Shape::Circle(ear + Vec2(side * 1.5f, 0), 5), Shade(skin, 0.85f));
    }
    p.Fill(Head().Offset(3), Shade(skin, 0.72f));
    p.Fill(Head(), skin);
    p.Fill(Shape::Intersect(Head(), Shape::Circle({128, 96}, 48)), Shade(skin, 0.95f));  // the jaw turning away
}

void PaintBrows(SpritePainter& p, const ClientLook& look, Emotion emotion) {
    // The hair colour is used even for a bald client, only darker.
    const Color brow = Shade(look.hair, look.hairStyle == "bald" ? 0.6f : 0.85f);
    for (float side : {-1.0f, 1.0f}) {
        const float inner = 128 + side * 10, outer = 128 + side * 33;
        const float y = kEyeY + 19;
        std::vector<Vec2> line;
        switch (emotion) {
            case Emotion::Happy:  // lifted arches
                line = {{inner, y + 4}, {128 + side * 21, y + 10}, {outer, y + 5}};
                break;
            case Emotion::Normal:
                line = {{inner, y + 1}, {outer, y + 1}};
                break;
            case Emotion::Sad:  // inner ends pulled up
                line = {{inner, y + 9}, {outer, y - 3}};
                break;
        }
        p.Fill(Polyline(line, 4.5f), brow);
    }
}

void PaintEyes(SpritePainter& p, const ClientLook& look, Emotion emotion) {
    const Color ink{0.13f, 0.1f, 0.1f, 1.0f};
    for (float side : {-1.0f, 1.0f}) {
        const Vec2 eye{128 + side * kEyeX, kEyeY};
        if (emotion == Emotion::Happy) {
            // Smiling eyes: closed upward arcs.
            p.Fill(Shape::Arc(eye + Vec2(0, -4), 10, 5, 20, 160), ink);
            continue;
        }
        const float lowered = emotion == Emotion::Sad ? -2.0f : 0.0f;
        p.Fill(Shape::Circle(eye + Vec2(0, lowered), 10), Color::white());
        p.Fill(Shape::Circle(eye + Vec2(0, lowered - 1), 6.5f), look.eyes);
        p.Fill(Shape::Circle(eye + Vec2(0, lowered - 1), 3.2f), ink);
        // The glint is offset the same way in both eyes, not mirrored, as if lit from one side.
        p.Fill(Shape::Circle(eye + Vec2(2.5f, lowered + 2), 2.0f), Color::white());
        if (emotion == Emotion::Sad) {
            // Heavy upper lids, drooping towards the outer corner.
            const Shape lid = Shape::Polygon({{eye.x - side * 14, eye.y + 4}, {eye.x + side * 14, eye.y + 0},
                                              {eye.x + side * 14, eye.y + 14}, {eye.x - side * 14, eye.y + 14}});
            p.Fill(Shape::Intersect(Shape::Circle(eye + Vec2(0, lowered), 10.5f), lid), Shade(look.skin, 0.88f));
        }
    }
    // A second pass, after both eyes, so the tinted glass lies over them. The arms start 36 from
    // the middle, at the edge of the lens: 21 + 15.
    if (look.glasses) {
        const Color frame{0.16f, 0.16f, 0.2f, 1.0f};
        for (float side : {-1.0f, 1.0f}) {
            p.Fill(Shape::Circle({128 + side * kEyeX, kEyeY}, 15), Color(0.8f, 0.9f, 1.0f, 0.25f));  // glass
            p.Fill(Shape::Ring({128 + side * kEyeX, kEyeY}, 15, 4), frame);
            p.Fill(Shape::Capsule({128 + side * 36, kEyeY + 3}, {128 + side * 52, kEyeY + 6}, 2.5f), frame);
        }
        p.Fill(Shape::Arc({128, kEyeY - 2}, 8, 4, 30, 150), frame);
    }
}

void PaintBeard(SpritePainter& p, const ClientLook& look) {
    if (!look.beard) return;
    // Jaw and sideburns, the cheeks left bare above a rounded line.
    const Shape jaw = Shape::Intersect(Head().Offset(4), Shape::Box({128, 84}, {150, 100}));
    // The bare part reaches down to y 120 (146 - 26), so the beard stays below that in the middle
    // and climbs at the sides.
    const Shape beard = Shape::Subtract(jaw, Shape::Capsule({104, 146}, {152, 146}, 26));
    p.Fill(beard, look.hair);
    p.Fill(Shape::Intersect(beard, Shape::Arc({128, 128}, 44, 5, 220, 320)), Mix(look.hair, Color::white(), 0.18f));
    p.Fill(Polyline({{104, kMouthY + 6}, {116, kMouthY + 12}, {140, kMouthY + 12}, {152, kMouthY + 6}}, 6), Shade(look.hair, 0.85f));
}

void PaintNose(SpritePainter& p, const ClientLook& look) {
    p.Fill(Shape::Capsule({125, 127}, {131, 127}, 7), Shade(look.skin, 0.86f));
    p.Fill(Shape::Circle({126, 129}, 2.5f), Mix(look.skin, Color::white(), 0.4f));
}

void PaintMouth(SpritePainter& p, const ClientLook& look, Emotion emotion) {
    const Color lips = Shade(Mix(look.skin, Color(0.75f, 0.25f, 0.25f), 0.55f), 0.8f);
    const Vec2 mouth{128, kMouthY};
    switch (emotion) {
        case Emotion::Happy: {
            // A wide open grin: the lower half of a disc with teeth and a tongue.
            const Shape grin = Shape::Intersect(Shape::Circle(mouth + Vec2(0, 6), 21), Shape::Box(mouth + Vec2(0, -12), {60, 36}));
            p.Fill(grin.Offset(2), Shade(lips, 0.8f));
            p.Fill(grin, Color(0.42f, 0.1f, 0.12f));
            p.Fill(Shape::Intersect(grin, Shape::Box(mouth + Vec2(0, 3), {50, 8})), Color::white());
            p.Fill(Shape::Intersect(grin, Shape::Circle(mouth + Vec2(0, -18), 11)), Color(0.92f, 0.42f, 0.45f));
            break;
        }
        case Emotion::Normal:
            p.Fill(Shape::Capsule(mouth + Vec2(-13, 0), mouth + Vec2(13, 0), 3.5f), lips);
            break;
        case Emotion::Sad:
            // The circle's centre lies below the mouth, so the middle of the arc is at y 109 and
            // its ends near 102: the corners turn down.
            p.Fill(Shape::Arc(mouth + Vec2(0, -14), 17, 6, 35, 145), lips);
            break;
    }
}

void PaintCheeks(SpritePainter& p, const ClientLook& look, Emotion emotion) {
    const Color blush{0.95f, 0.45f, 0.45f, emotion == Emotion::Happy ? 0.45f : 0.18f};
    if (emotion != Emotion::Sad)
        for (float side : {-1.0f, 1.0f}) p.Fill(Shape::Circle({128 + side * 34, 118}, 11), blush);
    (void)look;
    if (emotion == Emotion::Sad) {
        // A tear rolling from the outer corner of the left eye.
        const Vec2 drop{128 - kEyeX - 7, kEyeY - 20};
        // The tip at y 135 falls inside the white of the eye, which PaintEyes fills later, so the
        // drop seems to come from under it.
        p.Fill(Shape::Union(Shape::Circle(drop, 5), Shape::Polygon({{drop.x - 4.6f, drop.y + 2}, {drop.x + 4.6f, drop.y + 2}, {drop.x, drop.y + 13}})),
               Color(0.45f, 0.75f, 1.0f));
    }
}

// An enum can hold a number that is none of its names, for example after a cast; PaintFace turns
// such values away here before any switch sees them.
bool IsEmotion(Emotion emotion) {
    return emotion == Emotion::Happy || emotion == Emotion::Normal || emotion == Emotion::Sad;
}

const char* MoodName(Emotion emotion) {
    switch (emotion) {
        case Emotion::Happy: return "happy";
        case Emotion::Normal: return "normal";
        case Emotion::Sad: return "sad";
    }
    return "";
}

}  // namespace

namespace {

// Order that matters: the cheeks go under the beard, the mouth over the moustache, the locks of
// long hair over the arms of the glasses, and the brows last so that a fringe cannot hide them.
SpritePainter FacePainter(const ClientLook& look, Emotion emotion) {
    SpritePainter p(ClientPortraits::kSize, ClientPortraits::kSize);
    // A soft ground in the shirt's colour family, so every client sits in the frame in their own light.
    p.Fill(Ground(), Mix(look.shirt, Color::white(), 0.72f));
    PaintHairBehind(p, look);
    PaintBody(p, look);
    PaintHead(p, look);
    PaintCheeks(p, look, emotion);
    PaintBeard(p, look);
    PaintNose(p, look);
    PaintMouth(p, look, emotion);
    PaintEyes(p, look, emotion);
    PaintHairOnTop(p, look);
    PaintBrows(p, look, emotion);
    return p;
}

}  // namespace

std::shared_ptr<Sprite> ClientPortraits::PaintFace(const ClientLook& look, Emotion emotion) {
    if (!IsEmotion(emotion)) return nullptr;
    // Painted when first shown: most clients' faces never are in a session.
    auto texture = Texture::Deferred(kSize, kSize, [look, emotion](Texture& target) {
        // Runs after PaintFace has returned, which is why `look` is captured by value.
        const auto painted = FacePainter(look, emotion).Paint();
        target.SetPixels(painted->width(), painted->height(), painted->pixels());
    });
    const std::string name = look.name + " " + MoodName(emotion);
    texture->name(name);
    // The texture is moved into the sprite, so its name has to be set before this.
    auto sprite = Sprite::Create(std::move(texture), Rect(0, 0, kSize, kSize), {0.5f, 0.5f}, 100.0f, {},
                                 Sprite::kDistanceShader);
    sprite->name = name;
    return sprite;
}

// Each face has its own deferred texture, so showing one mood paints that one only.
Client ClientPortraits::Paint(const ClientLook& look) {
    Client client;
    client.name = look.name;
    client.happy = PaintFace(look, Emotion::Happy);
    client.normal = PaintFace(look, Emotion::Normal);
    client.sad = PaintFace(look, Emotion::Sad);
    return client;
}

}  // namespace ws

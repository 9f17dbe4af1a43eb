/*
 * Turns a HandleFit into a list of named meshes, each with its own offset and rotation, for a
 * handle that hangs below y = 0 with its axis at x = 0. Build picks one recipe by the fit's kind.
 * The recipe sizes its fittings from the blade's base edges and thickness and its grip from
 * gripLength, while the style string changes cross-sections and end pieces inside the shared
 * helpers. Round pieces start as a radius function, become a profile and are lathed; flat ones are
 * outlines that get extruded. Neighbouring pieces mostly overlap a little in y, which hides their
 * joints. Nothing is kept between calls except the list of style names.
 */
#include "content/weapons/HandleBuilder.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "content/items/MeshShapes.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quat.h"

namespace ws {

namespace {

using Kind = HandleFit::Kind;
using Radius = std::function<float(float)>;  // radius at s in [0, 1], from the top of a piece to its bottom

constexpr int kSides = 20;
// Side count for the "octagon" style, used in place of kSides so that a lathed piece shows eight
// faces.
constexpr int kFacets = 8;

// A turned piece from `top` down to `bottom`: closed flat at both ends, its radius along it.
std::vector<Vec2> Turned(float top, float bottom, const Radius& radius, int samples) {
    // Points run from the bottom up, starting and ending on the axis, which is what closes both
    // ends. With samples = 4 the profile has 7 points: two on the axis and five along the side.
    // `samples` must be at least 1, since it divides.
    std::vector<Vec2> profile{{0, bottom}};
    for (int i = samples; i >= 0; --i) {
        const float s = static_cast<float>(i) / static_cast<float>(samples);
        profile.push_back({radius(s), Mathf::Lerp(top, bottom, s)});
    }
    profile.push_back({0, top});
    return profile;
}

// The grip's radius in the design's style; `flare` widens its lower end.
Radius GripRadius(const std::string& style, float radius, float flare) {
    // Nine ridges, one for each half-wave of the sine, with grooves at s = 0, 1/9 and so on to 1.
    // The fabs has to come before the pow, because a negative base with exponent 0.6 gives NaN. At
    // s = 1 the ridge is zero, so the end radius is radius × (1 + flare), the same as in the plain
    // style below.
    if (style == "wrapped") {
        return [radius, flare](float s) {
            const float ridge = std::pow(std::fabs(std::sin(s * Mathf::kPi * 9.0f)), 0.6f);
            return radius * (1.0f + 0.07f * ridge + flare * s * s * s);
        };
    }
    // The swell peaks at 7% halfway down. The cubed flare stays near the foot: at s = 0.5 it adds
    // only an eighth of its full amount.
    return [radius, flare](float s) { return radius * (1.0f + 0.07f * std::sin(s * Mathf::kPi) + flare * s * s * s); };
}

std::shared_ptr<Mesh> Grip(const std::string& style, float top, float bottom, float radius, float flare) {
    // 54 samples give each of the nine ridges six steps, so both grooves and crests land on a
    // sample; the plain swell needs only 16.
    const bool ridged = style == "wrapped";
    return MeshShapes::Lathe(Turned(top, bottom, GripRadius(style, radius, flare), ridged ? 54 : 16),
                             style == "octagon" ? kFacets : kSides, style == "octagon", "grip");
}

// A knob that ends a grip below `top`: a ball, an eight-sided cap or, for "ring", a ring.
std::vector<HandlePart> Pommel(const std::string& style, float top, float radius) {
    // The neck narrows from 0.9 to 0.7 of the radius and starts 0.01 inside the grip. The ring's
    // centre lies one ring radius below the neck's end, so the loop touches the neck instead of
    // hanging free. For radius 0.03 the ring radius is 0.0465 and its centre is 0.0715 below
    // `top`.
    if (style == "ring") {
        const float ring = radius * 1.55f, tube = radius * 0.32f;
        auto neck = MeshShapes::Lathe(Turned(top + 0.01f, top - 0.025f, [radius](float s) { return radius * (0.9f - 0.2f * s); }, 4),
                                      kSides, false, "pommel neck");
        return {{"Pommel", neck, true, {}, {}},
                {"Pommel Ring", MeshShapes::Ring(ring, tube, 32, 12), true, {0, top - 0.025f - ring, 0}, {}}};
    }
    const float height = radius * 2.1f;
    if (style == "octagon") {
        const std::vector<Vec2> cap{{0, top - height},          {radius * 1.0f, top - height},
                                    {radius * 1.35f, top - height * 0.7f}, {radius * 1.35f, top - height * 0.35f},
                                    {radius * 0.9f, top},       {0, top}};
        return {{"Pommel", MeshShapes::Lathe(cap, kFacets, true, "pommel"), true, {}, {}}};
    }
    std::vector<Vec2> ball;
    const float middle = top - height * 0.55f;
    for (int i = 0; i <= 12; ++i) {
        const float angle = Mathf::kPi * static_cast<float>(i) / 12.0f;
        ball.push_back({radius * 1.4f * std::sin(angle), middle - height * 0.5f * std::cos(angle)});
    }
    // The float sine of pi is not exactly zero, so the last point is set back onto the axis to
    // close the ball.
    ball.back() = {0, middle + height * 0.5f};
    ball.insert(ball.end() - 1, {radius * 0.8f, top});
    return {{"Pommel", MeshShapes::Lathe(ball, kSides, false, "pommel"), true, {}, {}}};
}

// A bar across the blade's base: thick in the middle, its ends rounded and turned up a little.
std::shared_ptr<Mesh> CrossGuard(float halfLength, float halfDepth) {
    // Both curves are parabolas in x: the centre line rises from 0 to 0.01 at the ends while the
    // half-height falls from 0.022 to 0.013. halfLength must not be zero, as both divide by it.
    const auto middle = [halfLength](float x) { return 0.01f * (x / halfLength) * (x / halfLength); };
    const auto half = [halfLength](float x) { return 0.013f + 0.009f * (1.0f - (x / halfLength) * (x / halfLength)); };
    std::vector<Vec2> outline;
    constexpr int kRun = 16, kEnd = 8;
    for (int i = 0; i <= kRun; ++i) {
        const float x = Mathf::Lerp(-halfLength, halfLength, static_cast<float>(i) / kRun);
        outline.push_back({x, middle(x) - half(x)});
    }
    // The end cap is a half circle with the bar's own end half-height, so it joins without a step.
    // It skips its first and last angles because the lower and upper runs already supply those
    // points. The cap adds 0.013 to the length on each side.
    for (int i = 1; i < kEnd; ++i) {
        const float angle = -0.5f * Mathf::kPi + Mathf::kPi * static_cast<float>(i) / kEnd;
        outline.push_back({halfLength + half(halfLength) * std::cos(angle), middle(halfLength) + half(halfLength) * std::sin(angle)});
    }
    for (int i = kRun; i >= 0; --i) {
        const float x = Mathf::Lerp(-halfLength, halfLength, static_cast<float>(i) / kRun);
        outline.push_back({x, middle(x) + half(x)});
    }
    for (int i = 1; i < kEnd; ++i) {
        const float angle = 0.5f * Mathf::kPi + Mathf::kPi * static_cast<float>(i) / kEnd;
        outline.push_back({-halfLength + half(halfLength) * std::cos(angle), middle(halfLength) + half(halfLength) * std::sin(angle)});
    }
    return MeshShapes::Extrude(outline, halfDepth, 0.005f, "guard");
}

// A rounded box in the x–y plane from (left, bottom) to (right, top).
std::vector<Vec2> RoundedBox(float left, float right, float bottom, float top, float corner) {
    // Limits the corner to half the shorter side, so that opposite arcs can't cross: a box 0.008
    // wide asked for 0.006 gets 0.004. This relies on right > left and top > bottom.
    corner = std::min({corner, 0.5f * (right - left), 0.5f * (top - bottom)});
    std::vector<Vec2> outline;
    const Vec2 centres[4] = {{right - corner, bottom + corner}, {right - corner, top - corner},
                             {left + corner, top - corner}, {left + corner, bottom + corner}};
    // Counter-clockwise from the lower right corner, five points per quarter turn at 22.5° steps,
    // 20 in all. The straight sides are just the gaps between one arc's end and the next arc's
    // start.
    for (int c = 0; c < 4; ++c)
        for (int i = 0; i <= 4; ++i) {
            const float angle = Mathf::kPi * (-0.5f + 0.5f * static_cast<float>(c) + 0.125f * static_cast<float>(i));
            outline.push_back(centres[c] + Vec2{std::cos(angle), std::sin(angle)} * corner);
        }
    return outline;
}

// A disc across the weapon's axis, for blades that stand around it.
std::shared_ptr<Mesh> RoundGuard(const HandleFit& fit, float halfHeight) {
    // Measured from the axis to the farther base edge, because the disc is centred on the axis
    // even when the blade is not. Edges at −0.05 and 0.04 give a radius of 0.08.
    const float radius = std::max(std::fabs(fit.baseLeft), std::fabs(fit.baseRight)) + 0.03f;
    const float chamfer = 0.4f * halfHeight;
    const std::vector<Vec2> disc{{0, -halfHeight},           {radius - chamfer, -halfHeight}, {radius, -halfHeight + chamfer},
                                 {radius, halfHeight - chamfer}, {radius - chamfer, halfHeight},  {0, halfHeight}};
    return MeshShapes::Lathe(disc, 28, fit.style == "octagon", "round guard");
}

// The cross guard is centred on the blade's base, but the grip and pommel stay on the axis. Base
// edges at −0.05 and 0.07 put the guard at x = 0.01 with a half-length of 0.13.
std::vector<HandlePart> SwordHandle(const HandleFit& fit) {
    const float centre = 0.5f * (fit.baseLeft + fit.baseRight);
    const float reach = 0.5f * (fit.baseRight - fit.baseLeft) + 0.07f;
    const float depth = std::max(fit.thickness * 2.2f, 0.016f);
    const float radius = 0.03f;
    // The grip stops short of gripLength to leave room for the pommel. With gripLength 0.4 it ends
    // at −0.336 and a ball pommel reaches down to about −0.402.
    const float gripEnd = -fit.gripLength * 0.84f;
    HandlePart guard = fit.around > 1 ? HandlePart{"Guard", RoundGuard(fit, 0.012f), true, {0, -0.006f, 0}, {}}
                                       : HandlePart{"Guard", CrossGuard(reach, depth), true, {centre, -0.006f, 0}, {}};
    std::vector<HandlePart> parts{std::move(guard),
                                  {"Grip", Grip(fit.style, -0.015f, gripEnd, radius, 0.0f), false, {}, {}}};
    for (HandlePart& p : Pommel(fit.style, gripEnd, radius)) parts.push_back(std::move(p));
    return parts;
}

std::vector<HandlePart> KatanaHandle(const HandleFit& fit) {
    const float centre = 0.5f * (fit.baseLeft + fit.baseRight);
    const float across = 0.5f * (fit.baseRight - fit.baseLeft) + 0.04f;
    // The round guard lies across the blade: drawn in x–y, then stood on its side.
    std::vector<Vec2> disc;
    for (int i = 0; i < 32; ++i) {
        const float angle = 2.0f * Mathf::kPi * static_cast<float>(i) / 32.0f;
        const float c = std::cos(angle), s = std::sin(angle);
        // A soft square: between a circle and a box.
        const float r = 1.0f / std::pow(std::pow(std::fabs(c), 3.0f) + std::pow(std::fabs(s), 3.0f), 1.0f / 3.0f);
        disc.push_back({across * r * c, across * 0.82f * r * s});
    }
    // Only the grip mesh uses this substituted style; the end piece below still tests fit.style.
    // "none" is not replaced, so it keeps a plain grip.
    const std::string grip = fit.style == "round" ? "wrapped" : fit.style;  // a katana's grip is bound
    const float radius = 0.029f;
    const float gripEnd = -fit.gripLength * 0.94f;
    // At least 0.005 beyond the blade's thickness, so the blade doesn't come through the collar's
    // faces.
    const float collar = std::max(fit.thickness + 0.005f, 0.012f);
    std::vector<HandlePart> parts{
        {"Guard", MeshShapes::Extrude(disc, 0.007f, 0.003f, "guard"), true, {centre, -0.008f, 0}, {90, 0, 0}},
        {"Collar", MeshShapes::Extrude(RoundedBox(fit.baseLeft - 0.005f, fit.baseRight + 0.005f, -0.001f, 0.05f, 0.006f),
                                       collar, 0.002f, "collar"),
         true, {}, {}},
        {"Grip", Grip(grip, -0.015f, gripEnd, radius, 0.0f), false, {}, {}}};
    if (fit.style == "ring") {
        for (HandlePart& p : Pommel("ring", gripEnd, radius)) parts.push_back(std::move(p));
    } else {
        // The cap overlaps the grip's last 0.006 and is wider there, 1.1 radii against about 1, so
        // it covers the grip's end.
        const std::vector<Vec2> cap{{0, gripEnd - 0.02f}, {radius * 0.9f, gripEnd - 0.02f}, {radius * 1.12f, gripEnd - 0.008f},
                                    {radius * 1.1f, gripEnd + 0.006f}, {0, gripEnd + 0.006f}};
        parts.push_back({"Pommel", MeshShapes::Lathe(cap, kSides, fit.style == "octagon", "end cap"), true, {}, {}});
    }
    return parts;
}

std::vector<HandlePart> SlabHandle(const HandleFit& fit) {
    // The scales sit under the spine side of the heel, as a kitchen knife's do.
    const float centre = fit.baseLeft + 0.042f;
    const float top = -0.03f, bottom = -fit.gripLength;
    std::vector<Vec2> outline;
    constexpr int kRun = 14;
    // Half-width of the scales, from 0.031 at the top to about 0.037 at the butt.
    const auto half = [](float s) { return 0.031f + 0.006f * std::sin(s * Mathf::kPi * 0.9f) + 0.004f * s * s; };
    const auto hook = [](float s) { return -0.012f * s * s; };  // the butt turns down a little, towards the edge
    for (int i = 0; i <= kRun; ++i) {  // the edge side, top to bottom
        const float s = static_cast<float>(i) / kRun;
        outline.push_back({centre + half(s) + hook(s), Mathf::Lerp(top, bottom, s)});
    }
    for (int i = 1; i < 8; ++i) {  // the butt, round
        const float angle = Mathf::kPi * static_cast<float>(i) / 8.0f;
        outline.push_back({centre + hook(1) + half(1) * std::cos(angle), bottom - half(1) * 0.45f * std::sin(angle)});
    }
    for (int i = kRun; i >= 0; --i) {  // the spine side, back up
        const float s = static_cast<float>(i) / kRun;
        outline.push_back({centre - half(s) + hook(s) * 0.6f, Mathf::Lerp(top, bottom, s)});
    }
    const float depth = 0.02f;
    std::vector<std::shared_ptr<Mesh>> rivets;
    for (const float s : {0.22f, 0.52f, 0.82f}) {
        const float y = Mathf::Lerp(top, bottom, s);
        // The pin is longer than the scales are deep, so its heads stand 0.0015 proud on both
        // faces. It is lathed around y and then turned 90° about x to pass through the handle.
        auto pin = MeshShapes::Lathe(Turned(depth + 0.0015f, -depth - 0.0015f, [](float) { return 0.0065f; }, 1), 14);
        // The edge side shifts by the full hook and the spine side by 0.6 of it, so 0.8 is the
        // midline between them. At s = 0.82 that moves the rivet by about −0.0065.
        rivets.push_back(MeshShapes::Transformed(*pin, Quat::Euler(90, 0, 0), Vec3{centre + hook(s) * 0.8f, y, 0}));
    }
    const float bolsterDepth = std::max(fit.thickness * 1.6f, 0.015f);
    // On a wide blade the bolster stops at 0.092 from the left base edge and doesn't run along the
    // whole heel. With edges at −0.05 and 0.2 it ends at x = 0.042.
    const float bolsterRight = std::min(fit.baseRight + 0.004f, centre + 0.05f);
    return {{"Bolster", MeshShapes::Extrude(RoundedBox(fit.baseLeft - 0.004f, bolsterRight, -0.045f, 0.012f, 0.012f),
                                            bolsterDepth, 0.004f, "bolster"),
             true, {}, {}},
            {"Grip", MeshShapes::Extrude(outline, depth, 0.007f, "scales"), false, {}, {}},
            {"Rivets", MeshShapes::Merge(rivets, "rivets"), true, {}, {}}};
}

// Bolster, ferrule and grip each reach 0.005 into the piece above, so changing one y range means
// checking its neighbour's.
std::vector<HandlePart> PlainGrip(const HandleFit& fit) {
    const float depth = std::max(fit.thickness + 0.007f, 0.014f);
    const float radius = 0.031f;
    const float gripEnd = -fit.gripLength;
    std::vector<HandlePart> parts{
        {"Bolster", MeshShapes::Extrude(RoundedBox(fit.baseLeft - 0.004f, fit.baseRight + 0.004f, -0.035f, 0.01f, 0.01f),
                                        depth, 0.004f, "bolster"),
         true, {}, {}},
        {"Ferrule", MeshShapes::Lathe(Turned(-0.03f, -0.055f, [radius](float) { return radius * 1.08f; }, 1), kSides), true, {}, {}},
        {"Grip", Grip(fit.style, -0.05f, gripEnd, radius, fit.style == "ring" ? 0.0f : 0.35f), false, {}, {}}};
    if (fit.style == "ring") {
        for (HandlePart& p : Pommel("ring", gripEnd, radius)) parts.push_back(std::move(p));
    } else {
        // Matches the grip's foot, whose flare of 0.35 also gives 1.35 radii, so the cap continues
        // its line. Change the two together. The ring style has no flare because its neck is
        // narrower than the grip.
        const float end = radius * 1.35f;
        parts.push_back({"Pommel", MeshShapes::Lathe(Turned(gripEnd + 0.004f, gripEnd - 0.012f, [end](float s) { return end * (1.0f - 0.25f * s); }, 3),
                                                      fit.style == "octagon" ? kFacets : kSides, fit.style == "octagon", "butt cap"),
                         true, {}, {}});
    }
    return parts;
}

// A long turned shaft from `bottom` to `top`: slimmer at the top, a knob at the foot.
std::vector<HandlePart> Shaft(const HandleFit& fit, float top, float bottom, float radius, float knob) {
    const float span = top - bottom;
    const bool wrapped = fit.style == "wrapped";
    const Radius shape = [=](float s) {
        const float y = Mathf::Lerp(top, bottom, s);
        // Zero at the foot and 1 from 0.06 up. Its square weights the blend below, so the knob
        // holds its width longer before thinning: 0.03 up, three quarters of the knob's radius
        // still counts.
        const float foot = Mathf::Clamp01((y - bottom) / 0.06f);
        float r = radius * (0.9f + 0.12f * s);
        r = Mathf::Lerp(radius * knob, r, foot * foot);
        // A grip wrap over the lowest part of the shaft, above the knob.
        const float grip = (y - bottom) / span;
        // Ridges come every 1/40 of the span. The upper limit of 0.3 falls on a groove, so the
        // wrap ends there without a step.
        if (wrapped && grip > 0.06f && grip < 0.3f) r *= 1.0f + 0.09f * std::pow(std::fabs(std::sin(grip * Mathf::kPi * 40.0f)), 0.6f);
        return r;
    };
    // A wrapped shaft needs the 110 samples: 30 would be spaced wider than the ridges and miss
    // their shape.
    std::vector<HandlePart> parts{{"Haft", MeshShapes::Lathe(Turned(top, bottom, shape, wrapped ? 110 : 30), fit.style == "octagon" ? kFacets : kSides,
                                                             fit.style == "octagon", "haft"),
                                   false, {}, {}}};
    if (fit.style == "ring")
        parts.push_back({"Lanyard Ring", MeshShapes::Ring(radius * 1.1f, radius * 0.24f, 28, 10), true,
                         {0, bottom - radius * 1.1f, 0}, {}});
    return parts;
}

std::vector<HandlePart> AxeHandle(const HandleFit& fit) {
    const float radius = 0.03f;
    // The haft ends 0.05 above the head, so 0.03 of it shows over the eye's top.
    std::vector<HandlePart> parts = Shaft(fit, fit.headTop + 0.05f, -fit.gripLength, radius, 1.35f);
    // The eye: a socket around the haft where the head holds it.
    const float low = fit.headBottom - 0.02f, high = fit.headTop + 0.02f, r = radius * 1.5f;
    const std::vector<Vec2> socket{{0, low}, {r * 0.85f, low}, {r, low + 0.012f}, {r, high - 0.012f}, {r * 0.85f, high}, {0, high}};
    parts.push_back({"Eye", MeshShapes::Lathe(socket, fit.style == "octagon" ? kFacets : 12, true, "eye"), true, {}, {}});
    return parts;
}

std::vector<HandlePart> SpearHandle(const HandleFit& fit) {
    const float radius = 0.022f;
    std::vector<HandlePart> parts = Shaft(fit, 0.06f, -fit.gripLength, radius, 1.25f);
    // Even its narrowest ring, 1.2 radii, is wider than the shaft inside it, which runs on to y =
    // 0.06 past the collar's top.
    const std::vector<Vec2> collar{{0, -0.035f}, {radius * 1.3f, -0.035f}, {radius * 1.45f, -0.02f}, {radius * 1.45f, 0.0f},
                                   {radius * 1.2f, 0.02f}, {0, 0.02f}};
    parts.push_back({"Socket", MeshShapes::Lathe(collar, kSides, false, "socket"), true, {}, {}});
    return parts;
}

std::vector<HandlePart> StarHandle(const HandleFit& fit) {
    // ringRadius has to be more than 0.042, the hole's radius plus two chamfers, or the flat top
    // between the chamfers folds over.
    const float outer = fit.ringRadius, inner = 0.03f, half = std::max(0.018f, fit.thickness * 1.8f), chamfer = 0.006f;
    // Walked with the ring's section on the left: out along the bottom, up the rim, in over the top, down the hole.
    const std::vector<Vec2> section{{inner, -half},           {outer - chamfer, -half}, {outer, -half + chamfer},
                                    {outer, half - chamfer},  {outer - chamfer, half},  {inner + chamfer, half},
                                    {inner, half - chamfer},  {inner, -half + chamfer}, {inner, -half}};
    return {{"Ring", MeshShapes::Lathe(section, 32, fit.style == "octagon", "centre ring"), true, {}, {90, 0, 0}}};
}

}  // namespace

const std::vector<std::string>& HandleBuilder::styles() {
    // Built on the first call and shared by later ones, so the returned reference stays usable.
    // "none" has no branch of its own in the helpers: like an unknown name, it gets the plain
    // round shapes.
    static const std::vector<std::string> names{"round", "wrapped", "octagon", "ring", "none"};
    return names;
}

std::vector<HandlePart> HandleBuilder::Build(const HandleFit& fit) {
    switch (fit.kind) {
        case Kind::Slab: return SlabHandle(fit);
        case Kind::Sword: return SwordHandle(fit);
        case Kind::Katana: return KatanaHandle(fit);
        case Kind::Grip: return PlainGrip(fit);
        case Kind::Axe: return AxeHandle(fit);
        case Kind::Spear: return SpearHandle(fit);
        case Kind::Star: return StarHandle(fit);
    }
    // Reached only when the kind matches no case; the caller then gets an empty list, not an
    // exception.
    return {};
}

}  // namespace ws

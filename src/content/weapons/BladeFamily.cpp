/*
 * Turns a weapon design into a blade outline: two edge curves, thicknesses, bevel, wheel hints,
 * layer poses and a handle fit. `BladeFamily::Outline` looks the family up in one static table,
 * clamps the design's numbers into an `Input` and passes that to the family's function, which
 * draws the edges with the small helpers at the top. Along the blade u runs from 0 at the base to
 * 1 at the far end; x runs across it, the left edge lying at the lower x. Layers standing around
 * the axis are set last, replacing those the family left. Equal designs give equal outlines.
 */
#include "content/weapons/BladeFamily.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#include "content/weapons/WeaponDesign.h"
#include "platform/math/Mathf.h"
#include "platform/system/Log.h"

namespace ws {

namespace {

using Point = OutlineCurve::Point;
using Kind = HandleFit::Kind;

// What every family draws from: the design's numbers, kept inside the ranges the shapes are made for.
struct Input {
    float length;  // the design's length
    float w;       // width factor
    float k;       // bend, belly or ripple in [-1, 1]
    int seed;
    int layers;  // the design's, 1 to 4
    // Views the name in the static family table, so it outlives every `Input`. For an unknown
    // family it is the fallback's name, not the design's.
    std::string_view family;
    std::string style;

    // A small steady variation in [-1, 1]: the same design always gets the same one.
    float Jitter(int index) const {
        // The cast through `uint32_t` keeps a negative seed from spreading its sign over the upper
        // half of the hash. The family's letters are mixed in too, so renaming a family reshapes
        // its existing designs.
        uint64_t h = static_cast<uint64_t>(static_cast<uint32_t>(seed)) * 0x9E3779B97F4A7C15ull;
        for (char c : family) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
        // Index 0 varies the width in every family, index 1 a second number where there is one.
        // Adding 1 lets index 0 change the hash as well.
        h ^= static_cast<uint64_t>(index + 1) * 0xBF58476D1CE4E5B9ull;
        h = (h ^ (h >> 31)) * 0x94D049BB133111EBull;
        h ^= h >> 29;
        // The remainder is 0 to 20000, so the result moves in steps of 0.0001: 0 gives -1, 15000
        // gives 0.5 and 20000 gives 1.
        return static_cast<float>(h % 20001) / 10000.0f - 1.0f;
    }
    // 0 at the shortest design length the shapes are drawn for, 1 at the longest.
    float longness() const { return Mathf::Clamp01((length - 0.6f) / 1.0f); }
};

Point P(float u, float x) { return Point{u, x, false}; }
// Sets the corner flag, for places where an outline turns sharply, such as the tanto's tip and the
// broadsword's ricasso.
Point C(float u, float x) { return Point{u, x, true}; }

OutlineCurve Straight(float x) { return OutlineCurve({P(0.0f, x), P(1.0f, x)}); }

// Both edges of a blade of half-width `half` around a centre line `middle`, sampled at `us`.
void Around(BladeOutline& o, const std::vector<float>& us, const std::function<float(float)>& middle,
            const std::function<float(float)>& half) {
    // The half-width is laid off along x, not at right angles to the centre line, so where the
    // line bends steeply the blade is narrower than twice `half`.
    std::vector<Point> left, right;
    for (float u : us) {
        left.push_back(P(u, middle(u) - half(u)));
        right.push_back(P(u, middle(u) + half(u)));
    }
    o.left = OutlineCurve(left);
    o.right = OutlineCurve(right);
}

// The half-width of a symmetric blade through (u, half) points.
void Symmetric(BladeOutline& o, const std::vector<Point>& half) {
    std::vector<Point> left;
    // Only x changes sign. The corner flag carries over, so both edges turn at the same u, and a
    // negative half-width would make them cross.
    for (const Point& p : half) left.push_back(Point{p.u, -p.x, p.corner});
    o.left = OutlineCurve(left);
    o.right = OutlineCurve(half);
}

// Fills in what every family has. Head borders, ring radius and layer count must be set after this
// call, because its result replaces the whole handle fit.
HandleFit Handle(const Input& in, Kind kind, float gripLength) {
    HandleFit h;
    h.kind = kind;
    h.style = in.style;
    h.gripLength = gripLength;
    return h;
}

// ---- knives ----------------------------------------------------------------------------------

BladeOutline Kitchen(const Input& in) {
    BladeOutline o;
    o.length = in.length;
    const float w = in.w * (1.0f + 0.04f * in.Jitter(0));
    const float spine = -0.05f * w;
    o.left = Straight(spine);
    // Lets the generator leave the spine as the brick's own edge, so that a design asking for one
    // stage can have just one. It holds only while the left curve is a constant x.
    o.straightSpine = true;
    const float belly = 0.012f * in.k;
    // The belly counts in full at 0.45 and by 0.6 at 0.7, and leaves heel and tip alone: with w =
    // 1 and k = 1 the edge at 0.45 is 0.132 + 0.012 = 0.144. The edge ends 0.012 from the spine
    // whatever the width, so a wide knife still comes to a point.
    o.right = OutlineCurve({P(0.0f, 0.135f * w), P(0.07f, 0.142f * w), P(0.45f, 0.132f * w + belly),
                            P(0.7f, 0.10f * w + belly * 0.6f), P(0.86f, 0.05f * w), P(0.95f, 0.0f),
                            P(1.0f, spine + 0.012f)});
    o.spineThickness = 0.010f;
    o.edgeThickness = 0.004f;
    o.bevel = 0.035f;
    o.rightWheel = "waisted";
    o.handle = Handle(in, Kind::Slab, 0.34f + 0.1f * in.length);
    return o;
}

BladeOutline Dagger(const Input& in) {
    BladeOutline o;
    o.length = in.length;
    const float w = in.w * (1.0f + 0.05f * in.Jitter(0));
    Symmetric(o, {P(0.0f, 0.048f * w), P(0.12f, 0.064f * w), P(0.35f, 0.06f * w), P(0.7f, 0.038f * w),
                  P(0.92f, 0.013f * w), P(1.0f, 0.006f)});
    o.leftCuts = o.rightCuts = true;
    // A bent design snakes along its length, as a wavy dagger does.
    o.ripple = 0.011f * in.k;
    // Stays between 0.18 and 0.26, and must never reach 0, since the generator divides by it. The
    // wave shifts both edges alike, so the blade keeps its width.
    o.ripplePeriod = 0.22f + 0.04f * in.Jitter(1);
    o.spineThickness = 0.011f;
    o.edgeThickness = 0.011f;
    // The generator cuts each bevel down to half the blade's width, so any value wider than that
    // has this effect.
    o.bevel = 1.0f;  // the bevels meet: a diamond section
    o.rightWheel = o.leftWheel = in.k != 0.0f ? "bulging" : "straight";
    o.handle = Handle(in, Kind::Sword, 0.28f + 0.04f * in.length);
    return o;
}

BladeOutline Tanto(const Input& in) {
    BladeOutline o;
    o.length = in.length;
    const float w = in.w * (1.0f + 0.04f * in.Jitter(0));
    const float half = 0.055f * w;
    const float bend = -0.035f * in.k;  // a slight curve towards the spine
    const auto m = [bend](float u) { return bend * u * u; };
    // Lies between 0.81 and 0.87, which keeps the corner after the point at 0.5 and before the
    // end, as the curve's order of points needs.
    const float tip = 0.84f + 0.03f * in.Jitter(1);
    // Only an uncurved design may claim a straight spine. With k = 1 the spine has moved by
    // 0.00875 at the middle and 0.035 at the tip, and it has to be ground.
    if (in.k == 0.0f) {
        o.left = Straight(-half);
        o.straightSpine = true;
    } else {
        o.left = OutlineCurve({P(0.0f, -half), P(0.5f, m(0.5f) - half), P(1.0f, m(1.0f) - half)});
    }
    o.right = OutlineCurve({P(0.0f, half), P(0.5f, m(0.5f) + half * 0.97f), C(tip, m(tip) + half * 0.93f),
                            P(1.0f, m(1.0f) - half + 0.012f)});
    o.spineThickness = 0.012f;
    o.edgeThickness = 0.005f;
    o.bevel = 0.03f;
    o.handle = Handle(in, Kind::Katana, 0.3f + 0.05f * in.length);
    return o;
}

BladeOutline Cleaver(const Input& in) {
    BladeOutline o;
    o.length = in.length;
    const float w = in.w * (1.0f + 0.03f * in.Jitter(0));
    o.left = Straight(-0.06f * w);
    o.straightSpine = true;
    // Runs from 0 at k = -1 to 0.024 at k = 1, so a negative curve flattens the edge but never
    // hollows it.
    const float belly = 0.012f * (1.0f + in.k);
    o.right = OutlineCurve({P(0.0f, 0.2f * w), P(0.5f, 0.205f * w + belly), P(0.88f, 0.2f * w + belly * 0.5f),
                            P(1.0f, 0.15f * w)});
    o.spineThickness = 0.013f;
    o.edgeThickness = 0.005f;
    o.bevel = 0.04f;
    o.rightWheel = "straight";
    o.handle = Handle(in, Kind::Slab, 0.38f + 0.06f * in.length);
    return o;
}

// ---- swords -------------------------------------------------------------------------------

BladeOutline Katana(const Input& in) {
    BladeOutline o;
    o.length = in.length;
    const float w = in.w * (1.0f + 0.04f * in.Jitter(0));
    // Between 0.025 and 0.085, so even k = -1 leaves a curve towards the spine.
    const float sori = 0.055f + 0.03f * in.k;
    const auto m = [sori](float u) { return -sori * u * u; };
    const auto half = [w](float u) { return 0.042f * w * (1.0f - 0.18f * u); };
    // The tip sits halfway between the centre line and the spine, so the point is formed mainly by
    // the cutting edge sweeping back. With w = 1 and k = 0 the centre line ends at -0.055, the
    // half-width is 0.0344 and the tip lies at about -0.072.
    const float point = m(1.0f) - 0.5f * half(1.0f);
    o.left = OutlineCurve({P(0.0f, m(0.0f) - half(0.0f)), P(0.3f, m(0.3f) - half(0.3f)),
                           P(0.6f, m(0.6f) - half(0.6f)), P(0.88f, m(0.88f) - half(0.88f)),
                           P(0.95f, m(0.95f) - half(0.95f) * 0.9f), P(1.0f, point - 0.006f)});
    o.right = OutlineCurve({P(0.0f, m(0.0f) + half(0.0f)), P(0.3f, m(0.3f) + half(0.3f)),
                            P(0.6f, m(0.6f) + half(0.6f)), P(0.88f, m(0.88f) + half(0.88f)),
                            P(0.95f, m(0.95f) + 0.4f * half(0.95f)), P(1.0f, point + 0.006f)});
    o.spineThickness = 0.012f;
    o.edgeThickness = 0.005f;
    o.bevel = 0.045f;
    o.rightWheel = "waisted";
    o.handle = Handle(in, Kind::Katana, 0.4f + 0.08f * in.length);
    return o;
}

BladeOutline Scimitar(const Input& in) {
    BladeOutline o;
    o.length = in.length;
    const float w = in.w * (1.0f + 0.04f * in.Jitter(0));
    const float bend = 0.13f * (1.0f + 0.3f * in.k);
    // A power below 2 starts the bend nearer the handle than the katana's square does. At k = 0
    // the centre line has moved 0.13 by the tip, and k changes that by up to 30 percent either
    // way.
    const auto m = [bend](float u) { return -bend * std::pow(u, 1.7f); };
    const float point = m(1.0f) - 0.02f * w;
    o.left = OutlineCurve({P(0.0f, m(0.0f) - 0.038f * w), P(0.4f, m(0.4f) - 0.04f * w), P(0.7f, m(0.7f) - 0.045f * w),
                           P(0.86f, m(0.86f) - 0.03f * w), P(1.0f, point - 0.006f)});
    o.right = OutlineCurve({P(0.0f, m(0.0f) + 0.038f * w), P(0.4f, m(0.4f) + 0.05f * w), P(0.75f, m(0.75f) + 0.07f * w),
                            P(0.9f, m(0.9f) + 0.045f * w), P(1.0f, point + 0.006f)});
    o.spineThickness = 0.011f;
    o.edgeThickness = 0.005f;
    o.bevel = 0.035f;
    o.rightWheel = "waisted";
    o.handle = Handle(in, Kind::Sword, 0.3f + 0.05f * in.length);
    return o;
}

BladeOutline Broadsword(const Input& in) {
    BladeOutline o;
    o.length = in.length;
    const float w = in.w * (1.0f + 0.04f * in.Jitter(0));
    // A narrower unsharpened ricasso just above the guard, then the full blade.
    Symmetric(o, {P(0.0f, 0.045f * w), C(0.06f, 0.045f * w), C(0.1f, 0.062f * w), P(0.6f, 0.056f * w),
                  P(0.86f, 0.045f * w), P(0.96f, 0.016f * w), P(1.0f, 0.006f)});
    o.leftCuts = o.rightCuts = true;
    o.spineThickness = 0.011f;
    o.edgeThickness = 0.011f;
    // Narrower than half the full blade, so a flat remains: at u = 0.6 and w = 1 the width is
    // 0.112 and two bevels leave 0.064. Near the tip the generator's limit makes them meet.
    o.bevel = 0.024f;
    o.rightWheel = "stepped";
    o.handle = Handle(in, Kind::Sword, 0.3f + 0.06f * in.length);
    return o;
}

// ---- tools of the field -----------------------------------------------------------------------

BladeOutline Machete(const Input& in) {
    BladeOutline o;
    o.length = in.length;
    const float w = in.w * (1.0f + 0.04f * in.Jitter(0));
    const float point = 0.02f * w;
    const float belly = 0.012f * in.k;
    // The spine is level up to 0.75 and then drops across the centre line to the point, so
    // `straightSpine` is not set: this edge has to be ground.
    o.left = OutlineCurve({P(0.0f, -0.05f * w), P(0.75f, -0.05f * w), P(0.88f, -0.036f * w), P(1.0f, point - 0.006f)});
    o.right = OutlineCurve({P(0.0f, 0.055f * w), P(0.3f, 0.07f * w), P(0.7f, 0.1f * w + belly),
                            P(0.86f, 0.105f * w + belly), P(0.95f, 0.07f * w), P(1.0f, point + 0.006f)});
    o.spineThickness = 0.010f;
    o.edgeThickness = 0.004f;
    o.bevel = 0.04f;
    o.rightWheel = "bulging";
    o.handle = Handle(in, Kind::Grip, 0.34f + 0.05f * in.length);
    return o;
}

BladeOutline Kukri(const Input& in) {
    BladeOutline o;
    o.length = in.length;
    const float w = in.w * (1.0f + 0.03f * in.Jitter(0));
    const float point = 0.12f * w;
    // The edge turns in just above the handle before the belly swings out: a hollow the wheel
    // has to reach into.
    const float hollow = 0.032f * w - 0.004f * in.k;
    o.right = OutlineCurve({P(0.0f, 0.046f * w), P(0.1f, 0.04f * w), P(0.22f, hollow), P(0.45f, 0.09f * w),
                            P(0.7f, 0.17f * w), P(0.85f, 0.165f * w), P(1.0f, point + 0.006f)});
    // The spine crosses to positive x before 0.8, following the belly, which gives the blade its
    // forward bend.
    o.left = OutlineCurve({P(0.0f, -0.04f * w), P(0.3f, -0.066f * w), P(0.6f, -0.03f * w), P(0.8f, 0.04f * w),
                           P(1.0f, point - 0.006f)});
    o.spineThickness = 0.014f;
    o.edgeThickness = 0.006f;
    o.bevel = 0.035f;
    o.rightWheel = "bulging";
    o.handle = Handle(in, Kind::Grip, 0.3f + 0.05f * in.length);
    return o;
}

BladeOutline Sickle(const Input& in) {
    BladeOutline o;
    o.length = in.length;
    const float w = in.w * (1.0f + 0.04f * in.Jitter(0));
    const float sweep = 0.2f * (1.0f + 0.3f * in.k);
    const auto m = [sweep](float u) { return sweep * u * u; };
    // The sine adds a swelling that is 0 at both ends and greatest halfway, where the half-width
    // comes to 0.0375 times w.
    const auto half = [w](float u) { return 0.036f * w * (1.0f - 0.25f * u) + 0.006f * w * std::sin(u * Mathf::kPi); };
    // The cutting edge is the inside of the curve (the right edge, towards which it bends).
    Around(o, {0.0f, 0.25f, 0.5f, 0.7f, 0.85f}, m, half);
    // `half` is still 0.027 times w at the end, so sampling stops at 0.85 and a tip 0.012 wide is
    // added by hand, on the same centre line.
    std::vector<Point> left = o.left.points(), right = o.right.points();
    left.push_back(P(1.0f, m(1.0f) - 0.006f));
    right.push_back(P(1.0f, m(1.0f) + 0.006f));
    o.left = OutlineCurve(left);
    o.right = OutlineCurve(right);
    o.spineThickness = 0.009f;
    o.edgeThickness = 0.004f;
    o.bevel = 0.025f;
    o.rightWheel = "bulging";
    o.handle = Handle(in, Kind::Grip, 0.3f + 0.05f * in.length);
    return o;
}

BladeOutline Spear(const Input& in) {
    BladeOutline o;
    // The head is 0.35 to 0.7 long and the rest of the design's length goes to the shaft: a design
    // length of 1.1 gives a longness of 0.5 and a head of 0.525. The socket's half-widths leave
    // out w, so wide and narrow heads fit the same shaft.
    o.length = 0.35f + 0.35f * in.longness();
    const float w = in.w * (1.0f + 0.05f * in.Jitter(0));
    // A socket around the shaft's end, then the leaf.
    Symmetric(o, {P(0.0f, 0.026f), P(0.16f, 0.024f), P(0.26f, 0.05f * w), P(0.44f, 0.085f * w), P(0.72f, 0.055f * w),
                  P(0.93f, 0.018f * w), P(1.0f, 0.006f)});
    o.leftCuts = o.rightCuts = true;
    o.spineThickness = 0.012f;
    o.edgeThickness = 0.012f;
    o.taper = 0.3f;
    o.bevel = 0.03f;
    o.rightWheel = "waisted";
    o.handle = Handle(in, Kind::Spear, 0.5f + 0.5f * in.longness());
    return o;
}

// ---- axes and the star -----------------------------------------------------------------------

// The head's height along the haft, and where it sits up the haft.
float HeadHeight(const Input& in, float shortest, float growth) { return shortest + growth * in.longness(); }

BladeOutline DoubleAxe(const Input& in) {
    BladeOutline o;
    o.length = HeadHeight(in, 0.36f, 0.16f);
    const float w = in.w * (1.0f + 0.03f * in.Jitter(0));
    const float horn = 0.15f * w + 0.02f * in.k;
    // One bit, measured from the haft; the second layer turns it round to the other side.
    o.right = OutlineCurve({P(0.0f, 0.2f * w), P(0.5f, 0.245f * w), P(1.0f, 0.2f * w)});
    // The back of the bit. Between 0.36 and 0.64 it passes 0.02 beyond the axis, so the two heads
    // overlap inside the haft; towards the horns it stands clear of it.
    o.left = OutlineCurve({P(0.0f, horn), P(0.2f, 0.07f * w), P(0.36f, -0.02f), P(0.64f, -0.02f), P(0.8f, 0.07f * w),
                           P(1.0f, horn)});
    o.spineThickness = 0.028f;
    o.edgeThickness = 0.008f;
    o.taper = 0.0f;
    o.bevel = 0.05f;
    o.by = 0.2f + 0.32f * in.length;
    o.layers = {LayerPose{}, LayerPose{Vec3{}, Vec3{0.0f, 180.0f, 0.0f}}};
    o.rightWheel = "waisted";
    o.handle = Handle(in, Kind::Axe, 0.4f * in.length);
    // The fractions repeat the u values where the back reaches the haft, so change both together.
    // For a design length of 1 the head is 0.424 high and sits at 0.52, and the borders fall at
    // about 0.673 and 0.791.
    o.handle.headBottom = o.by + 0.36f * o.length;
    o.handle.headTop = o.by + 0.64f * o.length;
    return o;
}

BladeOutline Hatchet(const Input& in) {
    BladeOutline o;
    o.length = HeadHeight(in, 0.3f, 0.12f);
    const float w = in.w * (1.0f + 0.03f * in.Jitter(0));
    // A bearded bit on the right, the poll behind the haft on the left, a flat top.
    o.right = OutlineCurve({P(0.0f, 0.2f * w), P(0.4f, 0.235f * w + 0.01f * in.k), P(1.0f, 0.21f * w)});
    o.left = OutlineCurve({P(0.0f, 0.14f * w), P(0.25f, 0.03f), P(0.4f, -0.075f), P(0.8f, -0.075f), P(1.0f, -0.045f)});
    o.spineThickness = 0.03f;
    o.edgeThickness = 0.008f;
    o.taper = 0.0f;
    o.bevel = 0.05f;
    o.by = 0.2f + 0.3f * in.length;
    o.rightWheel = "waisted";
    o.handle = Handle(in, Kind::Axe, 0.38f * in.length);
    // 0.4 and 0.8 are the ends of the poll on the left curve and have to follow it when it is
    // redrawn.
    o.handle.headBottom = o.by + 0.4f * o.length;
    o.handle.headTop = o.by + 0.8f * o.length;
    return o;
}

BladeOutline Shuriken(const Input& in) {
    BladeOutline o;
    o.length = 0.3f + 0.14f * in.longness();
    const float w = in.w * (1.0f + 0.04f * in.Jitter(0));
    // One point of the star; its sides curve in towards the tip.
    Symmetric(o, {P(0.0f, 0.1f * w), P(0.3f, 0.058f * w), P(0.65f, 0.027f * w), P(1.0f, 0.006f)});
    o.leftCuts = o.rightCuts = true;
    o.spineThickness = 0.008f;
    o.edgeThickness = 0.008f;
    o.taper = 0.3f;
    o.bevel = 1.0f;
    const float inner = 0.05f;  // the points start under the centre ring
    // The layer count is already limited to 1 to 4, so 3 stays 3 and everything else gives 4
    // points.
    const int points = in.layers >= 3 ? in.layers : 4;
    o.layers.clear();
    for (int i = 0; i < points; ++i) {
        // Four points stand at 0, 90, 180 and 270 degrees. Each is also pushed out along its own
        // direction: at 90 degrees the offset is (-0.05, 0).
        const float angle = 360.0f / static_cast<float>(points) * static_cast<float>(i);
        const float radians = angle * Mathf::kDeg2Rad;
        // Euler z turns +y towards −x.
        o.layers.push_back(LayerPose{Vec3{-std::sin(radians) * inner, std::cos(radians) * inner, 0.0f},
                                     Vec3{0.0f, 0.0f, angle}});
    }
    o.rightWheel = "bulging";
    o.handle = Handle(in, Kind::Star, 0.0f);
    o.handle.ringRadius = 0.1f;
    return o;
}

struct Family {
    const char* name;
    BladeOutline (*make)(const Input&);
    bool aroundTheAxis = false;  // further layers stand around the axis; otherwise the family decides
};

// Further layers of a blade stand around the weapon's axis, evenly turned about it: two make a
// cross-bladed weapon, three or four a star of fins seen from the tip.
void AroundTheAxis(BladeOutline& outline, int layers) {
    // Half a turn is shared out, not a whole one, because these blades reach equally to both sides
    // of the axis: two layers stand at 0 and 90 degrees, three at 0, 60 and 120. A whole turn
    // would lay the second of two layers onto the first.
    outline.layers.clear();
    for (int i = 0; i < layers; ++i)
        outline.layers.push_back(LayerPose{Vec3{}, Vec3{0.0f, 180.0f / static_cast<float>(layers) * static_cast<float>(i), 0.0f}});
    outline.handle.around = layers;
}

const std::vector<Family>& Families() {
    // The order matters: `names()` passes it on, and the first entry is the fallback for an
    // unknown family. A new family needs only its function and a line here, with `true` only if
    // its blade is symmetric about the axis.
    static const std::vector<Family> families{
        {"kitchen", Kitchen},       {"dagger", Dagger, true},     {"tanto", Tanto},
        {"cleaver", Cleaver},       {"katana", Katana},           {"scimitar", Scimitar},
        {"machete", Machete},       {"kukri", Kukri},             {"double-axe", DoubleAxe},
        {"shuriken", Shuriken},     {"broadsword", Broadsword, true}, {"hatchet", Hatchet},
        {"sickle", Sickle},         {"spear", Spear, true},
    };
    return families;
}

}  // namespace

const std::vector<std::string>& BladeFamily::names() {
    // Built once, on the first call, so the returned reference stays valid for the rest of the
    // program.
    static const std::vector<std::string> all = [] {
        std::vector<std::string> names;
        for (const Family& f : Families()) names.emplace_back(f.name);
        return names;
    }();
    return all;
}

bool BladeFamily::Has(std::string_view family) {
    return std::any_of(Families().begin(), Families().end(), [family](const Family& f) { return family == f.name; });
}

BladeOutline BladeFamily::Outline(const WeaponDesign& design) {
    const auto known = std::find_if(Families().begin(), Families().end(),
                                    [&design](const Family& f) { return design.family == f.name; });
    // The loader refuses unknown families; one that slips through still makes a blade rather than stop a frame.
    const Family& f = known != Families().end() ? *known : Families().front();
    if (known == Families().end())
        Log::Error("weapon \"" + design.name + "\": unknown family \"" + design.family + "\"; drawn as a " + f.name);
    // The values follow the order of the fields in `Input`. The clamps keep the shapes' formulas
    // in range; a length of 3, for instance, is drawn as 1.8.
    Input in{Mathf::Clamp(design.length, 0.4f, 1.8f), Mathf::Clamp(design.width, 0.6f, 1.4f),
             Mathf::Clamp(design.curve, -1.0f, 1.0f), design.seed, Mathf::Clamp(design.layers, 1, 4), f.name,
             design.handleStyle};
    BladeOutline outline = f.make(in);
    outline.handle.style = design.handleStyle;
    // Has to follow `make`, as it replaces the family's layers and writes into its handle. With
    // one layer the family's own pose stands.
    if (f.aroundTheAxis && in.layers > 1) AroundTheAxis(outline, in.layers);
    return outline;
}

}  // namespace ws

#include "content/weapons/BladeGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "content/weapons/BladeFamily.h"
#include "content/weapons/WeaponDesign.h"
#include "content/weapons/WheelProfile.h"
#include "content/weapons/WheelReach.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quat.h"

namespace ws {

namespace {

// The last wheel of an edge is kept when it cuts the outline this closely everywhere.
constexpr float kFitTolerance = 0.003f;
// How much deeper than its shallowest sample a shaped wheel's deepest may hang.
constexpr float kMostRelief = 0.39f;
// A point counts as reached where the wheel cuts no other point past its line by more than this.
constexpr float kReachTolerance = 1e-4f;
// A first push may start this far either side of the blade's middle under the wheel.
constexpr float kFirstMoveSlack = 0.1f;
// How far into the edge the first push goes: it meets the wheel, gently.
constexpr float kFirstTouch = 0.03f;
// Wheels are never shallower than this, so that every one is a wheel on screen.
constexpr float kLeastDepth = 0.05f;
// How much of the material between the brick and the finished edge a coarse stage leaves, at
// most (the first of four stages on one edge); later coarse stages leave less.
constexpr float kCoarseShare = 0.8f;
// The strip lies this far outside the layer stack's surface, in half-thicknesses.
constexpr float kStripOutside = 1.05f;
// Where a blade's thickness starts to follow its width, and how thin it gets there at the least.
constexpr float kFullThicknessWidth = 0.06f;
constexpr float kLeastThicknessShare = 0.35f;
constexpr float kLeastThickness = 0.0015f;
// The brick is this much thicker than the finished blade's thickest place.
constexpr float kBrickThickening = 1.25f;
constexpr int kMostStages = 4;

// A steady stream of numbers in [0, 1) for one design: the same design always gets the same wheels.
class Dice {
public:
    Dice(int seed, const std::string& family) : state_(static_cast<uint64_t>(static_cast<uint32_t>(seed)) + 1) {
        for (char c : family) state_ = (state_ ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
    }
    float Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
    }
    float Range(float low, float high) { return low + (high - low) * Next(); }
    int Range(int low, int high) { return low + std::min(high - low, static_cast<int>(Next() * (high - low + 1))); }

private:
    uint64_t state_;
};

float Smooth(float edge0, float edge1, float x) {
    const float t = Mathf::Clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3.0f - 2.0f * t);
}

// The wheel lengths, in tenths.
float WheelLength(Dice& dice, float shortest, float longest) {
    const int low = Mathf::RoundToInt(shortest * 10.0f), high = Mathf::RoundToInt(longest * 10.0f);
    return static_cast<float>(dice.Range(low, high)) / 10.0f;
}

// A wheel's shape, whatever depth it hangs at: what it cuts does not depend on the depth.
struct WheelShape {
    std::string profile;
    float length = 1.0f;
    float relief = 0.0f;
    int edges = 16;
    float speed = 360.0f;
    bool towardsTip = true;

    WheelPlan At(float shallow) const {
        WheelPlan plan = WheelProfile::Make(profile, length, shallow, relief, edges, speed, towardsTip);
        plan.step = BladeGenerator::kWheelStep;
        return plan;
    }
};

struct Fit {
    WheelShape shape;
    std::vector<float> edge;  // what it leaves of the limit it was fitted to
    float worst = std::numeric_limits<float>::infinity();
    float total = std::numeric_limits<float>::infinity();
};

Fit Measure(const WheelShape& shape, const std::vector<float>& limit) {
    Fit fit;
    fit.shape = shape;
    fit.edge = WheelReach::Opening(limit, WheelProfile::Samples(shape.At(0.0f)), BladeGenerator::kStep);
    fit.worst = 0.0f;
    fit.total = 0.0f;
    for (size_t i = 0; i < limit.size(); ++i) {
        const float gap = fit.edge[i] - limit[i];
        fit.worst = std::max(fit.worst, gap);
        fit.total += gap;
    }
    return fit;
}

// A wheel of `profile` with its length, its relief and its look from the dice.
WheelShape Wheel(const std::string& profile, float length, float reliefShare, Dice& dice) {
    WheelShape shape;
    shape.profile = profile;
    shape.length = length;
    shape.edges = dice.Range(16, 24);
    shape.speed = std::round(dice.Range(360.0f, 720.0f) / 10.0f) * 10.0f;
    shape.towardsTip = dice.Next() < 0.5f;
    shape.relief = profile == "straight" ? 0.0f : kMostRelief * reliefShare;
    // Once a depth; the depth now follows the drag, and the roll keeps every design's wheels as they were.
    dice.Next();
    return shape;
}

// The finishing wheel of one edge: the family's shape when it cuts the outline closely, else
// the shape and size that leave the least of it standing.
Fit FinishingWheel(const std::vector<float>& limit, const std::string& hint, Dice& dice) {
    const float length = WheelLength(dice, 0.5f, 0.8f);
    const float share = hint == "stepped" ? dice.Range(0.2f, 0.35f) : dice.Range(0.3f, 0.6f);
    Fit best = Measure(Wheel(hint, length, share, dice), limit);
    if (best.worst <= kFitTolerance) return best;
    std::vector<std::string> shapes{hint};
    for (const std::string& name : {std::string("bulging"), std::string("straight"), std::string("waisted"),
                                    std::string("stepped")})
        if (name != hint) shapes.push_back(name);
    for (const std::string& shape : shapes)
        for (const float tryLength : {0.5f, 0.6f, 0.8f})
            for (const float tryShare : {0.6f, 1.0f}) {
                Fit fit = Measure(Wheel(shape, tryLength, tryShare, dice), limit);
                if (fit.worst <= kFitTolerance) return fit;
                if (fit.total < best.total) best = std::move(fit);
            }
    return best;
}

// The rows of the brick at an inner end point, as `MakeBrick` leaves them.
std::vector<float> BrickEnd(float sx) { return {-sx, -sx, -sx, sx, sx, sx}; }

// What the point operation does to one point's rows: the wheel removes everything beyond x.
void GrindRows(std::vector<float>& rows, bool isRight, float x) {
    for (float& r : rows) r = isRight ? std::min(r, x) : std::max(r, x);
}

struct Edge {
    bool isRight;
    bool cuts;
    int stages = 1;
    std::string hint;
};

// How many stages each edge gets: one each, the rest to the cutting edges first.
void Share(std::vector<Edge>& edges, int stages) {
    const int most = edges.size() == 1 ? kMostStages : 3;
    int left = stages - static_cast<int>(edges.size());
    for (int round = 0; left > 0 && round < kMostStages; ++round)
        for (bool cutting : {true, false})
            for (Edge& e : edges)
                if (left > 0 && e.cuts == cutting && e.stages < most) {
                    ++e.stages;
                    --left;
                }
}

// Both edges over the grindable points (index 0 is point 2), blade-local once fitted.
struct Edges {
    std::vector<float> left, right;
};

// The family's outline at the grindable points, in its own frame, never narrower than the least width.
Edges SampleOutline(const BladeOutline& outline, int G) {
    Edges edges{std::vector<float>(static_cast<size_t>(G)), std::vector<float>(static_cast<size_t>(G))};
    for (int g = 0; g < G; ++g) {
        const float u = static_cast<float>(g) / static_cast<float>(G - 1);
        float l = outline.left.Evaluate(u), r = outline.right.Evaluate(u);
        if (outline.ripple != 0.0f) {
            const float wave = outline.ripple * Smooth(0.05f, 0.25f, u) * (1.0f - Smooth(0.75f, 0.95f, u)) *
                               std::sin(2.0f * Mathf::kPi * u / outline.ripplePeriod);
            l += wave;
            r += wave;
        }
        // Short of the tip a blade stays wide enough that a hand overshooting its line does not break it.
        const float least = g + 1 < G ? BladeGenerator::kBreakRoom : BladeGenerator::kMinWidth;
        if (r - l < least) {
            const float middle = 0.5f * (l + r);
            l = middle - 0.5f * least;
            r = middle + 0.5f * least;
        }
        edges.left[static_cast<size_t>(g)] = l;
        edges.right[static_cast<size_t>(g)] = r;
    }
    return edges;
}

// Centres the outline in the brick (a kept spine on the brick's left edge), narrowing it where
// the brick would be too wide. Returns the brick's half-width; `center` is where its middle was.
float FitIntoBrick(Edges& edges, bool keepSpine, float& center) {
    const float lowest = *std::min_element(edges.left.begin(), edges.left.end());
    const float highest = *std::max_element(edges.right.begin(), edges.right.end());
    const float margin = BladeGenerator::kBrickMargin;
    center = keepSpine ? 0.5f * (lowest + highest + margin) : 0.5f * (lowest + highest);
    float sx = keepSpine ? center - lowest : 0.5f * (highest - lowest) + margin;
    float narrowing = 1.0f;
    if (sx > BladeGenerator::kMaxHalfWidth) {
        narrowing = (BladeGenerator::kMaxHalfWidth - margin) / (sx - margin);
        sx = BladeGenerator::kMaxHalfWidth;
    }
    for (size_t g = 0; g < edges.left.size(); ++g) {
        edges.left[g] = keepSpine ? -sx : (edges.left[g] - center) * narrowing;
        edges.right[g] = (edges.right[g] - center) * narrowing;
    }
    return sx;
}

// What a wheel shape at depth 0 leaves for a hand on one stage: the push its hardest point
// needs and the push that first grinds through, both as the axis's extent.
struct Reach {
    float hardest = std::numeric_limits<float>::infinity();  // the least axis extent any point needs
    float through = -std::numeric_limits<float>::infinity();
    float touch = -std::numeric_limits<float>::infinity();  // where the first push meets the edge
    bool everyPoint = true;
};

// `target`, `far` and `now` are extents of the stage's edge, of the other edge and of the stage's
// edge as the stage finds it (grindable points); `length` is the blade's and `by` where it sits in
// the weapon, which fix how far the drag reaches along it.
Reach ReachOf(const std::vector<float>& target, const std::vector<float>& far, const std::vector<float>& now,
              const WheelPlan& wheel, float length, float by) {
    const std::vector<WheelProfile::Sample> samples = WheelProfile::Samples(wheel);
    const float room = BladeGenerator::kReachRoom, side = BladeGenerator::kDragSide;
    Reach reach;
    for (const auto& p : WheelReach::Placements(target, samples, BladeGenerator::kStep, kReachTolerance,
                                                -side - by + room, side + length - room)) {
        reach.everyPoint = reach.everyPoint && p.found;
        if (p.found) reach.hardest = std::min(reach.hardest, p.reach);
    }
    reach.through = WheelReach::Through(far, samples, BladeGenerator::kStep, 0.5f * length - kFirstMoveSlack,
                                        0.5f * length + kFirstMoveSlack);
    reach.touch = WheelReach::Through(now, samples, BladeGenerator::kStep, 0.5f * length - kFirstMoveSlack,
                                      0.5f * length + kFirstMoveSlack);
    return reach;
}

// The depth a wheel's shallowest sample hangs at: as shallow as lets every point be reached with
// room (the drag's top then stops a push soon past the hardest line), but deep enough that the
// first push meets the edge; never so deep that the first push grinds through.
float Depth(const Reach& reach, float relief) {
    using G = BladeGenerator;
    const float least = G::kReachTop + G::kReachRoom - reach.hardest;
    const float most = G::kReachTop + G::kDragTravel - G::kFirstMove - G::kFirstMoveRoom - reach.through;
    const float meets = G::kReachTop + G::kDragTravel - G::kFirstMove + kFirstTouch - reach.touch;
    const float depth = least <= most ? Mathf::Clamp(meets, least, most) : 0.5f * (least + most);
    return Mathf::Clamp(depth, kLeastDepth, G::kMostDepth - relief);
}

// How much lower than its usual top the drag can stop for a wheel hung at `depth` and still
// grind the hardest point to its line with kStopRoom to spare.
float DragDrop(const Reach& reach, float depth) {
    using G = BladeGenerator;
    const float least = G::kReachTop + G::kStopRoom - reach.hardest;
    return std::isfinite(least) ? std::max(0.0f, depth - least) : 0.0f;
}

// The stages, edge by edge and coarse to fine, with their targets over the grindable points;
// `finished` becomes the edges the last stage of each leaves.
std::vector<StagePlan> GrindingStages(const BladeOutline& outline, const Edges& fitted, int stages, bool keepSpine,
                                      float sx, float by, Dice& dice, Edges& finished) {
    std::vector<Edge> edges{Edge{true, outline.rightCuts, 1, outline.rightWheel}};
    if (!keepSpine) edges.push_back(Edge{false, outline.leftCuts, 1, outline.leftWheel});
    Share(edges, stages);
    const size_t G = fitted.left.size();
    const float length = static_cast<float>(G - 1) * BladeGenerator::kStep;
    finished = fitted;
    std::vector<StagePlan> plans;
    // The right edge is ground first, against the brick's left; the left against the finished right.
    std::vector<float> far(G, -sx);
    for (const Edge& e : edges) {
        std::vector<float> now(G, sx);
        const float sign = e.isRight ? 1.0f : -1.0f;
        std::vector<float> outlineExtent(G);
        for (size_t g = 0; g < G; ++g) outlineExtent[g] = e.isRight ? fitted.right[g] : -fitted.left[g];
        const Fit finish = FinishingWheel(outlineExtent, e.hint, dice);
        std::vector<float> done(G);
        for (size_t g = 0; g < G; ++g) done[g] = std::min(finish.edge[g], sx);
        const auto add = [&](const WheelShape& shape, const std::vector<float>& extent) {
            const Reach reach = ReachOf(extent, far, now, shape.At(0.0f), length, by);
            const float depth = Depth(reach, shape.relief);
            StagePlan plan{e.isRight, {}, shape.At(depth)};
            plan.wheel.dragDrop = DragDrop(reach, depth);
            for (size_t g = 0; g < G; ++g) plan.target.push_back(sign * extent[g]);
            now = extent;
            plans.push_back(std::move(plan));
        };
        for (int k = 0; k + 1 < e.stages; ++k) {
            const float share = kCoarseShare * static_cast<float>(e.stages - 1 - k) / static_cast<float>(e.stages);
            std::vector<float> limit(G);
            for (size_t g = 0; g < G; ++g) limit[g] = done[g] + share * (sx - done[g]);
            const std::string shape = dice.Next() < 0.7f ? "straight" : "stepped";
            const WheelShape wheel = Wheel(shape, WheelLength(dice, 0.8f, 1.2f), dice.Range(0.15f, 0.3f), dice);
            std::vector<float> edge = WheelReach::Opening(limit, WheelProfile::Samples(wheel.At(0.0f)), BladeGenerator::kStep);
            for (float& x : edge) x = std::min(x, sx);
            add(wheel, edge);
        }
        add(finish.shape, done);
        (e.isRight ? finished.right : finished.left) = plans.back().target;
        for (size_t g = 0; g < G; ++g) far[g] = -finished.right[g];
    }
    return plans;
}

// The finished blade's rows at the grindable points: edges, bevel lines, the flat's borders and
// the thickness. The bevel lines double as the flat's borders, which is where sharpening puts
// them. Returns the thickest place.
float FinishedRows(const BladeOutline& outline, const Edges& finished, int P, std::vector<Vec3>& vertices) {
    const auto G = static_cast<int>(finished.left.size());
    const bool both = outline.leftCuts && outline.rightCuts;
    float thickest = 0.0f;
    for (int g = 0; g < G; ++g) {
        const auto k = static_cast<size_t>(g);
        const float u = static_cast<float>(g) / static_cast<float>(G - 1);
        const float tl = finished.left[k], tr = finished.right[k], width = tr - tl;
        // A narrow double edge's bevels meet in the middle: a diamond section.
        const float share = both ? 0.5f : 0.6f;
        const float bevelLeft = outline.leftCuts ? std::min(outline.bevel, share * width) : 0.0f;
        const float bevelRight = outline.rightCuts ? std::min(outline.bevel, share * width) : 0.0f;
        const float inner1 = tl + bevelLeft, inner4 = std::max(inner1, tr - bevelRight);
        const float thin = (1.0f - outline.taper * u) * Mathf::Clamp(width / kFullThicknessWidth, kLeastThicknessShare, 1.0f);
        const float spine = std::max(outline.spineThickness * thin, kLeastThickness);
        const float flat = std::max(outline.edgeThickness * thin, kLeastThickness);
        const float zLeft = both || !outline.leftCuts ? spine : flat;
        const float zRight = both || !outline.rightCuts ? spine : flat;
        thickest = std::max({thickest, zLeft, zRight});
        const float xs[6] = {tl, inner1, inner1, inner4, inner4, tr};
        const float zs[6] = {0.0f, zLeft, zLeft, zRight, zRight, 0.0f};
        const float y = static_cast<float>(g) * BladeGenerator::kStep;
        for (int r = 0; r < 6; ++r) vertices[static_cast<size_t>(r * P + g + 2)] = Vec3{xs[r], y, zs[r]};
    }
    return thickest;
}

// The ends, and every stage's targets there. The inner end points copy the first and last
// grindable point, and grinding those moves them alike. The outer ones start on the centre line
// with both edge rows on one spot; a stage that moves the spot moves both rows while the
// deviation counts only its own side's row, so each row's target is where its own side's stages
// leave it and the deviation still comes to zero. (Only one side ever moves the spot: the other
// side's stages stay on their side of it.)
void CloseEnds(std::vector<StagePlan>& stages, std::vector<Vec3>& vertices, int P, float sx) {
    const auto at = [P](int row, int point) { return static_cast<size_t>(row * P + point); };
    std::vector<std::vector<float>> full(stages.size(), std::vector<float>(static_cast<size_t>(P)));
    for (size_t s = 0; s < stages.size(); ++s)
        std::copy(stages[s].target.begin(), stages[s].target.end(), full[s].begin() + 2);
    const int ends[2][3] = {{2, 1, 0}, {P - 3, P - 2, P - 1}};  // grindable, inner, outer
    for (const auto& end : ends) {
        const int grindable = end[0], inner = end[1], outer = end[2];
        std::vector<float> rows = BrickEnd(sx);
        float spot = 0.0f, outerLeft = 0.0f, outerRight = 0.0f;
        for (size_t s = 0; s < stages.size(); ++s) {
            const bool isRight = stages[s].isRight;
            const float x = stages[s].target[static_cast<size_t>(grindable - 2)];
            GrindRows(rows, isRight, x);
            if (isRight ? x < spot : x > spot) {
                spot = x;
                (isRight ? outerRight : outerLeft) = spot;
            }
            full[s][static_cast<size_t>(inner)] = rows[isRight ? 5 : 0];
            full[s][static_cast<size_t>(outer)] = spot;
        }
        const float y = vertices[at(0, grindable)].y;
        for (int r = 0; r < 6; ++r) {
            vertices[at(r, inner)] = vertices[at(r, grindable)];
            // The cap closes on these, all in the plane of the end; rows 1 and 4 on their edge
            // rows keep the sharpening strips there empty.
            vertices[at(r, outer)] = Vec3{r < 3 ? outerLeft : outerRight, y, 0.0f};
        }
    }
    for (size_t s = 0; s < stages.size(); ++s) stages[s].target = std::move(full[s]);
}

}  // namespace

BladePlan BladeGenerator::Generate(const WeaponDesign& design) {
    const BladeOutline outline = BladeFamily::Outline(design);
    BladePlan plan;
    plan.family = design.family;
    plan.step = kStep;
    const int G = std::max(3, Mathf::RoundToInt(outline.length / kStep) + 1);  // grindable points
    const int P = G + 4;
    plan.pointsCount = P;

    // One stage needs an edge that is already done: a straight spine left as the brick's edge.
    int stages = Mathf::Clamp(design.stages, 1, kMostStages);
    const bool keepSpine = stages == 1 && outline.straightSpine && !outline.leftCuts;
    if (!keepSpine) stages = std::max(stages, 2);

    Edges edges = SampleOutline(outline, G);
    float center = 0.0f;
    const float sx = FitIntoBrick(edges, keepSpine, center);

    // Where the blade and its layers sit: one plain layer moves the blade, several move themselves.
    plan.by = outline.by;
    const bool single = outline.layers.size() == 1 && outline.layers[0].position == Vec3::zero() &&
                        outline.layers[0].eulerAngles == Vec3::zero();
    plan.centerX = single ? center : 0.0f;
    for (const LayerPose& pose : outline.layers) {
        LayerPose placed = pose;
        if (!single) placed.position = pose.position + Quat::Euler(pose.eulerAngles) * Vec3{center, 0.0f, 0.0f};
        plan.layers.push_back(placed);
    }
    plan.rightBlade = outline.rightCuts ? 1.0f : 0.0f;
    plan.leftBlade = outline.leftCuts ? 1.0f : 0.0f;

    Dice dice(design.seed, design.family);
    Edges finished;
    plan.stages = GrindingStages(outline, edges, stages, keepSpine, sx, outline.by, dice, finished);
    plan.vertices.assign(static_cast<size_t>(6 * P), Vec3{});
    const float thickest = FinishedRows(outline, finished, P, plan.vertices);
    plan.size = Vec3{sx, static_cast<float>(G - 1) * kStep, thickest * kBrickThickening};
    CloseEnds(plan.stages, plan.vertices, P, sx);
    plan.delta = BrickDeviation(plan);

    // The handle fits the blade's base as the finished weapon shows it.
    plan.handle = outline.handle;
    plan.handle.baseLeft = plan.centerX + plan.vertices[static_cast<size_t>(2)].x;
    plan.handle.baseRight = plan.centerX + plan.vertices[static_cast<size_t>(5 * P + 2)].x;
    plan.handle.thickness = plan.size.z;
    return plan;
}

std::shared_ptr<Mesh> BladeGenerator::BladeMesh(const BladePlan& plan) {
    const int P = plan.pointsCount;
    auto mesh = Mesh::Create();
    mesh->name(plan.family + " blade");
    mesh->vertices(plan.vertices);
    std::vector<Vec2> uv;
    uv.reserve(plan.vertices.size());
    for (const Vec3& v : plan.vertices) uv.push_back(v.xy());
    mesh->uv(std::move(uv));
    // Each quad between two rows and two points faces +z (the face half; the back mirrors it).
    std::vector<int> flats, bevels;
    for (int r = 0; r < 5; ++r)
        for (int i = 0; i + 1 < P; ++i) {
            const int a = r * P + i, b = (r + 1) * P + i, c = (r + 1) * P + i + 1, d = r * P + i + 1;
            std::vector<int>& into = r == 0 || r == 4 ? bevels : flats;
            into.insert(into.end(), {a, b, c, a, c, d});
        }
    mesh->subMeshCount(2);
    mesh->SetTriangles(std::move(flats), 0);
    mesh->SetTriangles(std::move(bevels), 1);
    mesh->RecalculateNormals();
    return mesh;
}

std::shared_ptr<Mesh> BladeGenerator::StripMesh(const BladePlan& plan) {
    const int P = plan.pointsCount;
    const float z = -plan.size.z * kStripOutside;
    std::vector<Vec3> vertices(static_cast<size_t>(2 * P));
    for (int i = 0; i < P; ++i) {
        const float y = plan.vertices[static_cast<size_t>(i)].y;
        vertices[static_cast<size_t>(i)] = Vec3{0.0f, y, z};
        vertices[static_cast<size_t>(P + i)] = Vec3{0.0f, y, z};
    }
    // Facing −z: the face strip lies on the back of the stack, the mirrored one on its front.
    std::vector<int> triangles;
    for (int i = 0; i + 1 < P; ++i) triangles.insert(triangles.end(), {i, i + 1, P + i, i + 1, P + i + 1, P + i});
    auto mesh = Mesh::Create();
    mesh->name(plan.family + " strip");
    mesh->vertices(std::move(vertices));
    mesh->triangles(std::move(triangles));
    mesh->RecalculateNormals();
    return mesh;
}

BladeGenerator::Comfort BladeGenerator::Measure(const BladePlan& plan, size_t stage) {
    Comfort comfort;
    if (stage >= plan.stages.size()) return comfort;
    const int P = plan.pointsCount;
    const StagePlan& s = plan.stages[stage];
    const float sign = s.isRight ? 1.0f : -1.0f;
    std::vector<float> target, far(static_cast<size_t>(P - 4), -plan.size.x);
    for (int i = 2; i <= P - 3; ++i) target.push_back(sign * s.target[static_cast<size_t>(i)]);
    // Both edges as the stages before this one left them.
    std::vector<float> now(far.size(), plan.size.x);
    for (size_t k = 0; k < stage; ++k)
        for (int i = 2; i <= P - 3; ++i)
            (plan.stages[k].isRight != s.isRight ? far : now)[static_cast<size_t>(i - 2)] =
                sign * plan.stages[k].target[static_cast<size_t>(i)];
    const Reach reach = ReachOf(target, far, now, s.wheel, plan.size.y, plan.by);
    comfort.everyPointReached = reach.everyPoint;
    const float top = kReachTop + s.wheel.dragDrop;  // the axis's extent at this stage's top of the drag
    comfort.leastReachRoom = reach.hardest - top;
    comfort.firstMoveRoom = kReachTop + kDragTravel - kFirstMove - reach.through;
    comfort.breakRoom = std::numeric_limits<float>::infinity();
    for (const WheelReach::Push& push :
         WheelReach::Pushes(target, far, WheelProfile::Samples(s.wheel), kStep, -kDragSide - plan.by, kDragSide + plan.size.y)) {
        if (push.through < top) continue;  // the drag's top stops the wheel short of it
        comfort.breakable = true;
        comfort.breakRoom = std::min(comfort.breakRoom, push.line - push.through);
    }
    return comfort;
}

float BladeGenerator::BrickDeviation(const BladePlan& plan) {
    const int P = plan.pointsCount;
    float sum = 0.0f;
    for (int i = 0; i < P; ++i) {
        const bool outer = i == 0 || i == P - 1;
        const float brickLeft = outer ? 0.0f : -plan.size.x, brickRight = outer ? 0.0f : plan.size.x;
        sum += std::fabs(brickLeft - plan.vertices[static_cast<size_t>(i)].x);
        sum += std::fabs(brickRight - plan.vertices[static_cast<size_t>(5 * P + i)].x);
    }
    return sum;
}

}  // namespace ws

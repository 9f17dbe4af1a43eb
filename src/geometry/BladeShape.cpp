/*
 * Cuts a blade's outline point by point and keeps its running measures in step with the cuts.
 * Prepare stores the finished shape as the target and turns the working rows into a bar;
 * GrindStage lays the strip between the current edge and the stage's line, and Grind samples eat
 * into both. SharpenStage measures bevels from the edges as ground, so it belongs after grinding,
 * and Sharpen cuts the rows back to its strips. Cuts adjust the strips, stageDelta and, when
 * grinding, delta by differences, so an edge moved by another route leaves them stale.
 */
#include "geometry/BladeShape.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"

namespace ws {

namespace {

constexpr float kStageDoneDelta = 0.02f;  // a stage with no more than this left is done
constexpr float kStripDoneWidth = 0.01f;  // or one whose every strip is narrower than this
constexpr float kDoneProgress = 0.98f;    // or one whose bar reads full: the play screen fills it here
constexpr float kQualityScale = 0.1f;     // quality lost per unit of deviation

// Below this magnitude adding and removing 1.5 × 2^23 rounds a float to an integer, halves to even
// (the default rounding mode), without a call into the maths library: it runs once per sample.
constexpr float kRoundingLimit = 4194304.0f;  // 2^22
constexpr float kRoundingShift = 12582912.0f;  // 1.5 × 2^23
// Within the limit the sum stays between 2^23 and 2^24, where neighbouring floats are exactly 1
// apart, so the addition itself rounds. Compiler options that let float arithmetic be reordered
// could cancel the two steps and return the value unrounded.
float RoundHalfEven(float value) { return (value + kRoundingShift) - kRoundingShift; }

// Static, so that target() has something to refer to before Prepare has run.
const std::vector<Vec3>& NoPoints() {
    static const std::vector<Vec3> none;
    return none;
}

}  // namespace

// ---- measures ---------------------------------------------------------------------------------

float BladeShape::quality() const { return 1.0f - Mathf::Clamp01(delta * kQualityScale); }

float BladeShape::stageProgress() const {
    // Written as a negation so that a NaN maximum also reads as complete, and nothing is divided
    // by zero.
    if (!(stageMax > 0.0f)) return 1.0f;
    return 1.0f - Mathf::Clamp01(stageDelta / stageMax);
}

int BladeShape::PointAt(float localY) const {
    const float steps = localY / step;
    // Also false for NaN, an infinite height or a step of 0; keeps the index far from overflowing.
    if (!(std::fabs(steps) < kRoundingLimit)) return -1;
    const int k = static_cast<int>(RoundHalfEven(steps));
    // Height 0 is point 2, the first grindable one, so k may run from −2 to P − 3. With a step of
    // 0.05, height 0.13 gives 2.6 steps, k = 3 and point 5.
    if (k < -2 || k > pointsCount - 3) return -1;
    return k + 2;
}

float BladeShape::MaxDelta(const std::vector<Vec3>& points) const {
    const int P = pointsCount;
    if (P < 5 || points.size() < 2 * static_cast<size_t>(P)) return 0.0f;
    // Starting from 0 means a strip whose rows have crossed counts as having no width, not a
    // negative one.
    float widest = 0.0f;
    for (int i = 2; i <= P - 3; ++i)
        widest = std::max(widest, points[static_cast<size_t>(P + i)].x - points[static_cast<size_t>(i)].x);
    return widest;
}

const std::vector<Vec3>& BladeShape::target() const { return target_ ? *target_ : NoPoints(); }

// ---- layout -----------------------------------------------------------------------------------

std::string BladeShape::LayoutFault(size_t targetVertices, size_t stripVertices) const {
    const auto P = static_cast<size_t>(std::max(pointsCount, 0));
    // Points 2 to P − 3 exist only from P = 5 on, where point 2 is the single grindable one.
    if (pointsCount < 5) return "pointsCount " + std::to_string(pointsCount) + " leaves no grindable point";
    if (targetVertices != 6 * P)
        return "the blade mesh needs " + std::to_string(6 * P) + " vertices, it has " + std::to_string(targetVertices);
    if (stripVertices != 2 * P)
        return "the stage mesh needs " + std::to_string(2 * P) + " vertices, it has " + std::to_string(stripVertices);
    // No stages with no stage points passes here; stagesFit() is what insists on at least one
    // stage.
    if (stagePoints.size() != grinderIsRight.size() * P)
        return std::to_string(grinderIsRight.size()) + " stages need " + std::to_string(grinderIsRight.size() * P) +
               " stage points (has " + std::to_string(stagePoints.size()) + ")";
    return {};
}

// A negative count is raised to 0 before the unsigned conversion, which would otherwise wrap it to
// a huge number. P > 0 is then needed because empty arrays would match a count of 0.
bool BladeShape::laidOut() const {
    const auto P = static_cast<size_t>(std::max(pointsCount, 0));
    return P > 0 && vertices_.size() == 6 * P && uv_.size() == 6 * P && strip_.size() == 2 * P && target_ &&
           target_->size() == 6 * P;
}

bool BladeShape::stagesFit() const {
    return !grinderIsRight.empty() && laidOut() &&
           stagePoints.size() == grinderIsRight.size() * static_cast<size_t>(pointsCount);
}

// The strip's y and z stay as given; setting up a stage rewrites only its x. MakeBrick can run
// before the strip is stored because it touches only the vertices and the uv.
void BladeShape::Prepare(const std::vector<Vec3>& target, std::vector<Vec2> uv, std::vector<Vec3> strip) {
    target_ = std::make_shared<const std::vector<Vec3>>(target);
    vertices_ = target;
    uv_ = std::move(uv);
    uv_.resize(vertices_.size());
    MakeBrick();
    strip_ = std::move(strip);
}

// Checks the vertex count itself instead of calling laidOut(), which would still fail here during
// Prepare. Every y, and the z of rows 0 and 5, stay as they were.
void BladeShape::MakeBrick() {
    if (pointsCount <= 0 || vertices_.size() != 6 * static_cast<size_t>(pointsCount)) return;
    const int P = pointsCount;
    for (int r = 0; r < 6; ++r)
        for (int i = 0; i < P; ++i) {
            Vec3& v = vertex(r, i);
            v.x = r < 3 ? -size.x : size.x;
            if (r >= 1 && r <= 4) v.z = size.z;
        }
    // The edge and bevel lines close on the centre line at both ends.
    for (const int r : {0, 1, 4, 5}) {
        vertex(r, 0).x = 0.0f;
        vertex(r, P - 1).x = 0.0f;
    }
    uv_.resize(vertices_.size());
    for (size_t k = 0; k < vertices_.size(); ++k) uv_[k] = vertices_[k].xy();
}

// Arrays of the wrong size are accepted here but make laidOut() false, and grinding and sharpening
// then do nothing.
void BladeShape::Resume(std::vector<Vec3> vertices, std::vector<Vec2> uv, std::vector<Vec3> strip,
                        std::vector<Vec3> leftStrip) {
    vertices_ = std::move(vertices);
    uv_ = std::move(uv);
    uv_.resize(vertices_.size());
    strip_ = std::move(strip);
    leftStrip_ = std::move(leftStrip);
}

// ---- grinding ---------------------------------------------------------------------------------

bool BladeShape::GrindStage(int index) {
    if (!stagesFit()) return false;
    const int P = pointsCount;
    index = Mathf::Clamp(index, 0, static_cast<int>(grinderIsRight.size()) - 1);
    stageIndex = index;
    stageMax = 0.0f;
    const bool right = grinderIsRight[static_cast<size_t>(index)];
    for (int i = 0; i < P; ++i) {
        // The stage's line is held between the two edges, so a line outside the blade gives a
        // strip of no width. With edges at −0.2 and 0.2, a right-hand line at 0.12 gives the strip
        // 0.12 to 0.2 and adds 0.08 to stageMax; a line at 0.3 adds nothing.
        const float T = stagePoints[static_cast<size_t>(index * P + i)].x;
        const float L = leftEdge(i), R = rightEdge(i);
        float& A = strip_[static_cast<size_t>(i)].x;
        float& B = strip_[static_cast<size_t>(P + i)].x;
        if (right) {
            A = std::max(std::min(T, R), L);
            B = R;
        } else {
            A = L;
            B = std::min(std::max(T, L), R);
        }
        // The sum includes the end points, which MaxDelta skips, so the strips can read as narrow
        // while some stageDelta remains.
        stageMax += B - A;
    }
    stageDelta = stageMax;
    return index > 0 && grinderIsRight[static_cast<size_t>(index - 1)] != right;
}

// With a stageMax of 4, the fixed rest would ask for 0.02, but the bar already reads 0.9825 with
// 0.07 left, which is enough.
bool BladeShape::littleLeft() const {
    if (stageDelta <= kStageDoneDelta) return true;
    // A long blade's bar reads full with more than the fixed rest still on it, often one sliver a
    // hand cannot find: a player who sees the bar full is told to let go, and letting go goes on.
    return stageMax > 0.0f && stageProgress() >= kDoneProgress;
}

bool BladeShape::stripsNarrow() const {
    bool narrow = MaxDelta(strip_) < kStripDoneWidth;
    if (!leftStrip_.empty()) narrow = narrow && MaxDelta(leftStrip_) < kStripDoneWidth;
    return narrow;
}

bool BladeShape::IsStageDone() const { return littleLeft() || stripsNarrow(); }

PointGrind BladeShape::Grind(Vec3 p, bool isRight, bool isAxe) {
    if (!laidOut()) return {};
    const int P = pointsCount;
    const int a = PointAt(p.y);
    if (a < 2 || a > P - 3 || !std::isfinite(p.x)) return {};
    // No contact: the wheel is still outside the edge. The point is reported all the same, with
    // nothing removed.
    if (isRight ? rightEdge(a) <= p.x : leftEdge(a) >= p.x) return {0.0f, false, a};

    const float x = Mathf::Clamp(p.x, -size.x, size.x);
    // Only the width at the sampled point is returned; the end points' own results are dropped,
    // though their cuts still count in delta and stageDelta.
    const float g = GrindPoint(a, isRight, x);
    // The end points follow the first and the last grindable point.
    if (a == 2) {
        GrindPoint(0, isRight, x);
        GrindPoint(1, isRight, x);
    }
    // Not an else: with P = 5, point 2 is both the first and the last grindable point, and both
    // ends must follow.
    if (a == P - 3) {
        GrindPoint(P - 2, isRight, x);
        GrindPoint(P - 1, isRight, x);
    }
    const PointGrind cut{g, false, a};
    if (!groundThrough(a)) return cut;

    Flatten(a);
    if (a == 2) {
        Flatten(1);
        Flatten(0);
        return cut;
    }
    if (a == P - 3) {
        Flatten(P - 1);
        Flatten(P - 2);
        return cut;
    }
    // A blade may be shortened from its tip (an axe from either end), never cut in two.
    if (groundThrough(a + 1)) return cut;
    // Points 2 and P − 3 have returned by now, so both neighbours are grindable. With P = 10,
    // grinding through point 6 is a shortening if 7 is already through; point 4 with 3 and 5
    // intact is a break.
    if (isAxe && groundThrough(a - 1)) return cut;

    // Overrides the running sum, which brings quality() down to 0 for a blade of 10 points or
    // more.
    delta = static_cast<float>(P);
    return {g, true, a};
}

float BladeShape::Grind(int i, bool isRight, float x) {
    if (i < 0 || i >= pointsCount || !laidOut()) return 0.0f;
    return GrindPoint(i, isRight, x);
}

// Say the strip runs from 0.12 to 0.2 and the target edge is 0.12. A right-hand cut to 0.15 takes
// 0.05 off both stageDelta and delta. A cut to 0.1 instead uses up the whole strip, 0.08, but
// leaves the edge 0.02 too deep, so delta falls by only 0.06.
float BladeShape::GrindPoint(int i, bool isRight, float x) {
    const int P = pointsCount;
    const auto k = static_cast<size_t>(i);
    float& A = strip_[k].x;
    float& B = strip_[static_cast<size_t>(P) + k].x;
    const float width = B - A;
    if (isRight) {
        const float old = rightEdge(i);
        const float goal = (*target_)[static_cast<size_t>(5 * P) + k].x;
        const float deviation = std::fabs(old - goal);
        // Every row beyond x is pulled in, the left edge included. That is how the two edges come
        // to meet when a wheel cuts right across.
        for (int r = 0; r < 6; ++r)
            if (vertex(r, i).x > x) MoveX(r, i, x);
        delta -= deviation - std::fabs(rightEdge(i) - goal);
        // Both ends of the strip are held to x, so a cut past the stage's line closes the strip
        // instead of turning it inside out.
        A = std::min(A, x);
        B = std::min(B, x);
        stageDelta -= width - (B - A);
        return old - x;
    }
    const float old = leftEdge(i);
    const float goal = (*target_)[k].x;
    const float deviation = std::fabs(old - goal);
    for (int r = 5; r >= 0; --r)
        if (vertex(r, i).x < x) MoveX(r, i, x);
    delta -= deviation - std::fabs(leftEdge(i) - goal);
    A = std::max(A, x);
    B = std::max(B, x);
    stageDelta -= width - (B - A);
    return x - old;
}

void BladeShape::Perfect() {
    delta = 0.0f;
    if (!target_) return;
    // A copy, not the shared target itself, so later edits never reach the target.
    vertices_ = *target_;
    uv_.resize(vertices_.size());
    for (size_t k = 0; k < vertices_.size(); ++k) uv_[k] = vertices_[k].xy();
}

// ---- sharpening -------------------------------------------------------------------------------

void BladeShape::SharpenStage() {
    if (!laidOut()) return;
    const int P = pointsCount;
    const float sx = size.x;
    const std::vector<Vec3>& goal = *target_;
    stageMax = 0.0f;
    for (int i = 0; i < P; ++i) {
        const auto k = static_cast<size_t>(i);
        const float bevel = goal[static_cast<size_t>(5 * P) + k].x - goal[static_cast<size_t>(4 * P) + k].x;
        // The target supplies only the bevel's width; its place follows the edge as ground. If the
        // target has 0.10 and 0.15 on rows 4 and 5, an edge ground to 0.14 gets a bevel starting
        // at 0.09.
        const float s = Mathf::Clamp(rightEdge(i) - bevel, -sx, sx);
        float& A = strip_[k].x;
        float& B = strip_[static_cast<size_t>(P) + k].x;
        A = std::max(s, leftEdge(i));
        B = rightEdge(i);
        stageMax += B - A;
    }
    if (leftBlade > Mathf::kEpsilon) {
        // Copied for its size, y and z; the loop replaces every x.
        leftStrip_ = strip_;
        for (int i = 0; i < P; ++i) {
            const auto k = static_cast<size_t>(i);
            const float bevel = goal[static_cast<size_t>(P) + k].x - goal[k].x;
            const float s = Mathf::Clamp(leftEdge(i) + bevel, -sx, sx);
            float& C = leftStrip_[k].x;
            float& D = leftStrip_[static_cast<size_t>(P) + k].x;
            C = leftEdge(i);
            D = std::min(s, rightEdge(i));
            stageMax += D - C;
        }
    }
    stageDelta = stageMax;
}

std::optional<float> BladeShape::Sharpen(Vec3 p, float width) {
    if (!laidOut()) return std::nullopt;
    const int P = pointsCount;
    const int a = PointAt(p.y);
    // Unlike grinding, sharpening also accepts the end points.
    if (a < 0 || !std::isfinite(p.x)) return std::nullopt;
    const auto k = static_cast<size_t>(a);
    const std::vector<Vec3>& goal = *target_;
    // Both sides are tested on the rows as they were before either side is cut.
    const float innerRight = vertex(4, a).x;
    const float innerLeft = vertex(1, a).x;
    float result = 0.0f;
    if (std::fabs(innerRight - p.x) < width && rightBlade > Mathf::kEpsilon) {
        float& A = strip_[k].x;
        float& B = strip_[static_cast<size_t>(P) + k].x;
        const float S = A;
        result = innerRight - S;
        // The first row moved takes the strip's width off stageDelta and closes the strip, so
        // later rows and repeated samples subtract 0. Row 5 is left out, which keeps the cutting
        // edge where grinding put it.
        for (int r = 1; r <= 4; ++r) {
            if (vertex(r, a).x > S) {
                MoveX(r, a, S);
                stageDelta -= B - A;
                A = S;
                B = S;
            }
            // The minimum lets thickness come down to the target's but not grow back.
            vertex(r, a).z = std::min(vertex(r, a).z, goal[static_cast<size_t>(r * P) + k].z);
        }
    }
    const bool hasLeftStrip = leftStrip_.size() == 2 * static_cast<size_t>(P);
    if (std::fabs(innerLeft - p.x) < width && leftBlade > Mathf::kEpsilon && hasLeftStrip) {
        float& C = leftStrip_[k].x;
        float& D = leftStrip_[static_cast<size_t>(P) + k].x;
        const float Q = D;
        // Measured from row 1 as the right-hand cut may have left it, while the contact test above
        // uses its earlier place.
        result += Q - vertex(1, a).x;
        for (int r = 4; r >= 1; --r) {
            if (vertex(r, a).x < Q) {
                MoveX(r, a, Q);
                stageDelta -= D - C;
                C = Q;
                D = Q;
            }
            vertex(r, a).z = std::min(vertex(r, a).z, goal[static_cast<size_t>(r * P) + k].z);
        }
    }
    return result;
}

// ---- private helpers --------------------------------------------------------------------------

Vec3& BladeShape::vertex(int row, int i) { return vertices_[static_cast<size_t>(row * pointsCount + i)]; }

// Indexes without a bounds check, so callers must have established the array size and the point
// first.
const Vec3& BladeShape::vertex(int row, int i) const { return vertices_[static_cast<size_t>(row * pointsCount + i)]; }

float BladeShape::leftEdge(int i) const { return vertex(0, i).x; }

float BladeShape::rightEdge(int i) const { return vertex(5, i).x; }

// Points 0 and P − 1 of a fresh brick already read as through, since both their edges lie at 0.
// Grind deals with points 2 and P − 3 before it asks about neighbours, so it does not mistake them
// for ground ones.
bool BladeShape::groundThrough(int i) const { return Mathf::Approximately(leftEdge(i), rightEdge(i)); }

// The uv equals the vertex position, so moving both together trims the texture at the cut instead
// of squeezing it.
void BladeShape::MoveX(int row, int i, float x) {
    vertex(row, i).x = x;
    uv_[static_cast<size_t>(row * pointsCount + i)].x = x;
}

void BladeShape::Flatten(int i) {
    for (int r = 1; r <= 4; ++r) vertex(r, i).z = 0.0f;
}

}  // namespace ws

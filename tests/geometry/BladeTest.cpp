/*
 * Drives a Blade built in code by BladeRig and checks its geometry after each operation. The rig
 * hands over a prepared brick with its edges at -0.2 and 0.2 and with stage 0, the right edge,
 * already set up. A case then grinds at world points taken from rig.At, or changes the stage, and
 * reads the result back from the vertex rows, the two sides of the strip and the running sums
 * shape.delta and shape.stageDelta. Those sums carry over from cut to cut, so the expected numbers
 * depend on the order of the cuts. Slides and blinking advance only while the rig's loop runs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "BladeRig.h"
#include "support/LogCapture.h"
#include "support/MathExpect.h"

namespace ws {
namespace {

using test::BladeRig;
using test::BladeSetup;
// Half the brick's width, not the whole: the edges start at -sx and sx, so a cut right through
// removes 2 * sx = 0.4.
constexpr float sx = BladeRig::kSize.x;
constexpr float sz = BladeRig::kSize.z;

bool Shown(const Ref<MeshRenderer>& renderer) { return renderer->gameObject().activeSelf(); }

// ---- the brick and the layers -----------------------------------------------------------------

TEST(BladeBrick, PrepareTurnsTheTargetIntoABarClosedAtItsEnds) {
    BladeRig rig;
    const Blade& blade = *rig.blade;
    const int P = rig.P;
    for (int r = 0; r < 6; ++r)
        for (int i = 0; i < P; ++i) {
            // Rows 2 and 3, the flat, keep their full width at the end points. Only the bevel and
            // edge rows are drawn in to x = 0 there, which closes the bar.
            const bool closed = (r == 0 || r == 1 || r == 4 || r == 5) && (i == 0 || i == P - 1);
            const Vec3 v = rig.V(r, i);
            EXPECT_EQ(v.x, closed ? 0.0f : r < 3 ? -sx : sx) << "row " << r << " point " << i;
            EXPECT_EQ(v.y, rig.Y(i));
            // The edge rows stay at the target's z of 0, while rows 1 to 4 are raised to the full
            // thickness: the bevel's 0.002 and the flat's 0.005 both become 0.01.
            EXPECT_EQ(v.z, r >= 1 && r <= 4 ? sz : BladeRig::kTargetZ[r]);
            EXPECT_EQ(blade.uv()[static_cast<size_t>(r * P + i)], v.xy());
            EXPECT_EQ(blade.bladeVertices()[static_cast<size_t>(r * P + i)].x, BladeRig::kTargetX[r]);
        }
    // Every layer shows the one working mesh, already holding the brick.
    EXPECT_EQ(blade.blade->vertices(), blade.vertices());
    EXPECT_EQ(blade.blade->uv(), blade.uv());
    for (const auto* layers : {&blade.faces, &blade.backs})
        for (const Ref<MeshRenderer>& layer : *layers)
            EXPECT_EQ(layer->GetComponent<MeshFilter>()->sharedMesh(), blade.blade);
    EXPECT_EQ(blade.stageFace->GetComponent<MeshFilter>()->sharedMesh(), blade.stage);
}

TEST(BladeBrick, OneLayerDoesNotSlideAndShowsTheStripAtOnce) {
    BladeRig rig;
    const Transform& face = rig.blade->faces[0]->transform();
    // The strip stays hidden until the loop has run a frame, even with a single layer and so no
    // slide to wait for.
    EXPECT_FALSE(Shown(rig.blade->stageFace));
    rig.loop.RunHeadless(1);
    EXPECT_TRUE(Shown(rig.blade->stageFace));
    EXPECT_TRUE(Shown(rig.blade->stageBack));
    // The template put this face at y = 0.05, so a position of zero shows that preparing the blade
    // moved it back.
    EXPECT_EQ(face.localPosition(), Vec3::zero());
    EXPECT_EQ(face.localEulerAngles(), Vec3::zero());
}

TEST(BladeBrick, ThreeLayersStackAndSlideInOneAfterAnother) {
    BladeRig rig(BladeSetup{.layers = 3});
    const Blade& blade = *rig.blade;
    const auto x = [&](int layer) { return blade.faces[static_cast<size_t>(layer)]->transform().localPosition().x; };
    for (int i = 0; i < 3; ++i) {
        // Layers stand 2 * sz apart and are centred on z = 0; three of them lie at -0.02, 0 and
        // 0.02. A face and its back share the same place.
        EXPECT_NEAR(blade.faces[static_cast<size_t>(i)]->transform().localPosition().z, sz * (2.0f * i - 2.0f), 1e-7f);
        EXPECT_NEAR(blade.backs[static_cast<size_t>(i)]->transform().localPosition().z, sz * (2.0f * i - 2.0f), 1e-7f);
        EXPECT_EQ(blade.backs[static_cast<size_t>(i)]->transform().localPosition().x, x(i));
    }
    EXPECT_EQ(x(0), -2.0f);
    EXPECT_EQ(x(1), -2.0f);
    EXPECT_EQ(x(2), 0.0f);
    // The strips move out to the outermost layers but keep their small offset from the template:
    // 0.001 - 0.02 = -0.019 for the face, and 0.019 for the back.
    EXPECT_NEAR(blade.stageFace->transform().localPosition().z, 0.001f - 2 * sz, 1e-7f);
    EXPECT_NEAR(blade.stageBack->transform().localPosition().z, -0.001f + 2 * sz, 1e-7f);

    // Run adds to the time already passed, so the checks fall at 0.45, 0.6 and 1.1 s. Layer 1 sets
    // off between the first two, and layer 0 between the last two.
    rig.Run(0.45f);
    EXPECT_EQ(x(1), -2.0f);
    rig.Run(0.15f);
    EXPECT_GT(x(1), -2.0f);
    EXPECT_EQ(x(0), -2.0f);
    rig.Run(0.5f);
    EXPECT_GT(x(0), -2.0f);
    rig.Run(0.8f);  // 1.9 s
    EXPECT_FALSE(Shown(blade.stageFace));
    // By 2.05 s both slides have ended exactly at 0, and only then may the strip appear.
    rig.Run(0.15f);
    EXPECT_TRUE(Shown(blade.stageFace));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(x(i), 0.0f);
}

TEST(BladeBrick, TheStripBlinksOnItsOwnMaterial) {
    BladeRig rig;
    MeshRenderer& face = *rig.blade->stageFace;
    const std::shared_ptr<Material> own = face.material();
    EXPECT_EQ(face.sharedMaterial(), own);
    EXPECT_NE(own, rig.blade->stageBack->material());
    EXPECT_FLOAT_EQ(own->color().a, 0.2f);
    // The alpha climbs from 0.2 to 0.5 in half a second and falls back in the next, so a whole
    // blink takes one second.
    rig.Run(0.5f);
    EXPECT_NEAR(own->color().a, 0.5f, 0.01f);
    rig.Run(0.5f);
    EXPECT_NEAR(own->color().a, 0.2f, 0.01f);
    EXPECT_FLOAT_EQ(rig.blade->faces[0]->sharedMaterial()->color().a, 1.0f);
}

TEST(BladeBrick, ATemplateThatBreaksTheLayoutIsRefusedWithAMessage) {
    BladeRig rig;
    Blade& blade = *rig.blade;
    // Six rows of 12 points need 72 vertices, but the mesh holds 6 * 11 = 66.
    blade.shape.pointsCount = 12;  // the meshes hold 11 points a row
    test::LogCapture log;
    // The rig's own blade was prepared while its count was still 11, so the wrong count is tried
    // on a copy that takes it over.
    Blade& copy = rig.scene.Instantiate(blade);
    copy.Prepare();
    EXPECT_TRUE(log.Logged("cannot be prepared"));
    EXPECT_TRUE(log.Logged("72 vertices"));
    // After a refusal the blade can still be called: each operation reports that nothing happened
    // instead of working on rows that do not fit the count.
    EXPECT_FALSE(copy.GrindStage(1));
    EXPECT_EQ(copy.Grind(rig.At(4, 0.0f), true).removed, 0.0f);
    EXPECT_EQ(copy.Sharpen(rig.At(4, 0.0f), 1.0f), 0.0f);
}

// ---- grinding at one point --------------------------------------------------------------------

TEST(BladeGrinding, SamplesWithoutContactChangeNothing) {
    BladeRig rig;
    Blade& blade = *rig.blade;
    // Heights turn into points by rounding to whole steps and adding 2. So 0.03 below the base is
    // -0.6 steps, which gives point 1, and 0.03 above point 8 is 6.6 steps, which gives point 9;
    // both lie outside 2 to 8. The edge samples reach a grindable point but touch no material,
    // since a cut needs the sample to be strictly inside the edge.
    const struct {
        const char* name;
        Vec3 point;
        bool isRight;
    } cases[] = {
        {"right sample on the right edge", rig.At(4, sx), true},
        {"right sample outside the blade", rig.At(4, 0.3f), true},
        {"left sample on the left edge", rig.At(4, -sx), false},
        {"below the base", Vec3{0.0f, -0.03f, 0.0f}, true},
        {"beyond the last grindable point", Vec3{0.0f, rig.Y(8) + 0.03f, 0.0f}, true},
        {"far away", Vec3{0.0f, 1e30f, 0.0f}, true},
        {"not a number", Vec3{NAN, NAN, 0.0f}, true},
    };
    const std::vector<Vec3> before = blade.vertices();
    const float stageDelta = blade.shape.stageDelta, delta = blade.shape.delta;
    for (const auto& c : cases) {
        EXPECT_EQ(blade.Grind(c.point, c.isRight).removed, 0.0f) << c.name;
        EXPECT_EQ(blade.vertices(), before) << c.name;
        EXPECT_EQ(blade.shape.stageDelta, stageDelta) << c.name;
        EXPECT_EQ(blade.shape.delta, delta) << c.name;
    }
}

TEST(BladeGrinding, AWheelCutsEveryRowBeyondItAndKeepsTheMeasures) {
    BladeRig rig;
    Blade& blade = *rig.blade;
    const float stageDelta = blade.shape.stageDelta;
    EXPECT_NEAR(blade.Grind(rig.At(4, 0.15f), true).removed, 0.05f, 1e-6f);
    for (int r = 0; r < 6; ++r) {
        EXPECT_NEAR(rig.V(r, 4).x, r < 3 ? -sx : 0.15f, 1e-6f) << r;
        // The texture coordinate is the vertex's own x and y, so it has to move with every cut or
        // the texture would stretch.
        EXPECT_EQ(blade.uv()[static_cast<size_t>(r * rig.P + 4)].x, rig.V(r, 4).x);
    }
    EXPECT_EQ(rig.R(3), sx);
    EXPECT_NEAR(blade.shape.delta, BladeRig::kStartDelta - 0.05f, 1e-5f);  // deviation 0.08 to 0.03
    EXPECT_NEAR(blade.shape.stageDelta, stageDelta - 0.05f, 1e-5f);

    // Past the target (0.12) the deviation grows again; the strip there is gone.
    blade.Grind(rig.At(4, 0.05f), true);
    // The edge is now 0.07 short of its target after being 0.03 too wide, so delta rises by 0.04.
    // The strip ended at 0.12, so point 4 gives up its 0.08 and no more, however deep the cut
    // goes.
    EXPECT_NEAR(blade.shape.delta, BladeRig::kStartDelta - 0.05f + 0.04f, 1e-5f);
    EXPECT_NEAR(blade.shape.stageDelta, stageDelta - 0.08f, 1e-5f);
    EXPECT_EQ(rig.A(4), rig.B(4));

    // The left edge, mirrored: the wheel moves rows 0 … 2 in, the deviation is the left edge's.
    blade.GrindStage(1);
    EXPECT_NEAR(blade.Grind(rig.At(5, -0.15f), false).removed, 0.05f, 1e-6f);
    for (int r = 0; r < 6; ++r) EXPECT_NEAR(rig.V(r, 5).x, r < 3 ? -0.15f : sx, 1e-6f) << r;
    // The left target is -0.10, so this edge goes from 0.10 off to 0.05 off. The extra -0.01 is
    // what the two right-hand cuts left behind: -0.05 + 0.04.
    EXPECT_NEAR(blade.shape.delta, BladeRig::kStartDelta - 0.01f - 0.05f, 1e-5f);
}

TEST(BladeGrinding, TheEndPointsFollowTheFirstAndTheLastGrindablePoint) {
    BladeRig rig;
    Blade& blade = *rig.blade;
    const int P = rig.P;
    blade.Grind(rig.At(2, 0.15f), true);
    blade.Grind(rig.At(P - 3, 0.15f), true);
    // Row 3 is not closed at its ends, so it shows all three points at either end moving together.
    for (const int i : {0, 1, 2, P - 3, P - 2, P - 1}) EXPECT_NEAR(rig.V(3, i).x, 0.15f, 1e-6f) << i;
    for (const int i : {1, 2, P - 3, P - 2}) EXPECT_NEAR(rig.R(i), 0.15f, 1e-6f) << i;
    // The closed ends were already inside the wheel's reach.
    EXPECT_EQ(rig.R(0), 0.0f);
    EXPECT_EQ(rig.R(P - 1), 0.0f);
    // Point 3 is grindable itself, so a cut at its neighbour must not drag it along.
    EXPECT_EQ(rig.R(3), sx);
}

TEST(BladeGrinding, GrindingThroughBreaksOnlyWhereItWouldCutTheBladeInTwo) {
    // A break needs whole blade on the side that would fall off. On an ordinary blade that is the
    // tip side, so a gap at point 4 does not help point 5 but a gap at point 6 does. On an axe's
    // head a gap on the base side is enough too. Points 2 and 8 have nothing grindable beyond them
    // and go through without a break.
    const struct {
        const char* name;
        bool axe;
        std::vector<int> through;  // already ground through
        int at;
        bool breaks;
    } cases[] = {
        {"middle, the tip side whole", false, {}, 5, true},
        {"middle, the tip side through", false, {6}, 5, false},
        {"middle, the base side through", false, {4}, 5, true},
        {"axe, the base side through", true, {4}, 5, false},
        {"axe, both sides whole", true, {}, 5, true},
        {"first grindable point", false, {}, 2, false},
        {"last grindable point", false, {}, 8, false},
    };
    for (const auto& c : cases) {
        // A height of exactly 0.2 still counts as an ordinary blade; 0.3 makes it an axe's head.
        BladeRig rig(BladeSetup{.bladeY = c.axe ? 0.3f : 0.2f});
        Blade& blade = *rig.blade;
        ASSERT_EQ(blade.isAxe(), c.axe) << c.name;
        for (const int i : c.through) blade.Grind(i, true, -sx);
        const GrindOutcome result = rig.GrindThrough(c.at);
        EXPECT_EQ(result.broke, c.breaks) << c.name;
        EXPECT_FALSE(rig.weapon->broken) << c.name << ": the caller acts on a break, not the blade";
        if (c.breaks) {
            EXPECT_TRUE(test::Near(result.breakPoint, rig.At(c.at, -sx), 1e-6f)) << c.name << ": the left edge there";
            // A break sets delta to the number of points. Quality is 1 - 0.1 * delta, here 1 -
            // 1.1, and is held at 0.
            EXPECT_EQ(blade.shape.delta, 11.0f) << c.name;
            EXPECT_EQ(blade.quality(), 0.0f) << c.name;
            EXPECT_EQ(blade.blade->vertices(), blade.vertices()) << c.name << ": the break uploads the cut";
            continue;
        }
        EXPECT_FLOAT_EQ(result.removed, 2 * sx) << c.name;
        // Where the blade is gone without a break its thickness collapses to z = 0, and the end
        // points collapse with the first or last grindable one.
        std::vector<int> flat{c.at};
        if (c.at == 2) flat = {0, 1, 2};
        if (c.at == 8) flat = {8, 9, 10};
        for (const int i : flat)
            for (int r = 1; r <= 4; ++r) EXPECT_EQ(rig.V(r, i).z, 0.0f) << c.name << ": row " << r << " point " << i;
        // The neighbour towards the base keeps its thickness, except beside point 2, where it is
        // an end point. For the axe this holds although point 4 was cut through beforehand.
        EXPECT_EQ(rig.V(2, c.at - 1).z, c.at == 2 ? 0.0f : sz) << c.name;
    }
}

// ---- stages, progress and quality -------------------------------------------------------------

TEST(BladeStages, EachStageStripsTheMaterialBetweenTheEdgeAndItsTarget) {
    BladeRig rig(BladeSetup{.sides = {true, false, false}});
    Blade& blade = *rig.blade;
    const int P = rig.P;
    // Stage 0 (rig): the right edge down to 0.12; the closed ends have nothing to give.
    for (int i = 1; i < P - 1; ++i) {
        EXPECT_FLOAT_EQ(rig.A(i), 0.12f);
        EXPECT_FLOAT_EQ(rig.B(i), sx);
    }
    EXPECT_EQ(rig.A(0), rig.B(0));
    // Points 1 to 9 each have a strip 0.2 - 0.12 = 0.08 wide, which sums to 0.72.
    EXPECT_NEAR(blade.shape.stageMax, 9 * 0.08f, 1e-5f);
    EXPECT_EQ(blade.shape.stageDelta, blade.shape.stageMax);
    EXPECT_EQ(blade.stageProgress(), 0.0f);

    EXPECT_TRUE(blade.GrindStage(1));  // to the left edge: the weapon turns over
    EXPECT_FLOAT_EQ(rig.A(4), -sx);
    EXPECT_FLOAT_EQ(rig.B(4), -0.1f);
    EXPECT_FALSE(blade.GrindStage(2));  // the same edge again
    // An index past the end lands on the last stage, and grinder() follows the index that was
    // really set.
    EXPECT_FALSE(blade.GrindStage(7));
    EXPECT_EQ(blade.shape.stageIndex, 2);
    EXPECT_EQ(blade.grinder(), blade.grinders[2].get());
    // A negative index lands on stage 0, which reports no turn although the stage just left was on
    // the other edge.
    EXPECT_FALSE(blade.GrindStage(-3));
    EXPECT_EQ(blade.shape.stageIndex, 0);

    // A target beyond the other edge strips no more than the whole width.
    blade.shape.stagePoints[static_cast<size_t>(P + 4)].x = 0.5f;
    blade.GrindStage(1);
    EXPECT_FLOAT_EQ(rig.B(4), sx);
    EXPECT_FLOAT_EQ(rig.A(4), -sx);
}

TEST(BladeStages, ProgressFollowsTheStripAndAnEmptyStageIsDoneAtOnce) {
    BladeRig rig;
    Blade& blade = *rig.blade;
    blade.Grind(rig.At(4, 0.16f), true);
    // The cut took 0.04 of 0.72, so the bar reads about 0.056. It also brought delta to 2.96,
    // which makes the quality 0.704.
    EXPECT_NEAR(blade.stageProgress(), 0.04f / (9 * 0.08f), 1e-5f);
    EXPECT_NEAR(blade.quality(), 1.0f - 0.1f * (BladeRig::kStartDelta - 0.04f), 1e-5f);

    for (auto& point : blade.shape.stagePoints) point.x = sx;  // the target is where the edge already is
    blade.GrindStage(0);
    // With nothing to strip there is nothing to divide by, so progress has to read 1 for the stage
    // to be passed.
    EXPECT_EQ(blade.shape.stageMax, 0.0f);
    EXPECT_EQ(blade.stageProgress(), 1.0f);
    EXPECT_TRUE(blade.IsStageDone());
}

TEST(BladeStages, DoneByWhatIsLeftOrByEveryStripBeingNarrow) {
    BladeRig rig;
    Blade& blade = *rig.blade;
    EXPECT_FALSE(blade.IsStageDone());
    blade.shape.stageDelta = 0.02f;  // one place of the strip is still 0.08 wide
    EXPECT_TRUE(blade.IsStageDone());

    // This leaves strips 0.005 wide, and 0.015 at point 4, so the limit for narrow lies between
    // the two. Points 1 and 9 follow points 2 and 8. Setting stageDelta to 0.5 keeps the rule
    // about what is left from deciding.
    for (int i = 2; i <= 8; ++i) blade.Grind(rig.At(i, i == 4 ? 0.135f : 0.125f), true);
    blade.shape.stageDelta = 0.5f;
    EXPECT_FALSE(blade.IsStageDone()) << "point 4 is still 0.015 wide";
    blade.Grind(rig.At(4, 0.125f), true);
    blade.shape.stageDelta = 0.5f;
    EXPECT_TRUE(blade.IsStageDone());
}

TEST(BladeStages, ALongStageIsDoneWhenItsBarReadsFull) {
    BladeRig rig;
    Blade& blade = *rig.blade;
    // As if the stage were long: 2 % of it is more than the fixed rest, all in one sliver.
    blade.shape.stageMax = 3.0f;
    blade.shape.stageDelta = 0.07f;
    EXPECT_FALSE(blade.IsStageDone()) << "the bar is not full yet";
    // The bar counts as full from 0.98: 0.07 of 3 left reads about 0.977, and 0.06 left reads
    // 0.98.
    blade.shape.stageDelta = 0.06f;
    EXPECT_GE(blade.stageProgress(), 0.98f);
    EXPECT_TRUE(blade.IsStageDone());
}

TEST(BladeStages, PerfectShowsTheTargetAndLeavesItUntouched) {
    BladeRig rig;
    Blade& blade = *rig.blade;
    // One frame makes the strip visible, so finding it hidden later is the work of Perfect.
    rig.loop.RunHeadless(1);
    blade.Grind(rig.At(4, 0.0f), true);
    blade.Perfect();
    EXPECT_EQ(blade.quality(), 1.0f);
    EXPECT_EQ(blade.vertices(), blade.bladeVertices());
    EXPECT_EQ(blade.blade->vertices(), blade.bladeVertices());
    EXPECT_EQ(blade.uv()[static_cast<size_t>(5 * rig.P + 3)], (Vec2{0.12f, rig.Y(3)}));
    EXPECT_FALSE(Shown(blade.stageFace));

    // Perfect must copy the target into the working vertices. If the two were shared, this next
    // cut would change the shape that later cuts are measured against.
    const std::vector<Vec3> target = blade.bladeVertices();
    blade.Grind(rig.At(4, 0.0f), true);
    EXPECT_EQ(blade.bladeVertices(), target);
    EXPECT_NE(blade.vertices(), target);
}

}  // namespace
}  // namespace ws

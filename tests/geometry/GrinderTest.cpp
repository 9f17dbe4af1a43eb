/*
 * Checks how a Grinder builds its round mesh from a profile line, how it spins, and how a whole
 * pass of it works on a blade. The wheel cases build a Grinder alone in a scene and compare its
 * line, rings and triangles with worked numbers. The pass cases place the wheel of the rig's
 * current stage against a blade turned on its side, call Grind once or twice, and read the cut,
 * the mesh version, the sparks and the haptic pulses.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "BladeRig.h"
#include "support/LogCapture.h"
#include "support/MathExpect.h"

namespace ws {
namespace {

using test::BladeRig;
using test::BladeSetup;

// Generate reads the size, step and edges, so they are set before it runs. A case that changes a
// setting later has to call Generate again.
Grinder& Wheel(Scene& scene, Vec3 size = Vec3::one(), float step = 0.1f, int edges = 10) {
    Grinder& wheel = scene.CreateObject("wheel").AddComponent<Grinder>();
    wheel.size = size;
    wheel.step = step;
    wheel.edges = edges;
    wheel.Generate();
    return wheel;
}

TEST(GrinderWheel, DefaultSettingsMakeTheDocumentedSurface) {
    Scene scene;
    const Grinder& wheel = Wheel(scene);
    // A length of 1 at a step of 0.1 gives 11 samples, and one more point on the axis at either
    // end closes the wheel, which makes 13.
    const int P = 13, E = 10;
    ASSERT_EQ(wheel.pointsCount, P);
    ASSERT_EQ(wheel.line.size(), 13u);
    ASSERT_TRUE(wheel.mesh);
    const Mesh& mesh = *wheel.mesh;
    ASSERT_EQ(mesh.vertexCount(), 130);
    // Ten bands, the closing one included, of 12 quads with 6 indices each make 720.
    EXPECT_EQ(mesh.triangles().size(), 720u);
    EXPECT_EQ(mesh.normals().size(), 130u);
    EXPECT_EQ(wheel.GetComponent<MeshFilter>()->sharedMesh(), wheel.mesh);

    const auto& v = mesh.vertices();
    const auto& uv = mesh.uv();
    // The last ring lies exactly on the first, so ten rings cover the circle in nine steps of 40
    // degrees. The doubled ring lets uv.y run from 0 to 10 without jumping back inside a band.
    for (int k = 0; k < P; ++k) EXPECT_EQ(v[static_cast<size_t>((E - 1) * P + k)], v[static_cast<size_t>(k)]) << k;
    for (int j = 0; j < E; ++j) {
        const auto first = static_cast<size_t>(j * P), last = first + P - 1;
        EXPECT_TRUE(test::Near(v[first], Vec3{-0.5f, 0, 0})) << "ring " << j;
        EXPECT_TRUE(test::Near(v[last], Vec3{0.5f, 0, 0})) << "ring " << j;
        EXPECT_FLOAT_EQ(uv[first].x, -1.0f);
        EXPECT_FLOAT_EQ(uv[last].x, 3.0f);
        EXPECT_FLOAT_EQ(uv[first + 6].x, 0.5f);
        EXPECT_FLOAT_EQ(uv[first].y, static_cast<float>(j) * 10.0f / 9.0f);
    }
    // The middle of the line hangs one radius below the axis.
    EXPECT_TRUE(test::Near(wheel.line[6], Vec3{0, -1, 0}));
}

TEST(GrinderWheel, ConstantCurveMakesACylinderAndTheCurveShapesTheLine) {
    Scene scene;
    Grinder& wheel = Wheel(scene, Vec3{0.8f, 0.6f, 1.0f}, 0.1f, 16);
    const int P = wheel.pointsCount;
    // 0.8 / 0.1 gives 9 samples, plus the two points on the axis.
    ASSERT_EQ(P, 11);
    for (int j = 0; j < wheel.edges; ++j)
        for (int k = 1; k + 1 < P; ++k) {
            const Vec3 p = wheel.mesh->vertices()[static_cast<size_t>(j * P + k)];
            EXPECT_NEAR(std::hypot(p.y, p.z), 0.6f, 1e-5f);
            EXPECT_NEAR(p.x, -0.4f + 0.8f * static_cast<float>(k - 1) / 8.0f, 1e-6f);
        }

    // The curve scales the radius along the wheel: the line hangs 0.3 below the axis at the first
    // sample and 0.6 at the last. The two closing points stay on the axis whatever the curve says.
    wheel.curve = AnimationCurve::Linear(0.0f, 0.5f, 1.0f, 1.0f);
    wheel.Generate();
    for (int i = 1; i + 1 < P; ++i) {
        const float t = static_cast<float>(i - 1) / static_cast<float>(P - 3);
        EXPECT_NEAR(wheel.line[static_cast<size_t>(i)].y, -0.6f * (0.5f + 0.5f * t), 1e-6f);
    }
    EXPECT_EQ(wheel.line.front(), (Vec3{-0.4f, 0, 0}));
    EXPECT_EQ(wheel.line.back(), (Vec3{0.4f, 0, 0}));
}

TEST(GrinderWheel, RoundMeshJoinsRingsAndClosesTheBand) {
    const std::vector<Vec3> rings{{0, 0, 0}, {1, -1, 0}, {2, 0, 0}, {0, 0, 0}, {1, 0, -1}, {2, 0, 0}};
    // Two rings of three points, stored ring after ring, so point k of ring r has index 3 * r + k.
    const auto mesh = Grinder::RoundMesh(rings, 2, 3);
    const std::vector<int> expected{0, 3, 1, 1, 3, 4, 1, 4, 2, 2, 4, 5,   // ring 0 to ring 1
                                    3, 0, 4, 4, 0, 1, 4, 1, 5, 5, 1, 2};  // ring 1 back to ring 0
    EXPECT_EQ(mesh->triangles(), expected);
    EXPECT_EQ(mesh->vertices(), rings);
    EXPECT_TRUE(mesh->uv().empty());
    EXPECT_TRUE(mesh->normals().empty());

    test::LogCapture log;
    // Four rings of three need 12 vertices but only 6 are given; the result is an empty mesh, not
    // a null one.
    EXPECT_EQ(Grinder::RoundMesh(rings, 4, 3)->vertexCount(), 0);
    EXPECT_TRUE(log.Logged("RoundMesh"));
}

TEST(GrinderWheel, SettingsThatCannotMakeAWheelAreRefused) {
    struct Case {
        const char* name;
        float sizeX, step;
        int edges;
    };
    for (const Case& c : {Case{"one edge", 1.0f, 0.1f, 1}, Case{"no step", 1.0f, 0.0f, 10},
                          Case{"step longer than the wheel", 1.0f, 3.0f, 10}, Case{"nan length", NAN, 0.1f, 10}}) {
        Scene scene;
        // The capture has to exist before Wheel is called, because Generate runs inside it and
        // logs there.
        test::LogCapture log;
        const Grinder& wheel = Wheel(scene, Vec3{c.sizeX, 1, 1}, c.step, c.edges);
        EXPECT_TRUE(log.Logged("cannot generate")) << c.name;
        EXPECT_TRUE(wheel.line.empty()) << c.name;
        EXPECT_FALSE(wheel.mesh) << c.name;
    }
}

TEST(GrinderWheel, SpinsBackwardsAboutItsAxisAtItsSpeed) {
    Time::Reset();
    Scene scene;
    FrameLoop loop(scene);
    Grinder& wheel = Wheel(scene);
    wheel.transform().localEulerAngles(Vec3{0, 30, 0});
    const Quat start = wheel.transform().localRotation();
    loop.RunHeadless(15);  // a quarter second at 360°/s
    // The spin is multiplied on the right, so it turns about the wheel's own x axis and keeps the
    // 30 degree heading.
    const Quat quarter = start * Quat::AngleAxis(-90.0f, Vec3::right());
    EXPECT_TRUE(test::SameRotation(wheel.transform().localRotation(), quarter, 0.01f));
    // Together with the first 15 frames this makes one second, a full turn, so the wheel is back
    // where it started.
    loop.RunHeadless(45);
    EXPECT_TRUE(test::SameRotation(wheel.transform().localRotation(), start, 0.01f));
}

// In the grinding pose the weapon lies along world x, tip to the left: blade-local (x, y) is world (−y, x).
class GrinderPass : public ::testing::Test {
protected:
    GrinderPass() { rig.weapon->transform().localEulerAngles(Vec3{0, 0, 90}); }

    /// A cylinder of length 0.5 whose six inner samples, 0.1 apart, cross blade points 8, 6, 4 and 2
    /// (the outer two fall beyond the ends) at blade-local x = `reach`.
    Grinder& WheelReaching(float reach) {
        // The samples lie at world x -0.4 to 0.1, which is blade height 0.4 down to -0.1, or
        // points 10, 8, 6, 4, 2 and 0. They are met from the tip towards the base. The radius is
        // 0.5, so an axis at reach + 0.5 puts the lowest line of the wheel at reach.
        Grinder& wheel = *rig.blade->grinder();
        wheel.size = Vec3{0.5f, 0.5f, 1.0f};
        wheel.Generate();
        wheel.transform().position(Vec3{-0.15f, reach + 0.5f, 0.0f});
        return wheel;
    }

    BladeRig rig;
};

TEST_F(GrinderPass, WithoutContactNothingIsUploadedOrFelt) {
    // The right edge is at 0.2, so a reach of 0.25 leaves a gap of 0.05.
    Grinder& wheel = WheelReaching(0.25f);
    const uint64_t version = rig.blade->blade->version();
    EXPECT_EQ(wheel.Grind(*rig.blade).removed, 0.0f);
    EXPECT_EQ(rig.blade->blade->version(), version);
    EXPECT_EQ(rig.pulses(), 0);
    EXPECT_EQ(rig.grindSparks(), 0);
}

TEST_F(GrinderPass, ContactRemovesAtEachSampleAndUploadsOnce) {
    Grinder& wheel = WheelReaching(0.15f);
    const uint64_t version = rig.blade->blade->version();
    // Four samples cut 0.05 each, and the pass reports the sum divided by the 7 grindable points,
    // not by the points it touched.
    EXPECT_NEAR(wheel.Grind(*rig.blade).removed, 4 * 0.05f / 7.0f, 1e-6f);
    for (const int i : {2, 4, 6, 8}) EXPECT_NEAR(rig.R(i), 0.15f, 1e-6f) << i;
    for (const int i : {3, 5, 7}) EXPECT_FLOAT_EQ(rig.R(i), 0.2f) << i;
    EXPECT_NE(rig.blade->blade->version(), version);
    EXPECT_EQ(rig.blade->blade->vertices(), rig.blade->vertices());
    EXPECT_EQ(rig.pulses(), 1);
    EXPECT_EQ(rig.grindSparks(), 4 * 60);  // 1200 a unit of width

    // A sliver still throws a spark per sample.
    WheelReaching(0.15f - 1e-5f);
    // 1e-5 of width at 1200 sparks a unit is only 0.012 of a spark, so the count is raised to one
    // for each sample that cuts.
    wheel.Grind(*rig.blade);
    EXPECT_EQ(rig.grindSparks(), 4 * 60 + 4);
}

TEST_F(GrinderPass, ABreakEndsThePassAtThatSample) {
    Grinder& wheel = WheelReaching(-0.3f);
    // Point 8, the last grindable one, goes through safely; point 6 then breaks the blade.
    const GrindOutcome pass = wheel.Grind(*rig.blade);
    // Only the 0.4 cut at point 8 is counted. The sample that breaks the blade adds nothing to the
    // sum.
    EXPECT_NEAR(pass.removed, 0.4f / 7.0f, 1e-6f);
    EXPECT_TRUE(pass.broke);
    EXPECT_TRUE(test::Near(pass.breakPoint, rig.At(6, -0.2f), 1e-6f));
    EXPECT_FALSE(rig.weapon->broken) << "the player acts on the break";
    // The samples for points 4 and 2 come after the break, so they must not cut any more.
    EXPECT_FLOAT_EQ(rig.R(4), 0.2f);
    EXPECT_FLOAT_EQ(rig.R(2), 0.2f);
    EXPECT_EQ(rig.blade->shape.delta, static_cast<float>(rig.P));
}

}  // namespace
}  // namespace ws

// Every family's blade against the layout the grinding rules and the world expect.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "WeaponDesigns.h"
#include "content/weapons/BladeGenerator.h"
#include "content/weapons/WheelProfile.h"
#include "content/weapons/WheelReach.h"
#include "platform/math/Mathf.h"
#include "support/LogCapture.h"

namespace ws {
namespace {

using G = BladeGenerator;

struct Row {
    const BladePlan& plan;
    float x(int row, int point) const { return plan.vertices[static_cast<size_t>(row * plan.pointsCount + point)].x; }
    float y(int point) const { return plan.vertices[static_cast<size_t>(point)].y; }
    float z(int row, int point) const { return plan.vertices[static_cast<size_t>(row * plan.pointsCount + point)].z; }
};

class EveryDesign : public ::testing::TestWithParam<WeaponDesign> {};

TEST_P(EveryDesign, FitsTheRowLayoutAndTheBrick) {
    const WeaponDesign& design = GetParam();
    const BladePlan plan = G::Generate(design);
    const int P = plan.pointsCount;
    const Row row{plan};
    ASSERT_GE(P, 8);
    ASSERT_EQ(plan.vertices.size(), static_cast<size_t>(6 * P));
    EXPECT_FLOAT_EQ(plan.step, 0.05f);
    EXPECT_NEAR(plan.size.y, static_cast<float>(P - 5) * plan.step, 1e-5f);
    EXPECT_GT(plan.size.x, 0.0f);
    EXPECT_LE(plan.size.x, G::kMaxHalfWidth + 1e-6f);

    for (int i = 0; i < P; ++i) {
        // Points 0, 1, 2 at the base; P - 3 … P - 1 at the tip; the rest a step apart.
        const int along = std::clamp(i, 2, P - 3) - 2;
        EXPECT_NEAR(row.y(i), static_cast<float>(along) * plan.step, 1e-5f) << "point " << i;
        for (int r = 0; r < 6; ++r) {
            EXPECT_NEAR(plan.vertices[static_cast<size_t>(r * P + i)].y, row.y(i), 1e-6f);
            EXPECT_GE(row.x(r, i), -plan.size.x - 1e-6f) << "row " << r << " point " << i;
            EXPECT_LE(row.x(r, i), plan.size.x + 1e-6f) << "row " << r << " point " << i;
            if (r > 0 && i > 0 && i < P - 1) {
                EXPECT_GE(row.x(r, i), row.x(r - 1, i) - 1e-6f) << "rows out of order at " << r << ", " << i;
            }
            EXPECT_GE(row.z(r, i), 0.0f);
            EXPECT_LE(row.z(r, i), plan.size.z);
        }
        EXPECT_EQ(row.z(0, i), 0.0f);
        EXPECT_EQ(row.z(5, i), 0.0f);
        if (i >= 2 && i <= P - 3) {
            EXPECT_GE(row.x(5, i) - row.x(0, i), G::kMinWidth - 1e-5f) << "point " << i;
        }
    }
    // The end points follow what grinding does to them: the inner ones copy the first and last
    // grindable point; the outer ones close the ends, each half on its own edge's spot.
    for (int r = 0; r < 6; ++r) {
        EXPECT_EQ(row.x(r, 1), row.x(r, 2));
        EXPECT_EQ(row.x(r, P - 2), row.x(r, P - 3));
        for (const int outer : {0, P - 1}) EXPECT_EQ(row.x(r, outer), row.x(r < 3 ? 0 : 5, outer));
    }
    EXPECT_NEAR(plan.delta, G::BrickDeviation(plan), 1e-6f);
    EXPECT_GT(plan.delta, 0.0f);
}

TEST_P(EveryDesign, GetsItsStagesCoarseToFineOnTheEdgesThatNeedThem) {
    const WeaponDesign& design = GetParam();
    const BladePlan plan = G::Generate(design);
    const int P = plan.pointsCount;
    const Row row{plan};
    const int stages = static_cast<int>(plan.stages.size());
    EXPECT_GE(stages, std::max(1, std::min(design.stages, 4)));
    EXPECT_LE(stages, std::max(2, design.stages));

    // Both edges are ground unless a single stage keeps a straight spine as the brick left it.
    const bool leftGround = std::any_of(plan.stages.begin(), plan.stages.end(), [](const StagePlan& s) { return !s.isRight; });
    if (!leftGround) {
        for (int i = 1; i < P - 1; ++i) EXPECT_EQ(row.x(0, i), -plan.size.x);
    }
    // All of one edge's stages come together, the right edge's first.
    int sideChanges = 0;
    for (int s = 1; s < stages; ++s) sideChanges += plan.stages[s].isRight != plan.stages[s - 1].isRight;
    EXPECT_LE(sideChanges, 1);
    EXPECT_TRUE(plan.stages.front().isRight);

    for (int s = 0; s < stages; ++s) {
        const StagePlan& stage = plan.stages[static_cast<size_t>(s)];
        ASSERT_EQ(stage.target.size(), static_cast<size_t>(P));
        const bool lastOfEdge = s + 1 == stages || plan.stages[static_cast<size_t>(s + 1)].isRight != stage.isRight;
        for (int i = 0; i < P; ++i) {
            const float t = stage.target[static_cast<size_t>(i)];
            EXPECT_LE(std::fabs(t), plan.size.x + 1e-6f);
            // (The outer end points close on one spot: grinding either edge there moves both.)
            if (i == 0 || i == P - 1) continue;
            const float finished = row.x(stage.isRight ? 5 : 0, i);
            if (lastOfEdge) {
                EXPECT_NEAR(t, finished, 1e-6f) << "stage " << s << " point " << i;
            } else {
                // An earlier stage stops short of the finished edge, never past it.
                EXPECT_GE(stage.isRight ? t - finished : finished - t, -1e-6f) << "stage " << s << " point " << i;
            }
        }
    }
}

TEST_P(EveryDesign, EveryWheelIsInTheLayoutsRangeAndCanCutItsTarget) {
    const BladePlan plan = G::Generate(GetParam());
    for (size_t s = 0; s < plan.stages.size(); ++s) {
        const StagePlan& stage = plan.stages[s];
        const WheelPlan& wheel = stage.wheel;
        EXPECT_GE(wheel.size.x, 0.5f - 1e-6f);
        EXPECT_LE(wheel.size.x, 1.2f + 1e-6f);
        EXPECT_FLOAT_EQ(wheel.step, G::kWheelStep);
        EXPECT_GE(wheel.edges, 16);
        EXPECT_LE(wheel.edges, 24);
        EXPECT_GE(wheel.rotationSpeed, 360.0f);
        EXPECT_LE(wheel.rotationSpeed, 720.0f);
        const auto samples = WheelProfile::Samples(wheel);
        EXPECT_EQ(samples.size(), static_cast<size_t>(Mathf::RoundToInt(wheel.size.x / wheel.step) + 1));
        for (const auto& sample : samples) {
            EXPECT_GT(sample.depth, 0.04f) << "stage " << s << " (" << wheel.profile << ")";
            EXPECT_LE(sample.depth, G::kMostDepth + 1e-5f) << "stage " << s << " (" << wheel.profile << ")";
        }

        // Every grindable point can be brought exactly to its target without cutting any other
        // point past its own: the outline is what this wheel cuts.
        std::vector<float> extent;
        for (int i = 2; i <= plan.pointsCount - 3; ++i)
            extent.push_back((stage.isRight ? 1.0f : -1.0f) * stage.target[static_cast<size_t>(i)]);
        const auto placements = WheelReach::Placements(extent, samples, plan.step, 1e-5f);
        for (size_t g = 0; g < placements.size(); ++g)
            EXPECT_TRUE(placements[g].found) << "stage " << s << " (" << wheel.profile << ") cannot reach point " << g + 2;

        // A hand reaches every line well inside the drag, and its first push grinds through nothing.
        const G::Comfort comfort = G::Measure(plan, s);
        EXPECT_TRUE(comfort.everyPointReached) << "stage " << s;
        // Where the wheel hangs lower than the hardest line needs, the drag's top comes down to
        // just past it; elsewhere the hardest line lies well inside the drag.
        EXPECT_GE(wheel.dragDrop, 0.0f);
        if (wheel.dragDrop > 0.0f) {
            EXPECT_NEAR(comfort.leastReachRoom, G::kStopRoom, 1e-3f) << "stage " << s;
        } else {
            EXPECT_GE(comfort.leastReachRoom, G::kReachRoom - 1e-4f) << "stage " << s << " (" << wheel.profile << ")";
        }
        EXPECT_GE(comfort.firstMoveRoom, G::kFirstMoveRoom - 1e-4f) << "stage " << s << " (" << wheel.profile << ")";
        // Wherever along the drag a straight push can break the blade, it goes on well past the
        // first line under the wheel before it does.
        EXPECT_GE(comfort.breakRoom, G::kBreakGap - 1e-4f) << "stage " << s << " (" << wheel.profile << ")";
    }
}

TEST_P(EveryDesign, HasTheLayersAndPlaceItsFamilyCallsFor) {
    const WeaponDesign& design = GetParam();
    const BladePlan plan = G::Generate(design);
    const bool axe = design.family == "double-axe" || design.family == "hatchet";
    EXPECT_EQ(plan.by > 0.2f, axe);
    const bool around = design.family == "dagger" || design.family == "broadsword" || design.family == "spear";
    const int layers = design.family == "double-axe" ? 2
                       : design.family == "shuriken" ? (design.layers >= 3 ? design.layers : 4)
                       : around                      ? design.layers
                                                     : 1;
    ASSERT_EQ(plan.layers.size(), static_cast<size_t>(layers));
    EXPECT_EQ(plan.handle.around, around ? layers : 1);
    if (layers == 1) {
        EXPECT_EQ(plan.layers[0].position, Vec3::zero());
        EXPECT_EQ(plan.layers[0].eulerAngles, Vec3::zero());
    } else {
        EXPECT_EQ(plan.centerX, 0.0f);  // the layers sit around the weapon's axis
        for (int i = 1; i < layers; ++i) EXPECT_NE(plan.layers[static_cast<size_t>(i)].eulerAngles, plan.layers[0].eulerAngles);
    }
    EXPECT_GT(plan.rightBlade, 0.0f);  // every blade has at least one edge to sharpen
}

INSTANTIATE_TEST_SUITE_P(Families, EveryDesign, ::testing::ValuesIn(test::EveryFamily()),
                         [](const ::testing::TestParamInfo<WeaponDesign>& info) {
                             std::string name = info.param.family + "_" + std::to_string(info.param.stages) + "_" +
                                                std::to_string(info.param.seed);
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

TEST(BladeGenerator, TheSameDesignAlwaysMakesTheSameBlade) {
    const WeaponDesign design = test::Design("kukri", 3, 0.8f, 1.1f, 0.4f, 5);
    const BladePlan a = G::Generate(design), b = G::Generate(design);
    EXPECT_EQ(a.vertices, b.vertices);
    ASSERT_EQ(a.stages.size(), b.stages.size());
    for (size_t s = 0; s < a.stages.size(); ++s) {
        EXPECT_EQ(a.stages[s].target, b.stages[s].target);
        EXPECT_EQ(a.stages[s].wheel.size, b.stages[s].wheel.size);
    }
}

TEST(BladeGenerator, AOneStageKnifeGrindsOnlyItsEdge) {
    const BladePlan plan = G::Generate(test::Design("kitchen", 1, 0.6f));
    ASSERT_EQ(plan.stages.size(), 1u);
    EXPECT_TRUE(plan.stages[0].isRight);
    // A dagger has two edges to grind, so one stage is not enough for it.
    EXPECT_EQ(G::Generate(test::Design("dagger", 1)).stages.size(), 2u);
}

TEST(BladeGenerator, AHollowInTheEdgeGetsAWheelThatReachesIntoIt) {
    // The kukri's edge turns in above the handle: a straight wheel would bridge the hollow.
    const BladePlan plan = G::Generate(test::Design("kukri", 2));
    const StagePlan& edge = plan.stages.front();
    EXPECT_NE(edge.wheel.profile, "straight");
    const int P = plan.pointsCount;
    const auto at = [&](int i) { return edge.target[static_cast<size_t>(i)]; };
    int lowest = 2;
    for (int i = 2; i < P / 2; ++i)
        if (at(i) < at(lowest)) lowest = i;
    EXPECT_GT(lowest, 2);
    EXPECT_LT(at(lowest), at(2) - 0.004f);
}

TEST(BladeGenerator, AnUnknownFamilyIsLoggedAndDrawnAsTheFirst) {
    test::LogCapture log;
    WeaponDesign spork = test::Design("spork", 2);
    spork.name = "Spork";
    const BladePlan plan = G::Generate(spork);
    EXPECT_TRUE(log.Logged("weapon \"Spork\": unknown family \"spork\"; drawn as a kitchen"))
        << ::testing::PrintToString(log.lines());
    const BladePlan kitchen = G::Generate(test::Design("kitchen", 2));
    EXPECT_EQ(plan.vertices.size(), kitchen.vertices.size()) << "a whole blade in the row layout";
    EXPECT_EQ(plan.stages.size(), kitchen.stages.size());
}

TEST(BladeGenerator, MeshesKeepTheRowsAndFaceOutwards) {
    const BladePlan plan = G::Generate(test::Design("broadsword", 2));
    const int P = plan.pointsCount;
    const auto blade = G::BladeMesh(plan);
    EXPECT_EQ(blade->vertexCount(), 6 * P);
    EXPECT_EQ(blade->subMeshCount(), 2);
    for (int k = 0; k < blade->vertexCount(); ++k) EXPECT_EQ(blade->uv()[k], blade->vertices()[k].xy());
    // The flat in the middle of the face half looks along +z.
    const Vec3 middle = blade->normals()[static_cast<size_t>(2 * P + P / 2)];
    EXPECT_GT(middle.z, 0.9f);
    // The base cap faces down the blade, the tip cap up it.
    EXPECT_LT(blade->normals()[1].y, -0.9f);
    EXPECT_GT(blade->normals()[static_cast<size_t>(P - 2)].y, 0.9f);

    const auto strip = G::StripMesh(plan);
    EXPECT_EQ(strip->vertexCount(), 2 * P);
    for (const Vec3& v : strip->vertices()) EXPECT_LT(v.z, -plan.size.z);  // outside the stack's back
}

}  // namespace
}  // namespace ws


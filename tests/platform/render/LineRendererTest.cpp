/*
 * Checks the camera-facing ribbon built from a list of points: its width, colour and uv along the
 * length, its mitred joints, closed loops, local positions and the lines that yield no geometry.
 * Each test makes a line in the fixture's scene, builds it against the fixture's camera and
 * measures the vertices, which come in pairs, one pair across the strip for each point. Since the
 * ribbon turns towards the camera, the camera must be placed before Build is called.
 */
#include "platform/render/LineRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "GeometryFixture.h"
#include "support/LogCapture.h"
#include "support/MathExpect.h"
#include "platform/scene/Transform.h"

namespace ws {
namespace {

using test::Near;

class LineRendererTest : public test::GeometryFixture {
protected:
    LineRenderer& MakeLine(std::vector<Vec3> positions) {
        auto& line = scene.CreateObject("line").AddComponent<LineRenderer>();
        line.positions(std::move(positions));
        return line;
    }
};

// Vertices 2i and 2i + 1 are the strip's two edges at point i, so their distance is the width
// there, with any widening by a mitre included.
float PairWidth(const Geometry& geometry, size_t pair) {
    return Vec3::Distance(geometry.vertices[2 * pair].position, geometry.vertices[2 * pair + 1].position);
}

// The middle point sits three quarters of the way along, so width and colour follow distance, not index.
TEST_F(LineRendererTest, WidthColourAndUvFollowTheLengthFromStartToEnd) {
    LineRenderer& line = MakeLine({{-1, 0, 0}, {0.5f, 0, 0}, {1, 0, 0}});
    line.startWidth(0.2f);
    line.endWidth(0.6f);
    line.startColor(Color::red());
    line.endColor(Color::blue());
    const auto out = Build(line);
    ASSERT_EQ(out.size(), 1u);
    const Geometry& g = out[0];
    // Three points give three pairs, and two segments of two triangles each give 12 indices.
    ASSERT_EQ(g.vertices.size(), 6u);
    EXPECT_EQ(g.indices.size(), 12u);
    EXPECT_EQ(g.material, line.material());
    EXPECT_EQ(g.material->shader(), "Unlit");
    EXPECT_TRUE(g.material->transparent());

    EXPECT_NEAR(PairWidth(g, 0), 0.2f, 1e-5f);
    // The line is 2 long and the middle point is 1.5 along, so the width is 0.2 + 0.75 * (0.6 -
    // 0.2) = 0.5.
    EXPECT_NEAR(PairWidth(g, 1), 0.5f, 1e-5f);
    EXPECT_NEAR(PairWidth(g, 2), 0.6f, 1e-5f);
    EXPECT_TRUE(Color::Approximately(g.vertices[0].color, Color::red()));
    EXPECT_TRUE(Color::Approximately(g.vertices[3].color, Color(0.25f, 0, 0.75f, 1)));
    EXPECT_TRUE(Color::Approximately(g.vertices[5].color, Color::blue()));
    EXPECT_FLOAT_EQ(g.vertices[0].uv.x, 0.0f);
    EXPECT_FLOAT_EQ(g.vertices[2].uv.x, 0.75f);
    EXPECT_FLOAT_EQ(g.vertices[5].uv.x, 1.0f);
    // One edge has v = 0 and the other v = 1; the sum leaves open which is which.
    EXPECT_FLOAT_EQ(g.vertices[4].uv.y + g.vertices[5].uv.y, 1.0f);
}

// Every cross-strip edge is square to the line of sight, and at the ends square to the segment too.
TEST_F(LineRendererTest, RibbonFacesTheCameraFromAnyAngle) {
    const std::vector<Vec3> points{{-1, 0, 0}, {0, 1, 1}, {1, -0.5f, 2}, {2, 0.5f, 0}, {2.5f, 2, -1}};
    LineRenderer& line = MakeLine(points);
    line.width(0.3f);
    for (const Vec3 euler : {Vec3{0, 0, 0}, Vec3{40, 0, 0}, Vec3{0, 70, 0}, Vec3{-30, 120, 15}}) {
        camera->transform().rotation(Quat::Euler(euler));
        // The rotation is set first because forward() depends on it. Stepping back 12 along it
        // keeps the line ahead of the camera at every angle.
        camera->transform().position(Vec3{0.5f, 0.5f, 0.5f} - camera->transform().forward() * 12.0f);
        const auto out = Build(line);
        ASSERT_EQ(out.size(), 1u);
        const auto& v = out[0].vertices;
        EXPECT_LT(Sideways(out[0]), 1e-4f) << "camera turned " << test::Show(euler);
        // Only the first and last pairs are square to a segment; the pairs between are mitred
        // across two segments.
        EXPECT_NEAR(Vec3::Dot((v[1].position - v[0].position).normalized(), (points[1] - points[0]).normalized()), 0,
                    1e-4f);
        EXPECT_NEAR(Vec3::Dot((v[9].position - v[8].position).normalized(), (points[4] - points[3]).normalized()), 0,
                    1e-4f);
    }
}

// A line bent at `degrees` in the view plane: the joint widens by 1 / cos(half the turn), capped.
struct MitreCase {
    float degrees;
    // Expected width at the joint as a multiple of the line's width.
    float stretch;
};

TEST_F(LineRendererTest, JointsAreMitredUpToTheLimit) {
    const float limit = RibbonBuilder::kMitreLimit;
    // A turn of 90 gives 1 / cos 45 = 1.41421 and 120 gives 1 / cos 60 = 2. At 170 the formula
    // would give about 11.5 and at 180, a full reversal, it has no finite value, so both take the
    // limit.
    for (const MitreCase c : {MitreCase{0, 1}, MitreCase{90, std::sqrt(2.0f)}, MitreCase{120, 2.0f},
                              MitreCase{170, limit}, MitreCase{180, limit}}) {
        const float turn = c.degrees * Mathf::kDeg2Rad;
        LineRenderer& line = MakeLine({{-1, 0, 0}, {0, 0, 0}, {std::cos(turn), std::sin(turn), 0}});
        line.width(0.1f);
        const auto out = Build(line);
        ASSERT_EQ(out.size(), 1u);
        EXPECT_NEAR(PairWidth(out[0], 1), 0.1f * c.stretch, 1e-4f) << c.degrees << " degrees";
        // The end pair has no joint and keeps the plain width.
        EXPECT_NEAR(PairWidth(out[0], 2), 0.1f, 1e-5f);
    }
}

TEST_F(LineRendererTest, LocalPositionsFollowTheTransform) {
    LineRenderer& line = MakeLine({{0, 0, 0}, {1, 0, 0}});
    line.useWorldSpace(false);
    line.transform().position({0, 5, 0});
    line.transform().eulerAngles({0, 0, 90});
    const auto out = Build(line);
    ASSERT_EQ(out.size(), 1u);
    // The middle of the last pair is the point itself, free of the width. Turning (1, 0, 0) by 90
    // about z gives (0, 1, 0), and the position lifts it to (0, 6, 0).
    const Vec3 end = (out[0].vertices[2].position + out[0].vertices[3].position) * 0.5f;
    EXPECT_TRUE(Near(end, {0, 6, 0}));
}

TEST_F(LineRendererTest, LoopClosesOnTheFirstPointWithOneMitredJoint) {
    LineRenderer& line = MakeLine({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    line.loop(true);
    line.width(0.1f);
    const auto out = Build(line);
    ASSERT_EQ(out.size(), 1u);
    const auto& v = out[0].vertices;
    // Four points plus the first one repeated make five pairs. The repeat is needed because that
    // spot carries u = 0 at the start and u = 1 at the end.
    ASSERT_EQ(v.size(), 10u);
    EXPECT_TRUE(Near(v[0].position, v[8].position));
    EXPECT_TRUE(Near(v[1].position, v[9].position));
    EXPECT_NEAR(PairWidth(out[0], 0), 0.1f * std::sqrt(2.0f), 1e-5f);
    EXPECT_FLOAT_EQ(v[9].uv.x, 1.0f);
}

TEST_F(LineRendererTest, DegenerateLinesDrawNothing) {
    test::LogCapture log;
    LineRenderer& line = MakeLine({{1, 1, 1}});
    EXPECT_TRUE(Build(line).empty());
    line.positions({{1, 1, 1}, {1, 1, 1}, {1, 1, 1}});
    EXPECT_TRUE(Build(line).empty());
    // Valid indices are 0 to 2; this one is reported and does not lengthen the line.
    line.SetPosition(3, {0, 0, 0});
    EXPECT_TRUE(log.Logged("outside"));
    line.material(nullptr);
    // Gives the line a real length again, so the absent material is the only reason left for
    // drawing nothing.
    line.SetPosition(2, {0, 0, 0});
    EXPECT_TRUE(Build(line).empty());
}

}  // namespace
}  // namespace ws

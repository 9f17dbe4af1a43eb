/*
 * Tests 4x4 transforms against independent arithmetic: TRS against quaternion and vector maths,
 * inverses against the identity, and projections against corners of the view volume. The poses in
 * kPoses are shared by several tests and run from the plain identity to a mirrored, nearly flat
 * one. Storage is column-major and vectors are multiplied on the right, so in a product the
 * rightmost matrix acts first.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "support/MathExpect.h"
#include "platform/math/Matrix4.h"

namespace ws {
namespace {

using test::Near;

::testing::AssertionResult NearIdentity(const Matrix4& a, float tolerance = 1e-5f) {
    const Matrix4 identity = Matrix4::identity();
    for (int i = 0; i < 16; ++i)
        if (std::fabs(a.m[i] - identity.m[i]) > tolerance)
            return ::testing::AssertionFailure() << "element " << i << " is " << a.m[i];
    return ::testing::AssertionSuccess();
}

struct Pose {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
};

// The last pose has a determinant of -1 * 1 * 0.01 = -0.01, so an inverse that rejects small or
// negative determinants as singular would fail on it. Tests also pick poses by index, so keep the
// order when adding one.
const Pose kPoses[] = {
    {{0, 0, 0}, Quat::identity(), {1, 1, 1}},
    {{1, -2, 3}, Quat::Euler(30, 60, 90), {1, 1, 1}},
    {{-5, 0.5f, 12}, Quat::Euler(-80, 200, 15), {2, 0.5f, 3}},
    {{100, 200, -300}, Quat::AngleAxis(33, {1, 1, 0}), {-1, 1, 0.01f}},  // mirrored, squashed
};

TEST(Matrix4, TrsAgreesWithQuatTimesVec) {
    const Vec3 points[] = {{0, 0, 0}, {1, 0, 0}, {0.5f, -2, 7}};
    for (const Pose& pose : kPoses) {
        const Matrix4 trs = Matrix4::TRS(pose.position, pose.rotation, pose.scale);
        for (Vec3 p : points) {
            const Vec3 expected = pose.position + pose.rotation * Vec3::Scale(pose.scale, p);
            EXPECT_TRUE(Near(trs.MultiplyPoint3x4(p), expected, 1e-4f));
            EXPECT_TRUE(Near(trs.MultiplyPoint(p), expected, 1e-4f));
            // Same expectation without the position: MultiplyVector transforms directions and must
            // ignore translation.
            EXPECT_TRUE(Near(trs.MultiplyVector(p), pose.rotation * Vec3::Scale(pose.scale, p), 1e-4f));
        }
        // The scene reads the world position straight out of the last column.
        EXPECT_EQ((Vec3{trs.m[12], trs.m[13], trs.m[14]}), pose.position);
        EXPECT_EQ(trs.GetColumn(3)[0], pose.position.x);
        EXPECT_EQ(trs.GetRow(1)[3], pose.position.y);
        EXPECT_EQ(trs.GetRow(3), (std::array<float, 4>{0, 0, 0, 1}));
    }
}

TEST(Matrix4, ProductsApplyTheRightOneFirst) {
    const Quat turn = Quat::AngleAxis(90, Vec3::up());
    const Matrix4 m = Matrix4::Translate({10, 0, 0}) * Matrix4::Rotate(turn) * Matrix4::Scale({2, 2, 2});
    // Scale turns (0, 0, 1) into (0, 0, 2), the quarter turn about up makes it (2, 0, 0), and the
    // translation adds 10.
    EXPECT_TRUE(Near(m.MultiplyPoint({0, 0, 1}), {12, 0, 0}));
    // This pose combines a real rotation with unequal scale factors, where swapping rotation and
    // scale would change the matrix.
    const Pose& pose = kPoses[2];
    const Matrix4 trs = Matrix4::TRS(pose.position, pose.rotation, pose.scale);
    const Matrix4 chained =
        Matrix4::Translate(pose.position) * Matrix4::Rotate(pose.rotation) * Matrix4::Scale(pose.scale);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(trs.m[i], chained.m[i], 1e-5f) << i;
}

TEST(Matrix4, InverseUndoesTrsAndProjections) {
    for (const Pose& pose : kPoses) {
        const Matrix4 trs = Matrix4::TRS(pose.position, pose.rotation, pose.scale);
        EXPECT_TRUE(NearIdentity(trs * trs.inverse(), 1e-4f));
        EXPECT_TRUE(NearIdentity(trs.inverse() * trs, 1e-4f));
        const Vec3 p{3, -1, 2};
        // The tolerance is looser because undoing a scale of 0.01 multiplies rounding errors by
        // 100, on top of positions in the hundreds.
        EXPECT_TRUE(Near(trs.inverse().MultiplyPoint3x4(trs.MultiplyPoint3x4(p)), p, 1e-3f));
    }
    // A perspective matrix does not end in the row 0, 0, 0, 1, so a shortcut inverse meant for
    // affine matrices would fail here.
    const Matrix4 projection = Matrix4::Perspective(60, 16.0f / 9.0f, 0.1f, 100);
    EXPECT_TRUE(NearIdentity(projection * projection.inverse(), 1e-4f));
    const Matrix4 ortho = Matrix4::Ortho(-4, 6, -1, 3, 0.5f, 20);
    EXPECT_TRUE(NearIdentity(ortho.inverse() * ortho, 1e-5f));
}

TEST(Matrix4, SingularInverseIsAllZeros) {
    const Matrix4 flat = Matrix4::Scale({1, 0, 1});
    EXPECT_EQ(flat.determinant(), 0);
    // Dividing by the zero determinant would fill the result with infinities or NaN; callers get a
    // default Matrix4 instead.
    EXPECT_EQ(flat.inverse(), Matrix4{});
    EXPECT_FLOAT_EQ(Matrix4::Scale({2, 3, 4}).determinant(), 24);
}

TEST(Matrix4, ProjectionsMapTheViewVolumeToClipSpace) {
    // View space looks down -z; near lands on clip z = -1 and far on +1.
    const Matrix4 p = Matrix4::Perspective(90, 2, 1, 10);
    // With 90 degrees vertically and an aspect of 2, the half height equals the distance and the
    // half width is twice that. Hence (2, 1) is the corner at distance 1 and x = -20 the left edge
    // at distance 10. These results need MultiplyPoint to divide by w.
    EXPECT_TRUE(Near(p.MultiplyPoint({0, 0, -1}), {0, 0, -1}));
    EXPECT_TRUE(Near(p.MultiplyPoint({0, 0, -10}), {0, 0, 1}));
    EXPECT_TRUE(Near(p.MultiplyPoint({2, 1, -1}), {1, 1, -1}));  // 90 degrees: the edge at distance 1
    EXPECT_TRUE(Near(p.MultiplyPoint({-20, 0, -10}), {-1, 0, 1}));

    const Matrix4 o = Matrix4::Ortho(-4, 6, -1, 3, 0.5f, 20);
    // Opposite corners of the box, left-bottom-near and right-top-far, must land on opposite
    // corners of the clip cube; the volume is off centre, so the offset terms are tested as well.
    EXPECT_TRUE(Near(o.MultiplyPoint({-4, -1, -0.5f}), {-1, -1, -1}));
    EXPECT_TRUE(Near(o.MultiplyPoint({6, 3, -20}), {1, 1, 1}));
}

TEST(Matrix4, TransposeSwapsRowsAndColumns) {
    Matrix4 m;
    // Each element holds its own index, so a misplaced one shows where it came from.
    for (int i = 0; i < 16; ++i) m.m[i] = static_cast<float>(i);
    const Matrix4 t = m.transpose();
    EXPECT_EQ(t.GetRow(0), m.GetColumn(0));
    EXPECT_EQ(t(1, 3), m(3, 1));
    EXPECT_EQ(m(1, 3), 13.0f);  // column-major: (row 1, column 3) is m[13]
    EXPECT_EQ(t.transpose(), m);
}

}  // namespace
}  // namespace ws

/*
 * Checks how a camera maps between screen and world, how it picks its aspect, which camera counts
 * as the main one, and which settings it refuses. Expected values come either from hand-computed
 * tables or from a second route through the view and projection matrices, so that the direct
 * conversions are not merely compared with themselves. The cameras live in the fixture's scene,
 * and they read the screen size shared by the process, so a test that needs another size sets it
 * before asking for a projection.
 */
#include "platform/render/Camera.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "support/LogCapture.h"
#include "support/MathExpect.h"
#include "platform/render/Screen.h"
#include "platform/scene/Scene.h"

namespace ws {
namespace {

using test::Near;

// Every test starts on the default portrait screen and leaves it so.
class CameraTest : public ::testing::Test {
protected:
    void SetUp() override { Screen::size(540, 960); }
    void TearDown() override { Screen::size(540, 960); }

    // Each call adds one more camera to the scene, and all of them stay until the scene goes or a
    // test destroys them.
    Camera& MakeCamera(Vec3 position, Vec3 euler = Vec3::zero(), std::string name = "cam") {
        GameObject& go = scene.CreateObject(std::move(name));
        go.transform().position(position);
        go.transform().eulerAngles(euler);
        return go.AddComponent<Camera>();
    }

    Scene scene;
};

struct RayCase {
    std::string name;
    Vec3 euler;
    bool orthographic;
    Vec3 screen;
    Vec3 origin;
    Vec3 direction;
};

// GoogleTest finds this by argument lookup and prints the case's name in failure messages instead
// of its raw bytes.
void PrintTo(const RayCase& c, std::ostream* out) { *out << c.name; }

class CameraRays : public CameraTest, public ::testing::WithParamInterface<RayCase> {};

// The camera stands at (0, 1, -10) on a 540 x 960 screen with a 60 degree vertical view. At
// depth 1 the view is tan 30 = 0.57735 high and 0.57735 * 9/16 = 0.32476 wide (half-extents);
// the near plane is 0.3 away. Turned 90 about y, the camera's forward is +x and its right is -z.
TEST_P(CameraRays, StartOnTheNearPlaneThroughTheScreenPoint) {
    const RayCase& c = GetParam();
    Camera& camera = MakeCamera({0, 1, -10}, c.euler);
    camera.orthographic(c.orthographic);
    const Ray ray = camera.ScreenPointToRay(c.screen);
    // The ray starts on the near plane, not at the camera: for the bottom left corner, y is 1 -
    // 0.3 * 0.57735 = 0.82679 and x is -0.3 * 0.32476 = -0.09743. The direction is (-0.32476,
    // -0.57735, 1) brought to unit length.
    EXPECT_TRUE(Near(ray.origin, c.origin));
    EXPECT_TRUE(Near(ray.direction, c.direction));
}

// The last argument names each test after its case, so names must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, CameraRays,
    ::testing::Values(
        RayCase{"Centre", {0, 0, 0}, false, {270, 480, 0}, {0, 1, -9.7f}, {0, 0, 1}},
        RayCase{"BottomLeft", {0, 0, 0}, false, {0, 0, 0}, {-0.09743f, 0.82679f, -9.7f}, {-0.27075f, -0.48133f, 0.83368f}},
        RayCase{"TopRight", {0, 0, 0}, false, {540, 960, 0}, {0.09743f, 1.17321f, -9.7f}, {0.27075f, 0.48133f, 0.83368f}},
        RayCase{"BottomRight", {0, 0, 0}, false, {540, 0, 0}, {0.09743f, 0.82679f, -9.7f}, {0.27075f, -0.48133f, 0.83368f}},
        RayCase{"TurnedCentre", {0, 90, 0}, false, {270, 480, 0}, {0.3f, 1, -10}, {1, 0, 0}},
        RayCase{"TurnedBottomLeft", {0, 90, 0}, false, {0, 0, 0}, {0.3f, 0.82679f, -9.90257f}, {0.83368f, -0.48133f, 0.27075f}},
        // Orthographic, half-height 5: the corner ray starts 5 * 9/16 left and 5 down, looking straight ahead.
        RayCase{"OrthographicBottomLeft", {0, 0, 0}, true, {0, 0, 0}, {-2.8125f, -4, -9.7f}, {0, 0, 1}}),
    [](const auto& info) { return info.param.name; });

// GL clip space through the matrices, as the renderer will compute it, then to pixels and depth.
Vec3 ThroughMatrices(const Camera& camera, Vec3 world) {
    // View space looks down -z as in GL, so a point ahead has a negative view.z and the depth
    // returned below is its negation.
    const Vec3 view = camera.worldToCameraMatrix().MultiplyPoint3x4(world);
    const Matrix4 p = camera.projectionMatrix();
    std::array<float, 4> clip{};
    for (int row = 0; row < 4; ++row)
        clip[static_cast<size_t>(row)] = p(row, 0) * view.x + p(row, 1) * view.y + p(row, 2) * view.z + p(row, 3);
    // Dividing by the fourth component takes clip space to -1..1, which is then stretched to
    // pixels: 0 lands on half the width. In perspective that component is negative behind the
    // camera, which flips both x and y.
    return {(clip[0] / clip[3] + 1) * 0.5f * Screen::width(), (clip[1] / clip[3] + 1) * 0.5f * Screen::height(), -view.z};
}

TEST_F(CameraTest, WorldToScreenAgreesWithTheMatricesAndRoundTrips) {
    // The last point lies behind the camera, so agreement and the round trip are checked for
    // negative depth too.
    const std::vector<Vec3> points = {{0, 1, 0}, {3, -2, 5}, {-4, 6, 40}, {0.5f, 1, -9}, {2, 3, -30}};
    for (const bool orthographic : {false, true}) {
        Camera& camera = MakeCamera({1, 2, -12}, {20, -35, 10});
        camera.orthographic(orthographic);
        for (const Vec3& world : points) {
            const Vec3 screen = camera.WorldToScreenPoint(world);
            // This tolerance is in pixels for x and y, hence looser than the one in world units
            // below.
            EXPECT_TRUE(Near(screen, ThroughMatrices(camera, world), 2e-3f)) << test::Show(world);
            EXPECT_TRUE(Near(camera.ScreenToWorldPoint(screen), world, 1e-3f)) << test::Show(world);
        }
    }
}

TEST_F(CameraTest, PointsAheadLandWhereTheirRayWasCastAndBehindReadNegativeDepth) {
    Camera& camera = MakeCamera({0, 1, -10});
    EXPECT_TRUE(Near(camera.WorldToScreenPoint({0, 1, -5}), {270, 480, 5}));

    const Ray ray = camera.ScreenPointToRay({100, 700, 0});
    // Any distance along the ray must project back to the same pixel. Depth is left unchecked
    // because 25 is measured along the slanted ray, not along the camera's forward.
    const Vec3 along = camera.WorldToScreenPoint(ray.GetPoint(25));
    EXPECT_NEAR(along.x, 100, 1e-2f);
    EXPECT_NEAR(along.y, 700, 1e-2f);

    // Behind, up and to the right: depth -5, and the projection comes out mirrored, as GL's would.
    const Vec3 behind = camera.WorldToScreenPoint({1, 2, -15});
    EXPECT_FLOAT_EQ(behind.z, -5);
    EXPECT_LT(behind.x, 270);
    EXPECT_LT(behind.y, 480);
}

TEST_F(CameraTest, AspectComesFromTheScreenUnlessSet) {
    struct AspectCase {
        int width, height;
        Vec3 topRightAtDepth10;  // half-height 10 tan 30 = 5.7735; half-width that times the aspect
    };
    for (const AspectCase& c : {AspectCase{540, 960, {3.24760f, 5.77350f, 10}}, AspectCase{960, 540, {10.26400f, 5.77350f, 10}}}) {
        Screen::size(c.width, c.height);
        Camera& camera = MakeCamera(Vec3::zero());
        // No aspect has been set here, so it follows the screen: 540 / 960 = 0.5625, which makes
        // the half-width at depth 10 5.7735 * 0.5625 = 3.2476.
        EXPECT_FLOAT_EQ(camera.aspect(), static_cast<float>(c.width) / c.height);
        EXPECT_TRUE(Near(camera.WorldToScreenPoint(c.topRightAtDepth10), {float(c.width), float(c.height), 10}, 1e-2f));
        EXPECT_TRUE(Near(camera.ScreenToWorldPoint({float(c.width), float(c.height), 10}), c.topRightAtDepth10, 1e-4f));
    }

    Camera& fixed = MakeCamera(Vec3::zero());
    fixed.aspect(2.0f);
    Screen::size(100, 100);
    // A set aspect survives a change of screen size; only after ResetAspect does the camera follow
    // the 100 x 100 screen again.
    EXPECT_EQ(fixed.aspect(), 2.0f);
    fixed.ResetAspect();
    EXPECT_EQ(fixed.aspect(), 1.0f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledMarkedCameraElseTheFirstEnabled) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& first = MakeCamera(Vec3::zero(), Vec3::zero(), "first");
    Camera& marked = MakeCamera(Vec3::zero(), Vec3::zero(), "marked");
    EXPECT_EQ(Camera::main(), &first);

    marked.isMain(true);
    EXPECT_EQ(Camera::main(), &marked);
    // A camera on an inactive object does not count as enabled, so the mark alone does not keep it
    // main.
    marked.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), &first);
    first.enabled(false);
    EXPECT_EQ(Camera::main(), nullptr);

    marked.gameObject().SetActive(true);
    EXPECT_EQ(Camera::main(), &marked);
    scene.DestroyImmediate(marked.gameObject());
    EXPECT_EQ(Camera::main(), nullptr);
    // The first camera still exists but has been disabled since the step above, so the list holds
    // enabled cameras only.
    EXPECT_TRUE(Camera::allCameras().empty());
}

TEST_F(CameraTest, InvalidSettingsAreRefusedWithAWarning) {
    Camera& camera = MakeCamera(Vec3::zero());
    // The capture has to exist before the setters run, or their warnings would go unseen.
    test::LogCapture log;
    camera.fieldOfView(180);
    camera.nearClipPlane(0);
    // This is closer than the near plane, which still stands at 0.3 because the call above was
    // refused.
    camera.farClipPlane(0.1f);
    camera.aspect(-1);
    camera.orthographicSize(0);
    Screen::size(0, 960);
    // One warning for each refused call, the screen's included; the old values must remain in
    // place.
    EXPECT_EQ(log.lines().size(), 6u);
    EXPECT_TRUE(log.Logged("Camera: field of view 180"));
    EXPECT_EQ(camera.fieldOfView(), 60);
    EXPECT_EQ(camera.nearClipPlane(), 0.3f);
    EXPECT_EQ(camera.farClipPlane(), 1000);
    EXPECT_EQ(camera.orthographicSize(), 5);
    EXPECT_EQ(Screen::width(), 540);
}

}  // namespace
}  // namespace ws

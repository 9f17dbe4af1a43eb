#include <cmath>

#include "PhysicsFixture.h"
#include "platform/physics/ColliderShape.h"

namespace ws {
namespace {

using BodyTest = PhysicsTest;

// Boxes and hulls of the game's sizes land on the floor and rest at their own half height:
// margins do not inflate them and the object's lossy scale counts.
TEST_F(BodyTest, FallingBodiesComeToRestOnTheFloorAtTheirTrueSize) {
    struct Case {
        const char* name;
        bool hull;
        Vec3 size;
        Vec3 scale;
        float restHeight;  // of the object's centre above the floor
    };
    const Case cases[] = {
        {"box", false, {0.1f, 0.1f, 0.1f}, {1, 1, 1}, 0.05f},
        {"scaled box", false, {0.1f, 0.1f, 0.1f}, {1, 3, 1}, 0.15f},
        {"hull", true, {0.1f, 0.1f, 0.1f}, {1, 1, 1}, 0.05f},
        {"small piece", true, {0.03f, 0.03f, 0.03f}, {1, 1, 1}, 0.015f},
        {"thin scaled hull", true, {0.2f, 0.2f, 0.2f}, {1, 0.1f, 1}, 0.01f},
    };
    Floor();
    std::vector<Rigidbody*> bodies;
    float x = -1.5f;
    for (const Case& c : cases) {
        Rigidbody& body = c.hull ? HullBody({x, 0.3f, 0}, c.size, c.name) : BoxBody({x, 0.3f, 0}, c.size, c.name);
        body.transform().localScale(c.scale);
        bodies.push_back(&body);
        x += 0.6f;
    }
    Run(150);
    for (size_t i = 0; i < bodies.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_NEAR(bodies[i]->transform().position().y, kFloorTop + cases[i].restHeight, 0.001f);
        EXPECT_LT(bodies[i]->velocity().magnitude(), 0.01f);
        EXPECT_LT(Quat::Angle(bodies[i]->transform().rotation(), Quat::identity()), 1.0f);
    }
}

// A kinematic body takes its transform's world pose each step, through a turning parent, and
// sweeps a dynamic body out of its way.
TEST_F(BodyTest, KinematicBodyFollowsItsParentsTurnAndPushesADynamicOne) {
    GameObject& hub = scene.CreateObject("hub");
    GameObject& arm = scene.CreateObject("arm", &hub.transform());
    arm.transform().localPosition({0.5f, 0, 0});
    arm.AddComponent<BoxCollider>(Vec3::zero(), Vec3{0.1f, 0.1f, 0.1f});
    Rigidbody& kinematic = arm.AddComponent<Rigidbody>();
    kinematic.isKinematic(true);
    // In the arm's way a quarter turn round; turning by +y takes x towards -z.
    Rigidbody& loose = BoxBody({0, 0, -0.5f}, {0.1f, 0.1f, 0.1f});
    loose.useGravity(false);

    for (int i = 1; i <= 30; ++i) {
        hub.transform().localEulerAngles({0, 4.0f * i, 0});
        Physics::Simulate(kStep);
        EXPECT_TRUE(Vec3::Approximately(kinematic.worldCenterOfMass(), arm.transform().position())) << "step " << i;
    }
    EXPECT_TRUE(Vec3::Approximately(arm.transform().position(), Quat::Euler(0, 120, 0) * Vec3{0.5f, 0, 0}));
    EXPECT_GT(loose.velocity().magnitude(), 0.5f);
    // Pushed out along the arm's tangent, towards -x at the quarter turn.
    EXPECT_LT(loose.transform().position().x, -0.05f);
}

TEST_F(BodyTest, DragSlowsMotionByItsRatePerSecond) {
    struct Case {
        float drag;
        float after;  // of the speed left after one second
    };
    for (const Case c : {Case{0.0f, 1.0f}, Case{1.0f, std::exp(-1.0f)}, Case{3.0f, std::exp(-3.0f)}}) {
        SCOPED_TRACE(c.drag);
        Rigidbody& body = BoxBody({0, 0, 0}, {0.1f, 0.1f, 0.1f});
        body.useGravity(false);
        body.drag(c.drag);
        body.angularDrag(c.drag);
        body.velocity({1, 0, 0});
        body.angularVelocity({0, 1, 0});
        Run(50);
        EXPECT_NEAR(body.velocity().x, c.after, 0.05f * c.after);
        EXPECT_NEAR(body.angularVelocity().y, c.after, 0.05f * c.after);
        scene.DestroyImmediate(body.gameObject());
    }
}

TEST_F(BodyTest, KinematicStopsWhereItIsAndLetsGoWithItsLastMove) {
    Rigidbody& body = BoxBody({0, 1, 0}, {0.1f, 0.1f, 0.1f});
    Run(10);
    ASSERT_LT(body.velocity().y, -1.0f);

    body.isKinematic(true);
    const Vec3 held = body.transform().position();
    EXPECT_EQ(body.velocity(), Vec3::zero());
    Run(10);
    EXPECT_EQ(body.transform().position(), held);

    // Moved 0.1 a step, then let go: it carries on at that speed and gravity takes over.
    for (int i = 1; i <= 3; ++i) {
        body.MovePosition(held + Vec3{0.1f * i, 0, 0});
        Physics::Simulate(kStep);
    }
    body.isKinematic(false);
    EXPECT_NEAR(body.velocity().x, 0.1f / kStep, 0.01f);
    Run(5);
    EXPECT_NEAR(body.transform().position().x, held.x + 0.3f + 5 * 0.1f, 0.01f);
    EXPECT_LT(body.transform().position().y, held.y - 0.01f);
}

// Moves reach their targets in one step, kinematic or dynamic; a driven dynamic body is not
// turned aside by the body it meets but pushes it.
TEST_F(BodyTest, MovesReachTheirTargetsAndDrivenBodiesPushThrough) {
    for (const bool kinematic : {true, false}) {
        SCOPED_TRACE(kinematic ? "kinematic" : "dynamic");
        Rigidbody& mover = BoxBody({0, 0, 0}, {0.3f, 0.3f, 0.02f});
        mover.isKinematic(kinematic);
        mover.useGravity(false);
        Rigidbody& obstacle = BoxBody({0, 0, 0.3f}, {0.1f, 0.1f, 0.1f});
        obstacle.useGravity(false);
        obstacle.mass(5);
        for (int i = 1; i <= 10; ++i) {
            const Vec3 target{0, 0, 0.05f * i};
            const Quat turn = Quat::Euler(0, 0, 3.0f * i);
            mover.MovePosition(target);
            mover.MoveRotation(turn);
            EXPECT_EQ(mover.position(), target);
            Physics::Simulate(kStep);
            EXPECT_TRUE(Vec3::Approximately(mover.transform().position(), target)) << "step " << i;
            EXPECT_TRUE(Quat::Approximately(mover.transform().rotation(), turn)) << "step " << i;
        }
        EXPECT_GT(obstacle.transform().position().z, 0.5f);
        EXPECT_GT(obstacle.velocity().z, 1.0f);
        scene.DestroyImmediate(mover.gameObject());
        scene.DestroyImmediate(obstacle.gameObject());
    }
}

// Impulses make the result readable at once: velocity = impulse / mass.
TEST_F(BodyTest, ExplosionPushesAwayWithLinearFalloffAndTurnsFromOffCentre) {
    struct Case {
        const char* name;
        Vec3 blast;
        float radius;
        float upwards;
        Vec3 velocity;     // of the unit cube of mass 1 at the origin, after a blast of 10
        float turnAboutZ;  // sign of the spin it is given
    };
    const Case cases[] = {
        {"face on, 0.5 from the face", {-1, 0, 0}, 5, 0, {9, 0, 0}, 0},
        {"beyond the radius", {-6, 0, 0}, 5, 0, {0, 0, 0}, 0},
        {"no fall-off", {-6, 0, 0}, 0, 0, {10, 0, 0}, 0},
        {"lowered for the direction", {-1, 0, 0}, 5, 0.5f, {9 * std::sqrt(0.5f), 9 * std::sqrt(0.5f), 0}, -1},
        {"inside, towards the centre", {0.2f, 0, 0}, 5, 0, {-10, 0, 0}, 0},
        {"off centre", {-1, 0.4f, 0}, 5, 0, {9, 0, 0}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rigidbody& body = BoxBody({0, 0, 0}, {1, 1, 1});
        body.useGravity(false);
        body.AddExplosionForce(10, c.blast, c.radius, c.upwards, ForceMode::Impulse);
        EXPECT_NEAR(Vec3::Distance(body.velocity(), c.velocity), 0, 1e-3f) << body.velocity().x << " " << body.velocity().y;
        const float spin = body.angularVelocity().z;
        if (c.turnAboutZ == 0)
            EXPECT_NEAR(body.angularVelocity().magnitude(), 0, 1e-4f);
        else
            EXPECT_GT(spin * c.turnAboutZ, 0.1f);
        scene.DestroyImmediate(body.gameObject());
    }
}

TEST_F(BodyTest, ForceModesActOverTheNextStepOrAtOnce) {
    struct Case {
        ForceMode mode;
        float speedAfterAdd;
        float speedAfterStep;
    };
    // A body of mass 2 given 4 along x.
    const Case cases[] = {
        {ForceMode::Force, 0, 4 / 2.0f * kStep},
        {ForceMode::Acceleration, 0, 4 * kStep},
        {ForceMode::Impulse, 2, 2},
        {ForceMode::VelocityChange, 4, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Rigidbody& body = BoxBody({0, 0, 0}, {0.2f, 0.2f, 0.2f});
        body.useGravity(false);
        body.mass(2);
        body.AddForce({4, 0, 0}, c.mode);
        EXPECT_NEAR(body.velocity().x, c.speedAfterAdd, 1e-4f);
        Physics::Simulate(kStep);
        EXPECT_NEAR(body.velocity().x, c.speedAfterStep, 1e-4f);
        Physics::Simulate(kStep);
        EXPECT_NEAR(body.velocity().x, c.speedAfterStep, 1e-4f) << "a force lasts one step";
        scene.DestroyImmediate(body.gameObject());
    }
}

// The game's cut: the piece's hull is rebuilt from the upper half of its mesh, so it drops to
// rest on its new, lower bottom face.
TEST_F(BodyTest, MeshColliderRebuildsItsHullFromANewMesh) {
    Floor();
    Rigidbody& piece = HullBody({0, 0.5f, 0}, {0.2f, 0.2f, 0.2f});
    Run(100);
    ASSERT_NEAR(piece.transform().position().y, kFloorTop + 0.1f, 0.001f);

    auto upper = Primitives::Cube({0.2f, 0.1f, 0.2f});
    std::vector<Vec3> raised = upper->vertices();
    for (Vec3& v : raised) v.y += 0.05f;
    upper->vertices(raised);
    piece.GetComponent<MeshCollider>()->sharedMesh(upper);
    Run(100);
    EXPECT_NEAR(piece.transform().position().y, kFloorTop, 0.001f);
    EXPECT_NEAR(piece.worldCenterOfMass().y, kFloorTop + 0.05f, 0.001f);
}

// A copy made holding the same mesh takes the original's hull rather than building it again; a
// new mesh on either gives that one a hull of its own.
TEST_F(BodyTest, ACopiedPieceSharesItsHullUntilItsMeshChanges) {
    Rigidbody& original = HullBody({0, 0.5f, 0}, {0.2f, 0.2f, 0.2f});
    original.isKinematic(true);
    Rigidbody& copy = scene.Instantiate(original);
    const auto hull = [](const Rigidbody& body) { return ColliderShape::Of(*body.GetComponent<MeshCollider>())->shape(); };
    EXPECT_EQ(hull(copy), hull(original));

    auto half = Primitives::Cube({0.2f, 0.1f, 0.2f});
    copy.GetComponent<MeshCollider>()->sharedMesh(half);
    EXPECT_NE(hull(copy), hull(original));
    EXPECT_NEAR(copy.GetComponent<MeshCollider>()->ClosestPoint({0, 2, 0}).y, 0.55f, 0.001f) << "the copy's own hull";
    EXPECT_NEAR(original.GetComponent<MeshCollider>()->ClosestPoint({0, 2, 0}).y, 0.6f, 0.001f) << "the original's untouched";
}

TEST_F(BodyTest, CopiesTakeTheSettingsButNotTheMotionAndEnterTheWorld) {
    Floor();
    Rigidbody& original = BoxBody({0, 0.5f, 0}, {0.1f, 0.1f, 0.1f});
    original.mass(2.5f);
    original.drag(0.5f);
    original.angularDrag(2);
    original.collisionDetectionMode(CollisionDetectionMode::ContinuousDynamic);
    original.velocity({1, 0, 0});

    Rigidbody& copy = scene.Instantiate(original);
    EXPECT_NE(&copy, &original);
    EXPECT_EQ(copy.mass(), 2.5f);
    EXPECT_EQ(copy.drag(), 0.5f);
    EXPECT_EQ(copy.angularDrag(), 2.0f);
    EXPECT_EQ(copy.collisionDetectionMode(), CollisionDetectionMode::ContinuousDynamic);
    EXPECT_EQ(copy.velocity(), Vec3::zero());
    EXPECT_EQ(copy.GetComponent<BoxCollider>()->attachedRigidbody(), &copy);

    copy.transform().position({1, 0.5f, 0});
    Run(100);
    EXPECT_NEAR(copy.transform().position().y, kFloorTop + 0.05f, 0.001f);
}

}  // namespace
}  // namespace ws

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>  // the points a hull keeps
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>  // counting what the world holds

#include "PhysicsFixture.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/ShapeBuilder.h"

namespace ws {
namespace {

using ColliderTest = PhysicsTest;

int WorldObjects() { return PhysicsWorld::instance().bullet().getNumCollisionObjects(); }

// The same questions to a box collider and to the hull of a cube mesh, turned and scaled alike.
TEST_F(ColliderTest, ClosestPointAndBoundsFollowTheTurnedScaledShape) {
    struct Case {
        const char* name;
        Vec3 query;
        Vec3 closest;
    };
    // A 1 x 1 x 1 shape scaled to 2 x 1 x 1, turned 90 degrees about y (so its long side lies along z), at (0, 1, 0).
    const Case cases[] = {
        {"beyond the long end", {0, 1, 3}, {0, 1, 1}},
        {"beside", {2, 1, 0.5f}, {0.5f, 1, 0.5f}},
        {"past a corner", {2, 3, -4}, {0.5f, 1.5f, -1}},
        {"inside", {0.1f, 1.2f, 0.8f}, {0.1f, 1.2f, 0.8f}},
    };
    GameObject& boxObject = scene.CreateObject("box");
    auto& box = boxObject.AddComponent<BoxCollider>(Vec3{0.25f, 0, 0}, Vec3{1, 1, 1});
    GameObject& hullObject = scene.CreateObject("hull");
    auto& hull = hullObject.AddComponent<MeshCollider>(Primitives::Cube());
    boxObject.transform().localPosition({0, 1, 0.5f});  // its off-centre box ends up round (0, 1, 0)
    for (GameObject* object : {&boxObject, &hullObject}) {
        object->transform().localScale({2, 1, 1});
        object->transform().rotation(Quat::Euler(0, 90, 0));
    }
    hullObject.transform().position({0, 1, 0});
    for (const Collider* collider : {static_cast<const Collider*>(&box), static_cast<const Collider*>(&hull)}) {
        SCOPED_TRACE(collider->gameObject().name());
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_LT(Vec3::Distance(collider->ClosestPoint(c.query), c.closest), 1e-3f);
        }
        const Bounds bounds = collider->bounds();
        EXPECT_LT(Vec3::Distance(bounds.center, {0, 1, 0}), 1e-5f);
        EXPECT_LT(Vec3::Distance(bounds.size, {1, 1, 2}), 1e-5f);
    }
}

// A flat mesh has no volume to hull: it collides as a thin box and rests flat on the floor.
TEST_F(ColliderTest, AFlatMeshIsAThinBox) {
    Floor();
    GameObject& card = scene.CreateObject("card");
    card.transform().position({0, 0.3f, 0});
    card.transform().rotation(Quat::Euler(90, 0, 0));  // the quad lies in the floor's plane
    card.AddComponent<MeshCollider>(Primitives::Quad(0.2f, 0.2f));
    Rigidbody& body = card.AddComponent<Rigidbody>();
    Run(100);
    EXPECT_NEAR(body.transform().position().y, ShapeBuilder::kThinBox * 0.5f, 0.001f);
}

// A finely rounded mesh collides as the hull of its most outstanding points, no farther inside
// the full hull than its rounding; a hull of few points stays as it is.
TEST_F(ColliderTest, AFinelyRoundedHullKeepsItsOutstandingPointsOnly) {
    const struct {
        const char* name;
        std::shared_ptr<Mesh> mesh;
        int most;         // points the hull may keep
        float inside;     // how far its box may fall short of the mesh's
    } cases[] = {
        {"sphere", Primitives::Sphere(0.5f, 24, 16), 26, 0.02f},
        {"cylinder", Primitives::Cylinder(0.5f, 1.0f, 24), ShapeBuilder::kMostHullPoints, 1e-4f},
        {"cube", Primitives::Cube({1, 2, 3}), 8, 1e-5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& object = scene.CreateObject(c.name);
        const MeshCollider& collider = object.AddComponent<MeshCollider>(c.mesh);
        const BuiltShape built = ShapeBuilder::Build(collider, {1, 1, 1});
        const auto* hull = dynamic_cast<const btConvexHullShape*>(built.shape.get());
        ASSERT_NE(hull, nullptr);
        EXPECT_LE(hull->getNumPoints(), c.most);
        btVector3 low, high;
        hull->getAabb(btTransform::getIdentity(), low, high);
        const Vec3 size = c.mesh->bounds().size;
        const float margins = 4 * hull->getMargin();  // the box is padded by the margin, twice over
        EXPECT_NEAR(high.x() - low.x() - margins, size.x, c.inside);
        EXPECT_NEAR(high.y() - low.y() - margins, size.y, c.inside);
        EXPECT_NEAR(high.z() - low.z() - margins, size.z, c.inside);
    }
}

// A collider is part of the nearest body at or above its object and stands static without one;
// a mesh collider without a mesh takes no part.
TEST_F(ColliderTest, CollidersJoinTheNearestBodyAndStandStaticWithoutOne) {
    const int before = WorldObjects();
    GameObject& tip = scene.CreateObject("tip");
    tip.transform().position({0, 1, 0});
    auto& box = tip.AddComponent<BoxCollider>(Vec3::zero(), Vec3{0.1f, 0.1f, 0.1f});
    EXPECT_EQ(box.attachedRigidbody(), nullptr);
    EXPECT_EQ(WorldObjects(), before + 1);

    Rigidbody& body = tip.AddComponent<Rigidbody>();
    EXPECT_EQ(box.attachedRigidbody(), &body);
    EXPECT_EQ(WorldObjects(), before + 1) << "the static object went into the body";
    Run(10);
    EXPECT_LT(tip.transform().position().y, 0.9f);

    GameObject& shard = scene.CreateObject("shard");
    auto& mesh = shard.AddComponent<MeshCollider>();
    EXPECT_EQ(WorldObjects(), before + 1);
    mesh.sharedMesh(Primitives::Cube({0.1f, 0.1f, 0.1f}));
    EXPECT_EQ(WorldObjects(), before + 2);
    shard.transform().SetParent(&tip.transform());
    Run(1);
    EXPECT_EQ(mesh.attachedRigidbody(), &body) << "re-parented under the body";
    EXPECT_EQ(WorldObjects(), before + 1);

    scene.DestroyImmediate(body);
    EXPECT_EQ(box.attachedRigidbody(), nullptr);
    EXPECT_EQ(mesh.attachedRigidbody(), nullptr);
    EXPECT_EQ(WorldObjects(), before + 2);
    mesh.sharedMesh(nullptr);
    EXPECT_EQ(WorldObjects(), before + 1);

    // The other order: a body first, falling with no shape, then its collider.
    GameObject& late = scene.CreateObject("late");
    Rigidbody& bare = late.AddComponent<Rigidbody>();
    Run(5);
    EXPECT_LT(bare.velocity().y, -0.5f);
    EXPECT_EQ(late.AddComponent<BoxCollider>().attachedRigidbody(), &bare);
    EXPECT_EQ(WorldObjects(), before + 2);
}

}  // namespace
}  // namespace ws

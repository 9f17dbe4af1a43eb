/*
 * Builds small scenes, steps the physics world and compares what contact listeners were told with
 * what the geometry should give. A test places colliders and bodies, attaches a listener, calls
 * Physics::Simulate directly or through Run, then reads the collisions heard. The listeners are
 * ContactLog, which keeps its collisions for inspection, and two classes defined here that change
 * the scene from inside the callback. Listeners must be attached before the step whose contacts
 * they should hear. Destruction queued by a callback takes effect only when the scene is flushed,
 * so the loops that depend on it call FlushDestroyed after each step.
 */
#include <string>

#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>  // counting what the world holds

#include "PhysicsFixture.h"
#include "platform/physics/PhysicsWorld.h"

namespace ws {
namespace {

using ContactTest = PhysicsTest;

// Counts static collider objects and bodies alike, and a compound body once however many colliders
// it has. The count covers the whole world, not one scene.
int WorldObjects() { return PhysicsWorld::instance().bullet().getNumCollisionObjects(); }

TEST_F(ContactTest, EnterIsToldOnceToBothSidesAndAgainAfterParting) {
    GameObject& floor = Floor();
    auto& floorLog = floor.AddComponent<ContactLog>();
    Rigidbody& box = BoxBody({0, 0.3f, 0}, {0.1f, 0.1f, 0.1f});
    auto& boxLog = box.gameObject().AddComponent<ContactLog>();

    // The box's bottom starts at 0.25 above the floor, a fall of roughly a quarter of a second, so
    // it lands early in the 60 steps. The remaining steps show that lying in contact does not tell
    // the listeners again.
    Run(60);
    ASSERT_EQ(boxLog.heard.size(), 1u);
    ASSERT_EQ(floorLog.heard.size(), 1u);
    const Collision& hit = boxLog.heard[0];
    EXPECT_EQ(hit.collider.get(), floor.GetComponent<BoxCollider>());
    EXPECT_EQ(hit.rigidbody.get(), nullptr);
    EXPECT_EQ(hit.thisCollider.get(), box.GetComponent<BoxCollider>());
    // The floor has no body, so the object has to come from the collider that was touched.
    EXPECT_EQ(hit.gameObject(), &floor);
    ASSERT_FALSE(hit.contacts.empty());
    for (const ContactPoint& p : hit.contacts) {
        EXPECT_NEAR(p.point.y, kFloorTop, 0.02f);
        EXPECT_GT(p.normal.y, 0.99f) << "from the floor towards the box";
        EXPECT_LE(p.separation, hit.contacts.front().separation + 1e-6f) << "deepest first";
    }
    EXPECT_GT(hit.contacts.front().separation, hit.contacts.back().separation - 1e-6f);
    EXPECT_GT(hit.relativeVelocity.y, 1.0f) << "the floor comes up at the falling box";

    // The floor's view of the same contact is mirrored: the normal and the relative velocity
    // change sign. Velocity is the other side's minus one's own, so a box falling at about 2.2
    // reads +2.2 to the box and -2.2 to the floor.
    const Collision& felt = floorLog.heard[0];
    EXPECT_EQ(felt.collider.get(), box.GetComponent<BoxCollider>());
    EXPECT_EQ(felt.rigidbody.get(), &box);
    EXPECT_LT(felt.contacts.front().normal.y, -0.99f);
    EXPECT_LT(felt.relativeVelocity.y, -1.0f);

    // Lifting the resting box clear of the floor ends the pair, so the second landing counts as a
    // new contact for both logs.
    box.transform().position({0, 0.3f, 0});
    Run(60);
    EXPECT_EQ(boxLog.heard.size(), 2u);
    EXPECT_EQ(floorLog.heard.size(), 2u);
}

// A pair is two colliders: a compound body's contacts name the child collider that touched,
// on both sides, and reach the listeners of the collider's object and of its body's object.
TEST_F(ContactTest, CompoundBodiesReportTheirTouchingChildToEveryListenerOnce) {
    // Two slabs meet at x = 0, the left one covering -2 to 0 and the right one 0 to 2, both with
    // their top at y = 0. Naming the right slab therefore proves that the child was identified and
    // not just the body.
    GameObject& ground = scene.CreateObject("ground");
    auto& left = ground.AddComponent<BoxCollider>(Vec3{-1, -0.1f, 0}, Vec3{2, 0.2f, 2});
    auto& right = ground.AddComponent<BoxCollider>(Vec3{1, -0.1f, 0}, Vec3{2, 0.2f, 2});
    ground.AddComponent<Rigidbody>().isKinematic(true);
    auto& groundLog = ground.AddComponent<ContactLog>();

    GameObject& body = scene.CreateObject("body");
    body.transform().position({0, 0.5f, 0});
    auto& torso = body.AddComponent<BoxCollider>(Vec3::zero(), Vec3{0.2f, 0.2f, 0.2f});
    Rigidbody& rigidbody = body.AddComponent<Rigidbody>();
    auto& bodyLog = body.AddComponent<ContactLog>();
    GameObject& foot = scene.CreateObject("foot", &body.transform());
    // Puts the foot at x 0.25 to 0.35 with its bottom at y 0.25, while the torso's bottom is at
    // 0.4. The foot lands first, and on the right slab alone.
    foot.transform().localPosition({0.3f, -0.2f, 0});
    auto& footCollider = foot.AddComponent<BoxCollider>(Vec3::zero(), Vec3{0.1f, 0.1f, 0.1f});
    auto& footLog = foot.AddComponent<ContactLog>();
    EXPECT_EQ(footCollider.attachedRigidbody(), &rigidbody);
    EXPECT_EQ(left.attachedRigidbody(), ground.GetComponent<Rigidbody>());

    // Stops at the first contact, before the body can tip over and bring the torso down as a
    // second pair. The limit of 100 steps keeps a missing contact from looping forever.
    for (int i = 0; i < 100 && groundLog.heard.empty(); ++i) Physics::Simulate(kStep);
    ASSERT_EQ(groundLog.heard.size(), 1u);
    EXPECT_EQ(groundLog.heard[0].collider.get(), &footCollider);
    EXPECT_EQ(groundLog.heard[0].thisCollider.get(), &right);
    EXPECT_EQ(groundLog.heard[0].rigidbody.get(), &rigidbody);
    ASSERT_EQ(footLog.heard.size(), 1u);
    EXPECT_EQ(footLog.heard[0].thisCollider.get(), &footCollider);
    EXPECT_EQ(footLog.heard[0].collider.get(), &right);
    // The foot has no body of its own, so its contact also goes to the object that holds the body,
    // and still names the foot as the collider that touched.
    ASSERT_EQ(bodyLog.heard.size(), 1u) << "the body's object hears its foot";
    EXPECT_EQ(bodyLog.heard[0].thisCollider.get(), &footCollider);
    (void)torso;
}

TEST_F(ContactTest, OnlyPairsWithADynamicBodyTouch) {
    enum Kind { Static, Kinematic, Dynamic };
    struct Case {
        Kind a;
        Kind b;
        bool touch;
    };
    const Case cases[] = {
        {Static, Kinematic, false}, {Kinematic, Kinematic, false}, {Static, Dynamic, true},
        {Kinematic, Dynamic, true}, {Dynamic, Dynamic, true},
    };
    const auto make = [this](Kind kind, Vec3 position) -> GameObject& {
        GameObject& object = scene.CreateObject("part");
        object.transform().position(position);
        object.AddComponent<BoxCollider>(Vec3::zero(), Vec3{0.1f, 0.1f, 0.1f});
        // A static part is a collider without any Rigidbody. Gravity is off for the others so that
        // only the overlap can cause a contact.
        if (kind != Static) {
            Rigidbody& body = object.AddComponent<Rigidbody>();
            body.isKinematic(kind == Kinematic);
            body.useGravity(false);
        }
        return object;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + " with " + std::to_string(c.b));
        GameObject& a = make(c.a, {0, 0, 0});
        // Boxes 0.1 wide with centres 0.09 apart overlap by 0.01 from the start, so a single step
        // is enough to decide each case.
        GameObject& b = make(c.b, {0.09f, 0, 0});
        auto& log = a.AddComponent<ContactLog>();
        Physics::Simulate(kStep);
        EXPECT_EQ(log.heard.size(), c.touch ? 1u : 0u);
        // Both parts go at once because the next case puts its own in the same places.
        scene.DestroyImmediate(a);
        scene.DestroyImmediate(b);
    }
}

TEST_F(ContactTest, LayersAreNamedOnceAndIgnoredPairsPassThroughAtOnce) {
    EXPECT_EQ(Physics::NameToLayer("Default"), 0);
    EXPECT_TRUE(Physics::DefineLayer(8, "Cuttable"));
    EXPECT_EQ(Physics::NameToLayer("Cuttable"), 8);
    EXPECT_EQ(Physics::LayerToName(8), "Cuttable");
    testing::internal::CaptureStderr();
    // Three refusals: the name already belongs to layer 8, layer 0 already has a name, and 32 is
    // out of range. The empty name of layer 9 below shows that a refused call leaves nothing
    // behind.
    EXPECT_FALSE(Physics::DefineLayer(9, "Cuttable"));
    EXPECT_FALSE(Physics::DefineLayer(0, "Floor"));
    EXPECT_FALSE(Physics::DefineLayer(32, "Beyond"));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Cuttable"), std::string::npos);
    EXPECT_EQ(Physics::LayerToName(9), "");
    EXPECT_EQ(Physics::LayerToName(-1), "");

    GameObject& floor = Floor();
    floor.layer(9);
    scene.DestroyImmediate(*floor.GetComponent<BoxCollider>());
    floor.AddComponent<BoxCollider>(Vec3::zero(), Vec3{4, 0.2f, 4});  // enabled again, on its new layer
    Rigidbody& box = BoxBody({0, 0.3f, 0}, {0.1f, 0.1f, 0.1f});
    box.gameObject().layer(8);
    // Turning the body off and on takes it out of the world and puts it back under its new layer,
    // as replacing the collider does for the floor.
    box.enabled(false);
    box.enabled(true);
    auto& log = box.gameObject().AddComponent<ContactLog>();
    Run(60);
    ASSERT_EQ(log.heard.size(), 1u);
    ASSERT_NEAR(box.transform().position().y, 0.05f, 0.002f);

    // Already touching, the pair lets go at once; allowed again, it lands anew.
    Physics::IgnoreLayerCollision(9, 8);
    // Asked with the layers in the opposite order to the call above: the setting belongs to the
    // pair, not to a direction.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(8, 9));
    Run(30);
    EXPECT_LT(box.transform().position().y, -0.5f);
    Physics::IgnoreLayerCollision(8, 9, false);
    box.transform().position({0, 0.3f, 0});
    // The box has fallen freely for 0.6 s, so its speed is cleared to make the second landing the
    // same gentle drop as the first.
    box.velocity(Vec3::zero());
    Run(60);
    EXPECT_EQ(log.heard.size(), 2u);
    EXPECT_NEAR(box.transform().position().y, 0.05f, 0.002f);
}

// The swing: a blade 0.02 thick driven 0.25 a step never stands where the 0.05 piece is at the
// end of a step. Continuous detection still reports the hit where the blade met the piece's face.
TEST_F(ContactTest, ContinuousDetectionCatchesADrivenBladeThatSteppedOverAPiece) {
    struct Case {
        CollisionDetectionMode mode;
        bool pieceKinematic;
        bool contact;
    };
    // The blade stops at z = -0.25, 0, 0.25 and 0.5, and the piece fills 0.1 to 0.15. At 0 the
    // blade reaches only to 0.01 and at 0.25 it begins at 0.24, so discrete detection finds no
    // overlap. The blade stays dynamic throughout, which lets it touch a kinematic piece.
    const Case cases[] = {
        {CollisionDetectionMode::Discrete, true, false},
        {CollisionDetectionMode::Continuous, true, true},
        {CollisionDetectionMode::ContinuousSpeculative, true, true},
        {CollisionDetectionMode::ContinuousDynamic, true, true},
        {CollisionDetectionMode::ContinuousDynamic, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Rigidbody& blade = BoxBody({0, 0, -0.5f}, {0.3f, 1.0f, 0.02f}, "blade");
        blade.useGravity(false);
        blade.collisionDetectionMode(c.mode);
        Rigidbody& piece = HullBody({0, 0, 0.125f}, {0.05f, 0.05f, 0.05f}, "piece");
        piece.isKinematic(c.pieceKinematic);
        piece.useGravity(false);
        auto& log = piece.gameObject().AddComponent<ContactLog>();
        for (int i = 1; i <= 4; ++i) {
            blade.MovePosition({0, 0, -0.5f + 0.25f * i});
            Physics::Simulate(kStep);
        }
        EXPECT_TRUE(Vec3::Approximately(blade.transform().position(), {0, 0, 0.5f})) << "driven, not deflected";
        ASSERT_EQ(log.heard.size(), c.contact ? 1u : 0u);
        if (c.contact) {
            const Collision& hit = log.heard[0];
            EXPECT_EQ(hit.collider.get(), blade.GetComponent<BoxCollider>());
            ASSERT_FALSE(hit.contacts.empty());
            // The contact lies on the piece's near face, 0.125 - 0.025 = 0.1, not where the blade
            // ended its step.
            EXPECT_NEAR(hit.contacts[0].point.z, 0.1f, 0.01f);
            EXPECT_GT(hit.contacts[0].normal.z, 0.9f) << "from the blade towards the piece";
            // The blade covers 0.25 in a step of 0.02 s, which is 12.5 units per second.
            EXPECT_GT(hit.relativeVelocity.z, 10.0f);
        }
        scene.DestroyImmediate(blade.gameObject());
        scene.DestroyImmediate(piece.gameObject());
    }
}

// Two free pieces flung at each other: a fast one sweeps its way and stops at the other's face;
// one moving less than their two thicknesses a step is not swept against it, and still meets it
// at the end of a step. Either way the pair is told once and neither ends on the far side.
TEST_F(ContactTest, ContinuousFreeBodiesMeetWhetherSweptOrNot) {
    struct Case {
        float speed;  // of each, towards the other, units per second
        const char* what;
    };
    // The facing sides start 0.88 apart. At 40 each piece moves 0.8 in the first step, from 0.45
    // on one side to 0.35 on the other, so without a sweep they would swap places unnoticed. At
    // 0.5 they close 0.02 a step and meet after about 44 steps, within the loop's limit of 100.
    const Case cases[] = {{40.0f, "0.8 a step, swept"}, {0.5f, "0.01 a step, caught at the end of a step"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rigidbody& left = HullBody({-0.45f, 0, 0}, {0.02f, 0.2f, 0.2f}, "left");
        Rigidbody& right = HullBody({0.45f, 0, 0}, {0.02f, 0.2f, 0.2f}, "right");
        for (Rigidbody* body : {&left, &right}) {
            body->useGravity(false);
            body->collisionDetectionMode(CollisionDetectionMode::ContinuousDynamic);
        }
        left.velocity({c.speed, 0, 0});
        right.velocity({-c.speed, 0, 0});
        auto& log = left.gameObject().AddComponent<ContactLog>();
        for (int i = 0; i < 100 && log.heard.empty(); ++i) Physics::Simulate(kStep);
        ASSERT_EQ(log.heard.size(), 1u);
        EXPECT_EQ(log.heard[0].collider.get(), right.GetComponent<MeshCollider>());
        EXPECT_LT(left.transform().position().x, right.transform().position().x) << "not passed through";
        scene.DestroyImmediate(left.gameObject());
        scene.DestroyImmediate(right.gameObject());
    }
}

// What the game does inside its contact callback: copies the piece and ends bodies, its own and
// the other's, while later contacts of the same step are still to be told.
class Splitter : public Behaviour<Splitter>, public ContactListener {
public:
    // Bounds the copying: 0 copies to 1, 1 to 2, and 2 makes no more. Without it the scene would
    // never empty.
    int generation = 0;

    void OnCollisionEnter(const Collision& collision) override {
        if (generation < 2) {
            // The copy starts 0.4 higher, so it falls and has a landing of its own in a later
            // step.
            GameObject& copy = scene().Instantiate(gameObject());
            copy.transform().position(transform().position() + Vec3{0, 0.4f, 0});
            copy.GetComponent<Splitter>()->generation = generation + 1;
        }
        // Another splitter is ended on the spot, while contacts that name it may still be waiting
        // to be told. The null check comes first because the other object may already be gone.
        if (GameObject* other = collision.gameObject(); other && other->GetComponent<Splitter>())
            scene().DestroyImmediate(*other);
        else if (Rigidbody* body = GetComponent<Rigidbody>())
            body->isKinematic(false);
        // This only queues the object, which lives until the next flush and may hear further
        // contacts in the same step.
        scene().Destroy(gameObject());
    }
};

TEST_F(ContactTest, ListenersMayCopyAndEndBodiesWhileContactsAreTold) {
    Floor();
    for (int i = 0; i < 4; ++i) {
        // Boxes 0.1 wide spaced 0.1 apart stand face to face, so splitters meet one another as
        // well as the floor.
        Rigidbody& box = BoxBody({0.1f * i, 0.2f, 0}, {0.1f, 0.1f, 0.1f});
        box.collisionDetectionMode(CollisionDetectionMode::ContinuousDynamic);
        box.gameObject().AddComponent<Splitter>();
    }
    for (int frame = 0; frame < 200; ++frame) {
        Physics::Simulate(kStep);
        scene.FlushDestroyed(Time::time());
    }
    EXPECT_TRUE(scene.FindObjectsOfType<Splitter>().empty());
    EXPECT_EQ(WorldObjects(), 1) << "the floor alone";
}

// The game's cut, end to end: a piece on display hears the swing, drops out of the display, is
// blown away, takes the upper half of its mesh and leaves a copy holding the lower half.
class Piece : public Behaviour<Piece>, public ContactListener {
public:
    // Set before the copy is made, so the lower half starts out as already cut. Otherwise the
    // blade could cut the halves again and there would be more than eight pieces.
    bool cut = false;
    int heard = 0;

    void OnCollisionEnter(const Collision& collision) override {
        ++heard;
        const Rigidbody* other = collision.rigidbody.get();
        // Static colliders have no body, and neighbouring pieces do not carry the weapon's name,
        // so neither starts a cut.
        if (cut || !other || other->gameObject().name() != "weapon") return;
        cut = true;
        const Vec3 point = collision.contacts.front().point;
        Rigidbody& body = *GetComponent<Rigidbody>();
        // Must come before the explosion, since forces do not move a kinematic body. The copy made
        // below is then dynamic from the start as well.
        body.isKinematic(false);
        // Scaling by the mass gives light and heavy pieces the same change of speed.
        body.AddExplosionForce(body.mass() * 400, point, 5);
        GetComponent<MeshCollider>()->sharedMesh(Half(0.025f));
        GameObject& lower = scene().Instantiate(gameObject(), transform().parent());
        lower.GetComponent<MeshCollider>()->sharedMesh(Half(-0.025f));
        // A copy does not take over the original's motion, so the lower half needs a push of its
        // own.
        lower.GetComponent<Rigidbody>()->AddExplosionForce(body.mass() * 400, point, 5);
    }

    // Makes a half-height box and moves it by half of shift. With 0.025 its vertices go from
    // -0.0125..0.0125 to 0..0.025, the upper half of a 0.05 cube; with -0.025 they go to
    // -0.025..0. The origin stays at the middle of the whole cube, so both halves fit in place
    // without moving their objects.
    static std::shared_ptr<Mesh> Half(float shift) {
        auto half = Primitives::Cube({0.05f, 0.025f, 0.05f});
        std::vector<Vec3> vertices = half->vertices();
        for (Vec3& v : vertices) v.y += shift * 0.5f;
        half->vertices(vertices);
        return half;
    }
};

TEST_F(ContactTest, ASwingCutsSpinningPiecesThatFlyApartInTwo) {
    GameObject& item = scene.CreateObject("item");
    for (int i = 0; i < 4; ++i) {
        GameObject& piece = scene.CreateObject("piece", &item.transform());
        piece.transform().localPosition({-0.15f + 0.1f * i, 0, 0});
        piece.AddComponent<MeshCollider>(Primitives::Cube({0.05f, 0.05f, 0.05f}));
        Rigidbody& body = piece.AddComponent<Rigidbody>();
        body.isKinematic(true);
        body.mass(0.05f * 0.05f * 0.05f);
        body.drag(1);
        body.angularDrag(1);
        piece.AddComponent<Piece>();
    }
    GameObject& weapon = scene.CreateObject("weapon");
    weapon.transform().position({0, 0, -1});
    // With the weapon driven at y = -0.4 this box spans y -0.4 to 0.6 and x -0.15 to 0.15, enough
    // to reach all four pieces. The last box stays below -0.45, clear of them, and the disabled
    // one must take no part.
    weapon.AddComponent<BoxCollider>(Vec3{0, 0.5f, 0}, Vec3{0.3f, 1, 0.02f});
    weapon.AddComponent<BoxCollider>(Vec3::zero(), Vec3{0.5f, 0.05f, 0.05f}).enabled(false);
    weapon.AddComponent<BoxCollider>(Vec3{0, -0.2f, 0}, Vec3{0.05f, 0.3f, 0.05f});
    Rigidbody& blade = weapon.AddComponent<Rigidbody>();
    blade.useGravity(false);
    blade.collisionDetectionMode(CollisionDetectionMode::ContinuousDynamic);

    for (int i = 1; i <= 10; ++i) {
        // The pieces are kinematic children, so turning their parent carries them along until they
        // are cut.
        item.transform().Rotate({0, 0, 2});
        blade.MovePosition({0, -0.4f, -1 + 0.2f * i});
        Physics::Simulate(kStep);
        scene.FlushDestroyed(Time::time());
    }
    EXPECT_TRUE(Vec3::Approximately(weapon.transform().position(), {0, -0.4f, 1}));
    const std::vector<Piece*> pieces = scene.FindObjectsOfType<Piece>();
    ASSERT_EQ(pieces.size(), 8u) << "each piece and its lower half";
    for (const Piece* piece : pieces) {
        const Rigidbody& body = *piece->GetComponent<Rigidbody>();
        EXPECT_TRUE(piece->cut);
        EXPECT_FALSE(body.isKinematic());
        EXPECT_EQ(piece->GetComponent<MeshCollider>()->attachedRigidbody(), &body);
        EXPECT_GT(body.velocity().magnitude(), 1.0f) << "blown away";
    }
}

TEST_F(ContactTest, AReloadEmptiesTheWorldAndItWorksAgain) {
    const int before = WorldObjects();
    Rigidbody* box = nullptr;
    // The builder runs again on every Build and stores the new body in box, since the pointer from
    // the previous round is no longer valid.
    scene.builder([&box](Scene& s) {
        GameObject& floor = s.CreateObject("floor");
        floor.transform().position({0, -0.1f, 0});
        floor.AddComponent<BoxCollider>(Vec3::zero(), Vec3{4, 0.2f, 4});
        GameObject& object = s.CreateObject("box");
        object.transform().position({0, 0.3f, 0});
        object.AddComponent<BoxCollider>(Vec3::zero(), Vec3{0.1f, 0.1f, 0.1f});
        box = &object.AddComponent<Rigidbody>();
    });
    for (int round = 0; round < 2; ++round) {
        scene.Build();
        // The count is the same in both rounds, which shows that the second Build removed the
        // first round's floor and box before adding its own.
        EXPECT_EQ(WorldObjects(), before + 2);
        Run(60);
        EXPECT_NEAR(box->transform().position().y, 0.05f, 0.002f) << "round " << round;
    }
    // The builder refers to a local variable, so it is dropped before the test ends. Building
    // without one leaves the scene empty.
    scene.builder(nullptr);
    scene.Build();
    EXPECT_EQ(WorldObjects(), before);
}

}  // namespace
}  // namespace ws

// Cutting: a weapon's contact slices a piece once per collider and cool-down (two pieces a
// frame, the rest the next), the parts share it, slivers only push, and the swing along a
// swipe in any direction cuts the item on show.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/Data.h"
#include "platform/haptics/HapticRecorder.h"
#include "platform/haptics/Haptics.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/math/Quat.h"
#include "platform/math/Ray.h"
#include "platform/time/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "screens/CutScreen.h"
#include "screens/Hud.h"
#include "support/GameFixture.h"
#include "weapons/Cuttable.h"
#include "weapons/Item.h"
#include "weapons/TestItem.h"
#include "weapons/Weapon.h"

namespace ws {
namespace {

class CutTest : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        content = SmallContent(1, 2);
        Start(content);
        inside = Material::Create("Unlit");
        prefab = &test::TestItem::Build(scene, 3, inside, game().lockedMaterial);
        prefab->startUnlocked = true;
        game().items = {prefab};
    }

    // A bare weapon with two box colliders, facing `forward`, that the tests touch pieces with.
    Weapon& Sword(Vec3 forward) {
        GameObject& root = scene.CreateObject("Sword");
        root.transform().rotation(Quat::LookRotation(forward));
        root.AddComponent<Rigidbody>().isKinematic(true);
        root.AddComponent<BoxCollider>(Vec3(0, 0.5f, 0), Vec3(0.1f, 1, 0.02f));
        root.AddComponent<BoxCollider>(Vec3(0, 1.2f, 0), Vec3(0.1f, 0.4f, 0.02f));
        return root.AddComponent<Weapon>();
    }
    static Collision Touch(Collider& by, Vec3 point) {
        Collision collision;
        collision.collider = &by;
        collision.contacts.push_back(ContactPoint{point, Vec3::up(), 0});
        return collision;
    }
    int Parts(const Item& item) const { return static_cast<int>(item.gameObject().GetComponentsInChildren<Cuttable>().size()); }
    /// A copy of the three-piece item, prepared and a frame on.
    Item& Prepared() {
        Item& item = scene.Instantiate(*prefab);
        item.Prepare();
        Run(1);
        return item;
    }
    static std::vector<Cuttable*> Pieces(const Item& item) {
        std::vector<Cuttable*> pieces;
        for (int p = 0; p < 3; ++p) pieces.push_back(item.transform().GetChild(p).gameObject().GetComponentInChildren<Cuttable>());
        return pieces;
    }

    GameContent content;
    std::shared_ptr<Material> inside;
    Item* prefab = nullptr;
};

TEST_F(CutTest, AColliderSlicesAPieceOncePerSecondAndThePartsShareTheWait) {
    Item& item = Prepared();
    const auto boxes = Sword(Vec3::right()).gameObject().GetComponents<BoxCollider>();
    Cuttable& piece = *item.transform().GetChild(1).gameObject().GetComponentInChildren<Cuttable>();
    const Vec3 centre = piece.transform().position();

    piece.OnCollisionEnter(Touch(*boxes[0], centre));
    ASSERT_TRUE(piece.part) << "cut in two across the weapon's forward";
    EXPECT_EQ(Parts(item), 4);
    EXPECT_EQ(item.piecesCreated(), 1);
    EXPECT_FALSE(piece.body()->isKinematic());
    Cuttable& lower = *piece.part;
    EXPECT_EQ(lower.lastCut(), piece.lastCut()) << "one cool-down map";

    piece.OnCollisionEnter(Touch(*boxes[0], centre + Vec3(0.02f, 0, 0)));
    lower.OnCollisionEnter(Touch(*boxes[0], lower.transform().position()));
    EXPECT_EQ(Parts(item), 4) << "the same collider within the second, on the piece or its part";

    piece.OnCollisionEnter(Touch(*boxes[1], centre + Vec3(0.04f, 0, 0)));
    EXPECT_EQ(Parts(item), 5) << "another collider of the weapon cuts at once";

    Run(61);
    lower.OnCollisionEnter(Touch(*boxes[0], lower.transform().position()));
    EXPECT_EQ(Parts(item), 6) << "a second later the first collider cuts again";
    EXPECT_EQ(item.piecesHit(), 3);
}

// A blade that meets every piece in one frame slices two of them at once; the third is pushed at
// once and sliced where the blade met it before the next frame's physics step moves it on.
TEST_F(CutTest, AFrameSlicesTwoHitsAndTheNextFrameTheRest) {
    Item& item = Prepared();
    const auto boxes = Sword(Vec3::right()).gameObject().GetComponents<BoxCollider>();
    const std::vector<Cuttable*> pieces = Pieces(item);
    const Vec3 offCentre(0.03f, 0, 0);
    const Vec3 hit = pieces[2]->transform().position() + offCentre;
    for (Cuttable* piece : pieces) piece->OnCollisionEnter(Touch(*boxes[0], piece->transform().position() + offCentre));
    EXPECT_EQ(Parts(item), 5) << "two of the three sliced at once";
    EXPECT_FALSE(pieces[2]->part);
    EXPECT_FALSE(pieces[2]->body()->isKinematic()) << "the third pushed at once";
    const Vec3 start = pieces[2]->transform().position();

    Run(1);
    ASSERT_TRUE(pieces[2]->part) << "sliced in the next frame";
    EXPECT_EQ(Parts(item), 6);
    // Cut across x where the blade met it, both parts carried on since: the upper part (towards +x)
    // begins at the hit, moved as far as the piece.
    const Vec3 moved = pieces[2]->transform().position() - start;
    const Bounds upper = pieces[2]->GetComponent<MeshFilter>()->mesh()->bounds();
    const float cut = pieces[2]->transform().TransformPoint(upper.min()).x;
    EXPECT_NEAR(cut, hit.x + moved.x, 0.005f);
}

// The two slices a frame are that frame's: a fresh run in the same process (a test after a test,
// a benchmark's next game) whose frame has the same number as a spent one still slices.
TEST_F(CutTest, TheFramesSliceBudgetIsNotSpentByAFrameOfTheSameNumberInAnEarlierRun) {
    Item& item = Prepared();
    const auto boxes = Sword(Vec3::right()).gameObject().GetComponents<BoxCollider>();
    const std::vector<Cuttable*> pieces = Pieces(item);
    const int frame = Time::frameCount();
    for (int p = 0; p < 2; ++p) pieces[p]->OnCollisionEnter(Touch(*boxes[0], pieces[p]->transform().position()));
    ASSERT_EQ(Parts(item), 5) << "this frame's two slices spent";

    Time::Reset();
    while (Time::frameCount() < frame) Time::Advance(1.0f / 60.0f);
    pieces[2]->OnCollisionEnter(Touch(*boxes[1], pieces[2]->transform().position()));
    EXPECT_TRUE(pieces[2]->part) << "sliced at once, in a frame of its own run";
}

TEST_F(CutTest, ContactsOfThingsThatAreNoWeaponOnlyStartTheWait) {
    Item& item = scene.Instantiate(*prefab);
    item.Prepare();
    Run(1);
    GameObject& stone = scene.CreateObject("Stone");
    BoxCollider& box = stone.AddComponent<BoxCollider>();
    Cuttable& piece = *item.gameObject().GetComponentInChildren<Cuttable>();
    piece.OnCollisionEnter(Touch(box, piece.transform().position()));
    EXPECT_EQ(Parts(item), 3);
    EXPECT_TRUE(piece.body()->isKinematic());
    EXPECT_EQ(piece.lastCut()->count(box.instanceId()), 1u);
}

TEST_F(CutTest, ASliverOnlyPushesThePieceAndPlaysTheEffect) {
    Item& item = scene.Instantiate(*prefab);
    item.Prepare();
    Run(1);
    Weapon& sword = Sword(Vec3::up());
    Cuttable& piece = *item.gameObject().GetComponentInChildren<Cuttable>();
    const auto mesh = piece.GetComponent<MeshFilter>()->sharedMesh();
    auto& recorder = dynamic_cast<HapticRecorder&>(Haptics::device());
    recorder.Clear();
    // The plane of the piece's top face leaves nothing above it.
    const Vec3 top = piece.transform().position() + Vec3(0, test::TestItem::kPiece * 0.5f, 0);
    piece.OnCollisionEnter(Touch(*sword.GetComponent<BoxCollider>(), top));
    EXPECT_FALSE(piece.part);
    EXPECT_EQ(piece.GetComponent<MeshFilter>()->sharedMesh(), mesh) << "whole";
    EXPECT_EQ(recorder.Count(HapticPattern::HeavyImpact), 1) << "the cut effect";
    EXPECT_FALSE(piece.body()->isKinematic());
    const Vec3 before = piece.transform().position();
    Run(5);
    EXPECT_GT(Vec3::Distance(piece.transform().position(), before), 1e-3f) << "pushed";
}

TEST_F(CutTest, TheInsideMaterialIsAddedOnce) {
    Item& item = scene.Instantiate(*prefab);
    item.Prepare();
    Run(1);
    Weapon& sword = Sword(Vec3::right());
    const auto boxes = sword.gameObject().GetComponents<BoxCollider>();
    Cuttable& fresh = *item.transform().GetChild(0).gameObject().GetComponentInChildren<Cuttable>();
    fresh.OnCollisionEnter(Touch(*boxes[0], fresh.transform().position()));
    EXPECT_EQ(fresh.GetComponent<MeshRenderer>()->sharedMaterials().size(), 3u);

    Cuttable& holding = *item.transform().GetChild(2).gameObject().GetComponentInChildren<Cuttable>();
    MeshRenderer& renderer = *holding.GetComponent<MeshRenderer>();
    renderer.sharedMaterials({renderer.sharedMaterial(), inside});
    holding.OnCollisionEnter(Touch(*boxes[0], holding.transform().position()));
    ASSERT_TRUE(holding.part);
    EXPECT_EQ(renderer.sharedMaterials().size(), 2u) << "no second copy";
}

// The level's weapon brought to the cut with the developer key, the item slid in.
class SwingTest : public CutTest {
protected:
    void ToTheCut() {
        Run(2);
        pointer().KeyDown(Key::C);
        Run(1);
        pointer().KeyUp(Key::C);
        ASSERT_TRUE(RunUntil([&] { return player().stage == PlayerStage::Cut && player().enabled() && Shown(); }, 600));
    }
    Item* Shown() { return game().hud->cutScreen->item(); }

    // A swipe through the middle of the item on screen along `direction` (pixels), a fifth of a second long.
    void Swipe(Vec2 direction) {
        const Camera& camera = *Camera::main();
        const Vec3 middle = camera.WorldToScreenPoint(Shown()->transform().position());
        const Vec2 half = direction.normalized() * (0.25f * static_cast<float>(Screen::height()));
        const Vec2 from(middle.x + half.x, middle.y + half.y), to(middle.x - half.x, middle.y - half.y);
        pointer().Press(from);
        Run(1);
        for (int k = 1; k <= 12; ++k) {
            pointer().MoveTo(from + (to - from) * (static_cast<float>(k) / 12.0f));
            Run(1);
        }
        pointer().Release();
        Run(1);
    }
};

TEST_F(SwingTest, ASwipeInAnyDirectionCutsTheItemWhosePartsFlyApartAndFall) {
    prefab->unlocked(3);
    const Vec2 directions[] = {{1, 1}, {-1, 1}, {1, 0}, {0, 1}};
    for (const Vec2 direction : directions) {
        SCOPED_TRACE(testing::Message() << "swipe along " << direction.x << ", " << direction.y);
        ToTheCut();
        Item& item = *Shown();
        const Ref<Item> shown(&item);
        const float restY = item.transform().position().y;
        Swipe(direction);
        EXPECT_FALSE(player().enabled()) << "no input until the next level";
        ASSERT_TRUE(RunUntil([&] { return player().stage == PlayerStage::Win; }, 1200));
        EXPECT_GT(item.piecesHit(), 0);
        EXPECT_GT(item.piecesCreated(), 0);
        const auto pieces = item.gameObject().GetComponentsInChildren<Cuttable>();
        float lowest = restY;
        for (const Cuttable* piece : pieces) {
            EXPECT_FALSE(piece->body()->isKinematic());
            lowest = std::min(lowest, piece->transform().position().y);
        }
        EXPECT_LT(lowest, restY - 0.5f) << "fallen";
        EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f) << "back to real time";
        EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
        pointer().KeyDown(Key::S);
        Run(1);
        pointer().KeyUp(Key::S);
        Run(70);  // the item slides away and is gone
        EXPECT_FALSE(shown);
    }
}

// The swing follows the swipe to its end before the weapon turns back: at the end of the sweep
// the weapon stands along the release's ray with its blade's middle at the item, looking along
// it, and only then does the 2 s return begin, with the result 2 s after that.
TEST_F(SwingTest, TheWeaponReachesTheSweepsEndBeforeItTurnsBack) {
    prefab->unlocked(3);
    const Vec2 directions[] = {{1, 1}, {-1, 0.5f}};
    for (const Vec2 direction : directions) {
        SCOPED_TRACE(testing::Message() << "swipe along " << direction.x << ", " << direction.y);
        ToTheCut();
        const Camera& camera = *Camera::main();
        const Vec3 middle = camera.WorldToScreenPoint(Shown()->transform().position());
        const Vec2 half = direction.normalized() * (0.25f * static_cast<float>(Screen::height()));
        const Ray start = camera.ScreenPointToRay(Vec3(middle.x + half.x, middle.y + half.y, 0));
        const Ray end = camera.ScreenPointToRay(Vec3(middle.x - half.x, middle.y - half.y, 0));
        Weapon& weapon = *game().weapon;
        const Rigidbody& body = *weapon.GetComponent<Rigidbody>();
        const Vec3 rest = weapon.transform().position();

        Swipe(direction);
        const float released = Time::time();
        ASSERT_TRUE(RunUntil([&] { return !body.isKinematic(); }, 200)) << "the cut starts";
        float slowest = Time::timeScale(), finest = Time::fixedDeltaTime();
        ASSERT_TRUE(RunUntil([&] {
            slowest = std::min(slowest, Time::timeScale());
            finest = std::min(finest, Time::fixedDeltaTime());
            return body.isKinematic();
        }, 600)) << "and stops";
        const float stopped = Time::time();
        EXPECT_FLOAT_EQ(slowest, 0.1f) << "the sweep goes through the item at a tenth of the pace";
        EXPECT_FLOAT_EQ(finest, 0.002f) << "with a physics step as much finer";
        const Vec3 up = Vec3::Cross(end.direction, start.direction);
        const Quat sweepEnd = Quat::LookRotation(end.direction, up) * Quat::Euler(-90.0f, 180.0f, -30.0f);
        // The blade's middle passes where the item stands.
        const float reach = Vec3::Distance(start.origin, Shown()->transform().position());
        const float depth = reach - weapon.blade->centerY();
        EXPECT_LT(Vec3::Distance(weapon.transform().position(), end.origin + end.direction * depth), 0.01f);
        EXPECT_LT(Quat::Angle(weapon.transform().rotation(), sweepEnd), 1.0f);

        const float away = Vec3::Distance(weapon.transform().position(), rest);
        Run(10);
        EXPECT_LT(Vec3::Distance(weapon.transform().position(), rest), away) << "the return begins at the sweep's end";

        ASSERT_TRUE(RunUntil([&] { return player().stage == PlayerStage::Win; }, 1200));
        EXPECT_NEAR(Time::time() - stopped, 2.0f, 0.05f) << "the result 2 s after the sweep";
        EXPECT_NEAR(Time::time() - released, 2.8f, 0.05f) << "leap, sweep and return";
        EXPECT_LT(Vec3::Distance(weapon.transform().position(), rest), 0.05f) << "back where the swipe began (it swayed meanwhile)";
        pointer().KeyDown(Key::S);
        Run(1);
        pointer().KeyUp(Key::S);
        Run(70);
    }
}

TEST_F(SwingTest, ASkipInSlowMotionBringsRealTimeBack) {
    ToTheCut();
    Swipe({1, 1});
    ASSERT_TRUE(RunUntil([&] { return Time::timeScale() < 0.5f; }, 200));
    pointer().KeyDown(Key::S);
    Run(1);
    pointer().KeyUp(Key::S);
    Run(2);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    EXPECT_EQ(player().stage, PlayerStage::Grind);
}

TEST_F(SwingTest, ARetryAtTheCutTakesTheItemAwayAndASavedSelectionBeyondTheListShowsTheFirst) {
    Data::item(40);
    ToTheCut();
    const Ref<Item> shown(Shown());
    EXPECT_EQ(shown->id, prefab->id) << "the first item";
    pointer().KeyDown(Key::R);
    Run(1);
    pointer().KeyUp(Key::R);
    EXPECT_FALSE(game().hud->cutScreen->gameObject().activeSelf());
    Run(70);
    EXPECT_FALSE(shown) << "slid away and gone";
    EXPECT_EQ(player().stage, PlayerStage::Grind);
}

}  // namespace
}  // namespace ws

// Item templates as the game finds them: the shipped items built whole, every piece closed and
// ready to be cut, and the layout rules (copies, centring) on a small design of our own.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "ClosedMesh.h"
#include "content/ContentLoader.h"
#include "content/items/ItemDesign.h"
#include "content/items/ItemFactory.h"
#include "content/items/ItemMaterials.h"
#include "content/items/ItemShapes.h"
#include "effects/Effect.h"
#include "platform/math/Plane.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/slicing/MeshSlicer.h"
#include "support/LogCapture.h"
#include "support/MathExpect.h"
#include "weapons/Cuttable.h"
#include "weapons/Item.h"

namespace ws {
namespace {

// Has to be the number registered under the layer's name in SetUpTestSuite, since every built
// piece is checked against it.
constexpr int kCuttable = 8;

// The materials are made once and shared by all tests of the suite, while the scene and the locked
// material are new for each test. Items built in one test therefore never meet those of another,
// yet a material can be compared by pointer with what materials_ hands out.
class ItemFactoryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Physics::DefineLayer(kCuttable, "Cuttable");
        materials_ = std::make_unique<ItemMaterials>();
    }
    static void TearDownTestSuite() {
        // Releases the materials here, while the suite is being taken down, and not at program
        // exit when other statics are going too.
        materials_.reset();
        Physics::Reset();
    }

    // Loaded on the first call and kept for the rest of the run, so the tests pay for the loader
    // once. The list is const and shared: a test that needs a changed design starts from Cake()
    // instead.
    static const std::vector<ItemDesign>& Shipped() {
        static const std::vector<ItemDesign> items = ContentLoader::Load(ContentLoader::DefaultFolder()).items;
        return items;
    }
    Item& Build(const ItemDesign& design) { return ItemFactory::Build(scene, design, *materials_, locked); }

    // The world box round every vertex of every piece.
    static Bounds Extent(const Item& item) {
        Bounds box;
        // The first vertex starts the box as a single point. Starting from a box at the origin
        // would pull the origin in: vertices from x = 0.2 to 0.4 would measure 0 to 0.4, and the
        // centring checks would read a wrong middle.
        bool first = true;
        for (const MeshFilter* filter : item.gameObject().GetComponentsInChildren<MeshFilter>(true))
            for (const Vec3& vertex : filter->sharedMesh()->vertices()) {
                // Vertices are in the piece's own frame, so they go through its transform before
                // pieces can be measured together.
                const Vec3 at = filter->transform().TransformPoint(vertex);
                if (first) box = Bounds(at, Vec3::zero());
                else box.Encapsulate(at);
                first = false;
            }
        return box;
    }

    static std::unique_ptr<ItemMaterials> materials_;
    Scene scene;
    std::shared_ptr<Material> locked = Material::Create("Unlit");
};

std::unique_ptr<ItemMaterials> ItemFactoryTest::materials_;

TEST_F(ItemFactoryTest, TheShippedItemsComeInTheOrderTheScreensExpect) {
    const std::vector<ItemDesign>& items = Shipped();
    // Common items 0-8, mystery items 9-17 (14 the first gift), level items 18-26.
    ASSERT_EQ(items.size(), 27u);
    // A set drops repeats, so its size equals the number of items only if no two names are the
    // same.
    std::set<std::string> names;
    for (size_t i = 0; i < items.size(); ++i) {
        names.insert(items[i].name);
        EXPECT_EQ(items[i].startUnlocked, i == 0) << items[i].name;
        EXPECT_GE(items[i].parts.size(), 3u) << items[i].name;
        EXPECT_LE(items[i].parts.size(), 6u) << items[i].name;
    }
    EXPECT_EQ(names.size(), items.size()) << "every item has a name of its own";
}

TEST_F(ItemFactoryTest, EveryShippedPieceIsAClosedKinematicCuttableOnTheCuttableLayer) {
    bool anyLiquid = false;
    for (const ItemDesign& design : Shipped()) {
        SCOPED_TRACE(design.name);
        Item& item = Build(design);
        GameObject& root = item.gameObject();
        EXPECT_TRUE(root.isTemplate());
        EXPECT_EQ(root.name(), design.name);
        EXPECT_EQ(item.startUnlocked, design.startUnlocked);
        // Stops the test on a mismatch, because the loop below uses item.count() to index
        // design.parts.
        ASSERT_EQ(item.count(), static_cast<int>(design.parts.size()));

        std::set<const Mesh*> checked;  // made by the loader for its size check
        for (const ItemPartDesign& part : design.parts)
            for (const ItemPieceDesign& piece : part.pieces) checked.insert(piece.made.mesh.get());

        const Bounds box = Extent(item);
        // The spin turns the item about the root's vertical axis through the middle of its box.
        EXPECT_NEAR(box.center.x, 0.0f, 1e-3f);
        EXPECT_NEAR(box.center.y, 0.0f, 1e-3f);
        EXPECT_NEAR(box.center.z, 0.0f, 1e-3f);
        // The limits are 0.70 wide, 0.80 tall and 0.70 deep, with 0.001 of slack for rounding.
        EXPECT_LE(box.size.x, 0.701f);
        EXPECT_LE(box.size.y, 0.801f);
        EXPECT_LE(box.size.z, 0.701f);

        // The root's children are the parts in the design's order, and a part's children are its
        // pieces. Copies are children of their own, which is why the number is held against
        // pieceCount() and not the length of the pieces list.
        for (int p = 0; p < item.count(); ++p) {
            const Transform& part = root.transform().GetChild(p);
            EXPECT_EQ(part.gameObject().name(), design.parts[static_cast<size_t>(p)].name);
            ASSERT_EQ(part.childCount(), design.parts[static_cast<size_t>(p)].pieceCount());
            for (const Transform* child : part.children()) {
                const GameObject& piece = child->gameObject();
                SCOPED_TRACE(piece.name());
                EXPECT_EQ(piece.layer(), kCuttable);
                const auto* filter = piece.GetComponent<MeshFilter>();
                const auto* renderer = piece.GetComponent<MeshRenderer>();
                const auto* collider = piece.GetComponent<MeshCollider>();
                const auto* body = piece.GetComponent<Rigidbody>();
                const auto* cuttable = piece.GetComponent<Cuttable>();
                // All five are dereferenced below, so a missing one has to end the test here.
                ASSERT_TRUE(filter && renderer && collider && body && cuttable);
                const Mesh& mesh = *filter->sharedMesh();
                EXPECT_EQ(test::OpenEdges(mesh), "");
                EXPECT_GT(test::Volume(mesh), 0.0f) << "faces outwards";
                EXPECT_GE(mesh.vertexCount(), 8);
                // The list holds three indices for each triangle, so the limit of 600 triangles is
                // 1800 entries.
                EXPECT_LE(mesh.triangles().size(), 3u * 600u) << "a few hundred triangles at most";
                EXPECT_EQ(mesh.normals().size(), static_cast<size_t>(mesh.vertexCount()));
                EXPECT_EQ(mesh.uv().size(), static_cast<size_t>(mesh.vertexCount()));
                // Each submesh is drawn with the material at its own index, so the two counts must
                // agree.
                EXPECT_EQ(renderer->sharedMaterials().size(), static_cast<size_t>(mesh.subMeshCount()));
                for (const auto& material : renderer->sharedMaterials()) EXPECT_TRUE(material);
                EXPECT_EQ(collider->sharedMesh(), filter->sharedMesh());
                // Looked up by address: a mesh built again with the very same vertices would not
                // be found.
                EXPECT_EQ(checked.count(filter->sharedMesh().get()), 1u) << "the loader's mesh, not a second one";
                EXPECT_TRUE(body->isKinematic());
                // Gravity does not move a kinematic body. Having it on already means the piece
                // falls as soon as the kinematic flag is cleared.
                EXPECT_TRUE(body->useGravity());
                EXPECT_EQ(body->collisionDetectionMode(), CollisionDetectionMode::Discrete);
                ASSERT_TRUE(cuttable->sliceMaterial);
                EXPECT_GE(cuttable->particlesScale, 0.25f);
                EXPECT_LE(cuttable->particlesScale, 2.0f);
                // Gathered over all the items, as no single one has to be liquid.
                anyLiquid = anyLiquid || cuttable->isLiquid;
            }
        }
    }
    EXPECT_TRUE(anyLiquid) << "the bottles and the melon splash";
}

// The slicer relies on closed pieces; cut through the middle, every shipped piece must give it two closed halves.
TEST_F(ItemFactoryTest, EveryShippedPieceCutThroughItsMiddleGivesTwoClosedHalves) {
    for (const ItemDesign& design : Shipped())
        for (const ItemPartDesign& part : design.parts)
            for (const ItemPieceDesign& piece : part.pieces) {
                SCOPED_TRACE(design.name + ", " + part.name);
                // Made straight from the design, so this test needs neither a scene nor materials.
                const ItemShapes::Made made = ItemShapes::Build(piece);
                const Bounds box = made.mesh->bounds();
                // The plane leans on all three axes, so it does not run along the flat faces of an
                // upright box or cylinder. Going through the middle of the box, it has material on
                // both sides to cut.
                const auto hull = MeshSlicer::Slice(*made.mesh, Plane(Vec3{0.3f, 1, -0.2f}.normalized(), box.center),
                                                    made.mesh->subMeshCount());
                ASSERT_TRUE(hull);
                EXPECT_EQ(test::OpenEdges(*hull->upper), "");
                EXPECT_EQ(test::OpenEdges(*hull->lower), "");
                // The halves must add up to the whole within 2 percent: for a volume of 0.010 the
                // sum may lie between 0.0098 and 0.0102. Caps that are closed but lie in the wrong
                // place would show here.
                EXPECT_NEAR(test::Volume(*hull->upper) + test::Volume(*hull->lower), test::Volume(*made.mesh),
                            0.02f * test::Volume(*made.mesh));
            }
}

// A small cake: a tier, and a part of candles copied round the middle.
ItemDesign Cake() {
    ItemPieceDesign tier;
    tier.shape = ItemShape::Cylinder;
    tier.size = {0.4f, 0.1f, 0.4f};
    tier.position = {0.5f, 0.05f, 0};  // off to one side: the factory centres the whole item
    tier.look = "frosting-pink";
    tier.inside = "pink-sponge";
    ItemPieceDesign candle;
    candle.shape = ItemShape::Cylinder;
    candle.size = {0.04f, 0.1f, 0.04f};
    // Measured from the design's axis at x = 0, not from the tier, which stands at x = 0.5. The
    // copies therefore circle the axis at a radius of 0.6 and only the first stands over the tier.
    candle.position = {0.6f, 0.15f, 0};
    candle.look = "wax-red";
    candle.inside = "wax-red";
    // Four copies at steps of 90 degrees stand at 0, 90, 180 and 270, so the ring closes without
    // two in one place.
    candle.count = 4;
    candle.turn = 90;
    // This and the particles differ from the reader's defaults of false and 1, so the test can see
    // them carried over to the piece.
    candle.liquid = true;
    candle.particles = 0.6f;
    ItemDesign cake;
    cake.name = "Test Cake";
    cake.startCost = 40;
    // The design goes straight to the factory without the reader, so it may be far wider than the
    // 0.70 a file is held to.
    cake.parts = {{"Tier", {tier}}, {"Candles", {candle}}};
    return cake;
}

TEST_F(ItemFactoryTest, CopiesTurnAboutTheItemsAxisAndTheWholeIsCentredOnTheRoot) {
    Item& item = Build(Cake());
    EXPECT_EQ(item.startCost, 40);
    EXPECT_FALSE(item.startUnlocked);
    EXPECT_EQ(item.lockedMaterial, locked) << "the look of its closed parts, as it was given";
    const Transform& candles = item.transform().GetChild(1);
    ASSERT_EQ(candles.childCount(), 4);
    EXPECT_EQ(candles.GetChild(0).gameObject().name(), "Candles 1");
    EXPECT_EQ(candles.GetChild(3).gameObject().name(), "Candles 4");

    // Copies stand at 90° steps round the design's vertical axis; the box they make with the tier
    // is then moved so its middle sits on the root.
    const std::vector<ItemFactory::Pose> poses = ItemFactory::Copies(Cake().parts[1].pieces[0]);
    ASSERT_EQ(poses.size(), 4u);
    // A quarter turn takes +x to -z, so (0.6, 0.15, 0) goes to (0, 0.15, -0.6), and the next one
    // to (-0.6, 0.15, 0). The height stays as it is.
    EXPECT_TRUE(test::Near(poses[1].position, (Vec3{0, 0.15f, -0.6f}), 1e-5f));
    EXPECT_TRUE(test::Near(poses[2].position, (Vec3{-0.6f, 0.15f, 0}), 1e-5f));
    // The box before centring: in x it runs from the far candle's edge at -0.62 to the tier's at
    // 0.70, so its middle is at about 0.04, and in y from 0 to 0.2, middle 0.1. The first candle
    // thus ends up at about x = 0.56, y = 0.05.
    const Vec3 middle = ItemFactory::Extent(Cake()).center;
    for (int k = 0; k < 4; ++k)
        EXPECT_TRUE(test::Near(candles.GetChild(k).localPosition(), poses[static_cast<size_t>(k)].position - middle, 1e-5f));
    // Measured from the vertices as built, so it does not lean on the factory's own Extent used
    // just above.
    EXPECT_TRUE(test::Near(Extent(item).center, Vec3::zero(), 1e-4f));

    // The third copy is looked at, not the first, to show that copies get the piece's settings
    // too.
    const Cuttable& candle = *candles.GetChild(2).gameObject().GetComponent<Cuttable>();
    EXPECT_TRUE(candle.isLiquid);
    EXPECT_FLOAT_EQ(candle.particlesScale, 0.6f);
    EXPECT_EQ(candle.color, ItemMaterials::InsideColor("wax-red")) << "no splash given: the inside's colour";
    EXPECT_EQ(candle.sliceMaterial, materials_->Inside("wax-red"));
    EXPECT_EQ(candle.sliceMaterial->GetColor(Effect::kDebrisColor), ItemMaterials::InsideColor("wax-red"))
        << "its chips take the inside's colour";
}

TEST_F(ItemFactoryTest, AnUnknownLookOrInsideIsLoggedWithTheItemsNameAndShownAsTheFirst) {
    // The two wrong names sit in different parts, so each fallback can be checked on a piece whose
    // other name is good.
    ItemDesign cake = Cake();
    cake.parts[0].pieces[0].look = "frosting-blue";
    cake.parts[1].pieces[0].inside = "custard";
    // Has to exist before Build runs, or the lines would be logged with nobody listening.
    test::LogCapture log;
    // A pointer carries the item out of the macro's statement, since a reference could not be
    // bound afterwards.
    Item* item = nullptr;
    ASSERT_NO_THROW(item = &Build(cake));
    EXPECT_TRUE(log.Logged("item \"Test Cake\": unknown look \"frosting-blue\""))
        << ::testing::PrintToString(log.lines());
    EXPECT_TRUE(log.Logged("item \"Test Cake\": unknown inside \"custard\""));
    const Transform& root = item->transform();
    const auto& frosted = root.GetChild(0).GetChild(0).gameObject().GetComponent<MeshRenderer>()->sharedMaterials();
    EXPECT_EQ(frosted.front(), materials_->Skin(ItemMaterials::skinNames().front()));
    const Cuttable& custard = *root.GetChild(1).GetChild(0).gameObject().GetComponent<Cuttable>();
    EXPECT_EQ(custard.sliceMaterial, materials_->Inside(ItemMaterials::insideNames().front()));
}

}  // namespace
}  // namespace ws

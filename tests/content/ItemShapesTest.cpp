// The shape vocabulary of items.json: every shape and every change to it closed, outward, and as
// large as its box; bands and ends dealt out to their own submeshes; and the palette behind the looks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <ostream>
#include <set>
#include <string>

#include "ClosedMesh.h"
#include "content/items/ItemMaterials.h"
#include "content/items/ItemPieceDesign.h"
#include "content/items/ItemShapes.h"

namespace ws {
namespace {

// Each case starts from the same sphere piece and its edit changes only what sets it apart, so an
// empty edit leaves the plain ellipsoid. The wedges and the few-sided shapes turn the box check
// off as well.
struct ShapeCase {
    const char* what;
    std::function<void(ItemPieceDesign&)> edit;
    bool fillsItsBox = true;  // bends and grooves move the surface off the box
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ShapeCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const ShapeCase& shape, std::ostream* out) { *out << shape.what; }

// Fills in only what the tests need and leaves the other fields at their defaults, so each test
// states just its differences.
ItemPieceDesign Piece(ItemShape shape, Vec3 size) {
    ItemPieceDesign piece;
    piece.shape = shape;
    piece.size = size;
    piece.look = "apple-red";
    piece.inside = "apple-flesh";
    return piece;
}

class EveryShape : public testing::TestWithParam<ShapeCase> {};

TEST_P(EveryShape, IsClosedFacesOutwardsAndFillsItsBox) {
    // The three sides differ, so a shape that swaps two of its axes can't pass the box check
    // below.
    ItemPieceDesign piece = Piece(ItemShape::Sphere, {0.2f, 0.3f, 0.16f});
    GetParam().edit(piece);
    const ItemShapes::Made made = ItemShapes::Build(piece);
    const Mesh& mesh = *made.mesh;
    EXPECT_EQ(test::OpenEdges(mesh), "");
    EXPECT_GT(test::Volume(mesh), 0.0f);
    EXPECT_GE(mesh.vertexCount(), 8);
    // These two stop the test at once, because the triangle loop reads normals by vertex index and
    // a shorter list would be read past its end.
    ASSERT_EQ(mesh.normals().size(), static_cast<size_t>(mesh.vertexCount()));
    ASSERT_EQ(mesh.uv().size(), static_cast<size_t>(mesh.vertexCount()));
    for (const Vec2& uv : mesh.uv()) {
        EXPECT_GE(std::min(uv.x, uv.y), -1e-4f);
        EXPECT_LE(std::max(uv.x, uv.y), 1 + 1e-4f);
    }
    // Each triangle's vertex normals lean the way the triangle faces.
    const std::vector<int> triangles = mesh.triangles();
    // Counted over the whole mesh, so a mesh turned inside out gives one failure with a number
    // instead of one for each triangle.
    int against = 0;
    for (size_t t = 0; t < triangles.size(); t += 3) {
        const Vec3 a = mesh.vertices()[static_cast<size_t>(triangles[t])], b = mesh.vertices()[static_cast<size_t>(triangles[t + 1])],
                   c = mesh.vertices()[static_cast<size_t>(triangles[t + 2])];
        Vec3 normals;
        for (size_t k = 0; k < 3; ++k) normals += mesh.normals()[static_cast<size_t>(triangles[t + k])];
        // The comparison adds 0 or 1. For corners (0,0,0), (1,0,0), (0,1,0) the cross product is
        // (0,0,1), and three normals along +z give 3; with two corners swapped it gives -3 and
        // counts. A triangle without area gives 0 and is let through.
        against += Vec3::Dot(Vec3::Cross(b - a, c - a), normals) < 0;
    }
    EXPECT_EQ(against, 0);
    // Leaves only after the checks for closed edges and outward faces, so bent and ribbed shapes
    // still have to pass those.
    if (!GetParam().fillsItsBox) return;
    const Bounds box = mesh.bounds();
    // Round shapes come within a facet's chord of their box.
    EXPECT_NEAR(box.size.x, piece.size.x, 0.03f * piece.size.x);
    // The height is held to a fixed 1e-4, while the slack of the sides grows with their size:
    // 0.006 for a width of 0.2 and 0.0048 for a depth of 0.16. All three compare with the size
    // after the edit, since some cases change it.
    EXPECT_NEAR(box.size.y, piece.size.y, 1e-4f);
    EXPECT_NEAR(box.size.z, piece.size.z, 0.03f * piece.size.z);
}

INSTANTIATE_TEST_SUITE_P(
    Table, EveryShape,
    testing::Values(
        ShapeCase{"an ellipsoid", [](ItemPieceDesign&) {}},
        ShapeCase{"a faceted sphere", [](ItemPieceDesign& p) { p.facets = 8; }, false},
        ShapeCase{"a box", [](ItemPieceDesign& p) { p.shape = ItemShape::Box; }},
        ShapeCase{"a finely rounded box", [](ItemPieceDesign& p) { p.shape = ItemShape::Box; p.round = 0.01f; }},
        ShapeCase{"a well rounded box", [](ItemPieceDesign& p) { p.shape = ItemShape::Box; p.round = 0.05f; }},
        ShapeCase{"a cylinder", [](ItemPieceDesign& p) { p.shape = ItemShape::Cylinder; }},
        ShapeCase{"a rounded tapering cylinder", [](ItemPieceDesign& p) { p.shape = ItemShape::Cylinder; p.round = 0.02f; p.taper = 0.6f; }},
        ShapeCase{"a hexagonal prism", [](ItemPieceDesign& p) { p.shape = ItemShape::Cylinder; p.facets = 6; }, false},
        ShapeCase{"a cone", [](ItemPieceDesign& p) { p.shape = ItemShape::Cone; p.taper = 0; }},
        ShapeCase{"a capsule", [](ItemPieceDesign& p) { p.shape = ItemShape::Capsule; }},
        ShapeCase{"a capsule shorter than it is wide", [](ItemPieceDesign& p) { p.shape = ItemShape::Capsule; p.size.y = 0.1f; }},
        ShapeCase{"a ring", [](ItemPieceDesign& p) { p.shape = ItemShape::Ring; p.size.y = 0.05f; }},
        ShapeCase{"a thin wedge", [](ItemPieceDesign& p) { p.shape = ItemShape::Wedge; p.angle = 30; }, false},
        ShapeCase{"a wheel with a wedge out", [](ItemPieceDesign& p) { p.shape = ItemShape::Wedge; p.angle = 300; }, false},
        ShapeCase{"a lathe", [](ItemPieceDesign& p) {
                      p.shape = ItemShape::Lathe;
                      // The profile begins and ends at 0 in its first coordinate, on the axis, so
                      // the turned shape closes at both ends. It reaches 1 in both coordinates,
                      // which it needs to fill the box.
                      p.profile = {{0, 0}, {0.9f, 0}, {1, 0.1f}, {1, 0.6f}, {0.35f, 0.8f}, {0.3f, 1}, {0, 1}};
                  }},
        ShapeCase{"a lathe drawn top down", [](ItemPieceDesign& p) {
                      p.shape = ItemShape::Lathe;
                      // The points run from height 1 down to 0, against the order of the case
                      // above. If the winding simply followed the order of the points, one of the
                      // two would face inwards.
                      p.profile = {{0, 1}, {1, 0.5f}, {0, 0}};
                  }},
        ShapeCase{"a faceted lathe", [](ItemPieceDesign& p) {
                      p.shape = ItemShape::Lathe;
                      // Six flat sides measure only about 0.87 as much across the flats as across
                      // the corners, well outside the 3 percent slack, so this case skips the box
                      // check.
                      p.facets = 6;
                      p.profile = {{0, 0}, {1, 0}, {1, 0.7f}, {0, 1}};
                  }, false},
        ShapeCase{"a concave extrusion", [](ItemPieceDesign& p) {
                      p.shape = ItemShape::Extrude;
                      // The point (0.5, 0.4) cuts a notch into the top. A plain fan of triangles
                      // from (0, 0) would get one backwards there, (0,0), (1,1), (0.5,0.4), so the
                      // outline needs a triangulation that copes with concave corners.
                      p.outline = {{0, 0}, {1, 0}, {1, 1}, {0.5f, 0.4f}, {0, 1}};
                      p.round = 0.01f;
                  }},
        ShapeCase{"a bent capsule", [](ItemPieceDesign& p) { p.shape = ItemShape::Capsule; p.size = {0.06f, 0.3f, 0.06f}; p.bend = 120; }, false},
        ShapeCase{"a bent box", [](ItemPieceDesign& p) { p.shape = ItemShape::Box; p.round = 0.01f; p.bend = -40; }, false},
        ShapeCase{"a ribbed sphere", [](ItemPieceDesign& p) { p.ribs = 10; p.ribDepth = 0.15f; }, false},
        ShapeCase{"details of every kind", [](ItemPieceDesign& p) {
                      float x = -0.2f;
                      // Goes by the list of names, so a shape added to it is covered here without
                      // a new case.
                      for (const std::string& name : ItemShapes::names()) {
                          ItemShapeDesign detail;
                          detail.shape = ItemShapes::Parse(name).value();
                          detail.size = {0.03f, 0.04f, 0.03f};
                          // x moves on before it is used, so the first detail sits at -0.15 and
                          // the next at -0.1. Steps of 0.05 are wider than a detail's 0.03, which
                          // keeps neighbours apart.
                          detail.position = {x += 0.05f, 0.2f, 0};
                          detail.look = "stem";
                          detail.profile = {{0, 0}, {1, 0.5f}, {0, 1}};
                          detail.outline = {{0, 0}, {1, 0}, {0.5f, 1}};
                          // Replaces the height set above: a ring is kept flat, 0.01 high to 0.03
                          // wide, much as the ring case above flattens its piece.
                          detail.size.y = detail.shape == ItemShape::Ring ? 0.01f : 0.04f;
                          p.details.push_back(detail);
                      }
                  }, false}),
    [](const testing::TestParamInfo<ShapeCase>& info) {
        std::string name = info.param.what;
        // GoogleTest takes only letters, digits and underscores in a test name, so "a thin wedge"
        // becomes a_thin_wedge. The cast is needed because isalnum is undefined for negative char
        // values.
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

TEST(ItemShapes, NamesParseBackToTheirShapesAndOthersAreRefused) {
    // The round trip below would pass on an empty list, so the count is pinned; adding a shape
    // means changing it.
    ASSERT_EQ(ItemShapes::names().size(), 9u);
    for (const std::string& name : ItemShapes::names()) {
        const std::optional<ItemShape> shape = ItemShapes::Parse(name);
        ASSERT_TRUE(shape) << name;
        EXPECT_EQ(ItemShapes::Name(*shape), name);
    }
    // Names are matched by case, and an unknown or empty one gives no shape rather than a usual
    // one.
    EXPECT_EQ(ItemShapes::Parse("Sphere"), std::nullopt);
    EXPECT_EQ(ItemShapes::Parse(""), std::nullopt);
    EXPECT_EQ(ItemShapes::Name(ItemShape::Extrude), "extrude");
}

TEST(ItemShapes, BandsEndsAndDetailsEachWearTheirOwnLook) {
    ItemPieceDesign bottle = Piece(ItemShape::Cylinder, {0.1f, 0.3f, 0.1f});
    bottle.look = "wine";
    bottle.ends = "cork";
    // A band runs from its share of the height up to the next band. The second one returns to the
    // body's look, which ends the glass, and shares the body's submesh instead of opening a
    // fourth.
    bottle.bands = {{0.5f, "glass-green"}, {0.8f, "wine"}};
    ItemShapeDesign stopper;
    stopper.shape = ItemShape::Sphere;
    stopper.size = {0.03f, 0.03f, 0.03f};
    // With a radius of 0.015 the stopper reaches from 0.145 to 0.175, so its lowest point dips
    // just below the top cap at 0.15.
    stopper.position = {0, 0.16f, 0};
    stopper.look = "glass-green";
    bottle.details = {stopper};
    const ItemShapes::Made made = ItemShapes::Build(bottle);
    // Looks are dealt out once each, in the order first met: body, ends, bands, details.
    ASSERT_EQ(made.looks, (std::vector<std::string>{"wine", "cork", "glass-green"}));
    ASSERT_EQ(made.mesh->subMeshCount(), 3);
    EXPECT_EQ(test::OpenEdges(*made.mesh), "") << "the band lines cut the sides without opening them";

    const auto heights = [&](int submesh) {
        // A set drops repeats, so all the corners of the two caps come down to two heights.
        std::set<float> ys;
        for (const int index : made.mesh->GetTriangles(submesh)) ys.insert(made.mesh->vertices()[static_cast<size_t>(index)].y);
        return ys;
    };
    // The ends are the two flat caps only.
    EXPECT_EQ(heights(1), (std::set<float>{-0.15f, 0.15f}));
    // The glass band runs from half way (y = 0) to 0.8 of the height (y = 0.09), plus the stopper above it all.
    for (size_t t = 0; t < made.mesh->GetTriangles(2).size(); t += 3) {
        float middle = 0;
        // The mean of the corners places triangles that touch a band line. One with corners at 0,
        // 0 and 0.09 has its middle at 0.03, inside the glass, while one below with corners at 0,
        // 0 and -0.15 has it at -0.05 and would fail.
        for (size_t k = 0; k < 3; ++k) middle += made.mesh->vertices()[static_cast<size_t>(made.mesh->GetTriangles(2)[t + k])].y / 3;
        EXPECT_TRUE((middle > 0 && middle < 0.09f) || middle > 0.14f) << middle;
    }
}

TEST(ItemMaterials, EverySkinAndInsideIsPaintedOnlyWhenFirstDrawn) {
    const ItemMaterials materials;
    // The set drops repeats, so equal sizes mean that each name is listed once. Begin and end come
    // from two calls, which works only while skinNames gives a reference to one lasting list.
    std::set<std::string> skins(ItemMaterials::skinNames().begin(), ItemMaterials::skinNames().end());
    EXPECT_EQ(skins.size(), ItemMaterials::skinNames().size()) << "no name twice";
    for (const std::string& name : ItemMaterials::skinNames()) {
        SCOPED_TRACE(name);
        const auto skin = materials.Skin(name);
        ASSERT_TRUE(skin);
        EXPECT_EQ(skin->shader(), "Lit");
        ASSERT_TRUE(skin->mainTexture());
        // Has to be asked before any pixel is read, as a read is what paints the texture.
        EXPECT_FALSE(skin->mainTexture()->realized());
        EXPECT_TRUE(materials.Inside(ItemMaterials::UsualInside(name))) << "its usual inside exists";
    }
    for (const std::string& name : ItemMaterials::insideNames()) {
        SCOPED_TRACE(name);
        const auto inside = materials.Inside(name);
        ASSERT_TRUE(inside);
        ASSERT_TRUE(inside->mainTexture());
        EXPECT_FALSE(inside->mainTexture()->realized());
    }
    EXPECT_TRUE(materials.Skin("glass-green")->transparent());
    EXPECT_TRUE(materials.Skin("ice")->transparent());
    EXPECT_FALSE(materials.Skin("crust")->transparent());
    EXPECT_FALSE(materials.Skin("no-such-skin"));

    // Painted on first read: a melon's cut is red in the middle and green at the rind.
    const Texture& melon = *materials.Inside("melon-red")->mainTexture();
    const Color middle = melon.GetPixel(melon.width() / 2 + 3, melon.height() / 2 + 3);
    // The second last row, half way across, lies in the rind at the edge of the cut.
    const Color rind = melon.GetPixel(melon.width() / 2, melon.height() - 2);
    EXPECT_GT(middle.r, middle.g + 0.4f);
    EXPECT_GT(rind.g, rind.r);
}

}  // namespace
}  // namespace ws

/*
 * Cuts meshes with planes and judges the halves by geometry: whether each is closed, which side
 * its vertices lie on, its volume, areas and interpolated attributes. Slice gives an optional;
 * when set, it holds an upper half on the side the plane's normal points to and a lower half on
 * the other, and when empty it means a miss, so tests assert on it before reading a half. A table
 * of shapes and planes runs through one parameterised test. Separate tests cover repeated cuts,
 * cap placement among submeshes, open surfaces, unusable input, and cuts of scene objects given in
 * world space.
 */
#include "platform/slicing/MeshSlicer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/scene/Scene.h"
#include "SliceChecks.h"

namespace ws {
namespace {

using test::Area;
using test::Cell;
using test::Cells;
using test::Closed;
using test::Volume;

// Also bounds how far a cap vertex may lie off the plane. The object test applies it to distances
// in world space.
constexpr float kSide = 1e-4f;  // how far past the plane a kept vertex may sit

// Every vertex of `half` on its own side of `plane`; the cap's (the last submesh, `cap`) on it,
// facing out of the half with unit normals and uv in [0, 1].
::testing::AssertionResult OnItsSide(const Mesh& half, const Plane& plane, bool upper, int cap) {
    for (const Vec3& p : half.vertices()) {
        // The sign makes d positive on the half's own side. For the lower half, a vertex at
        // distance -0.3 gives d = 0.3 and passes, while one at 0.3 gives d = -0.3 and fails.
        const float d = plane.GetDistanceToPoint(p) * (upper ? 1.0f : -1.0f);
        if (d < -kSide) return ::testing::AssertionFailure() << "a vertex lies " << -d << " on the wrong side";
    }
    // The cap closes the upper half from below, so outwards there is against the plane's normal;
    // for the lower half it is along it.
    const Vec3 out = upper ? -plane.normal : plane.normal;
    const std::vector<int>& triangles = half.GetTriangles(cap);
    const std::vector<Vec3>& v = half.vertices();
    // An empty cap passes here because the loop has nothing to visit. A closed mesh that lost its
    // cap is caught by Closed instead, since its cut edges are then met one way only.
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const Vec3 a = v[static_cast<size_t>(triangles[t])];
        // The cross product of two edges gives the direction the winding faces. A triangle without
        // area gives a zero vector, so the test for <= 0 rejects flat triangles as well as ones
        // turned over.
        const Vec3 face = Vec3::Cross(v[static_cast<size_t>(triangles[t + 1])] - a, v[static_cast<size_t>(triangles[t + 2])] - a);
        if (Vec3::Dot(face, out) <= 0) return ::testing::AssertionFailure() << "cap triangle " << t / 3 << " faces in";
        for (size_t k = 0; k < 3; ++k) {
            const auto i = static_cast<size_t>(triangles[t + k]);
            if (std::fabs(plane.GetDistanceToPoint(v[i])) > kSide) return ::testing::AssertionFailure() << "a cap vertex is off the plane";
            // This compares whole vectors, not just directions, so it holds only while
            // plane.normal has unit length, although the cases pass directions such as (1, 1, 1).
            if (Vec3::Distance(half.normals()[i], out) > 1e-5f) return ::testing::AssertionFailure() << "a cap normal is not flat";
            const Vec2 uv = half.uv()[i];
            if (uv.x < 0 || uv.x > 1 || uv.y < 0 || uv.y > 1)
                return ::testing::AssertionFailure() << "cap uv (" << uv.x << ", " << uv.y << ") is outside [0, 1]";
        }
    }
    return ::testing::AssertionSuccess();
}

std::shared_ptr<Mesh> Cube() { return Primitives::Cube(); }
std::shared_ptr<Mesh> Sphere() { return Primitives::Sphere(0.5f, 24, 16); }
// An L of three cells in x-y, two cells deep in z.
std::shared_ptr<Mesh> LPrism() { return Cells({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {0, 1, 1}}); }
// A 3x3 square tube along z with a 1x1 hole, one cell long.
std::shared_ptr<Mesh> Tube() {
    // Leaving out cell (1, 1) keeps 8 of 9 cells, the 8 in the expected volume 8 * 0.7 and in the
    // cap area 8.0.
    std::vector<Cell> cells;
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y)
            if (x != 1 || y != 1) cells.push_back({x, y, 0});
    return Cells(cells);
}
// A 7x7 ring (its hole 5x5) around a 3x3 ring (its hole 1x1): a hole inside an outline inside a hole.
std::shared_ptr<Mesh> RingInARing() {
    std::vector<Cell> cells;
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 7; ++y) {
            // The outer ring has 49 - 25 = 24 cells and the inner one 9 - 1 = 8. Together they
            // give the expected cap area of 32, and 16 as the volume of half their depth.
            const bool outerRing = x == 0 || y == 0 || x == 6 || y == 6;
            const bool innerRing = x >= 2 && x <= 4 && y >= 2 && y <= 4 && (x != 3 || y != 3);
            if (outerRing || innerRing) cells.push_back({x, y, 0});
        }
    return Cells(cells);
}

// One row of the table. The mesh is a function, so it is built when the test runs and not when the
// table is registered, and each test gets a mesh of its own. GoogleTest uses the name as part of
// the test's name, so it must be unique and hold only letters, digits and underscores.
struct SliceCase {
    std::string name;
    std::function<std::shared_ptr<Mesh>()> mesh;
    Plane plane;
    // When false, Slice must return nothing and the two expected numbers below go unread.
    bool cuts = true;
    double upperVolume = -1;  // negative: not checked (the halves must still add up)
    double capArea = -1;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SliceCase. Without it a failing case would print as raw bytes.
void PrintTo(const SliceCase& c, std::ostream* out) { *out << c.name; }

class MeshSlicerCut : public ::testing::TestWithParam<SliceCase> {};

TEST_P(MeshSlicerCut, GivesTwoClosedHalvesOrAMiss) {
    const SliceCase& c = GetParam();
    const auto mesh = c.mesh();
    // Passing the submesh count asks for the cap one past the last submesh. The shapes here have
    // one submesh, so the cap becomes submesh 1, the index used in the checks below.
    const auto hull = MeshSlicer::Slice(*mesh, c.plane, mesh->subMeshCount());
    ASSERT_EQ(hull.has_value(), c.cuts);
    // For a miss, the missing hull was the whole check.
    if (!hull) return;
    const Mesh& upper = *hull->upper;
    const Mesh& lower = *hull->lower;
    EXPECT_TRUE(Closed(upper));
    EXPECT_TRUE(Closed(lower));
    EXPECT_TRUE(OnItsSide(upper, c.plane, true, 1));
    EXPECT_TRUE(OnItsSide(lower, c.plane, false, 1));
    ASSERT_EQ(upper.subMeshCount(), 2);
    // This holds for every cut, even where no share is given: nothing may be lost or counted
    // twice. It can't tell a cut in the wrong place, which is what upperVolume is for.
    EXPECT_NEAR(Volume(upper) + Volume(lower), Volume(*mesh), 1e-4);
    if (c.upperVolume >= 0) {
        EXPECT_NEAR(Volume(upper), c.upperVolume, 1e-4);
    }
    // Both caps cover the same section of the solid from opposite sides, so their areas must agree
    // even where the expected value isn't known.
    EXPECT_NEAR(Area(upper, 1), Area(lower, 1), 1e-4);
    if (c.capArea >= 0) {
        EXPECT_NEAR(Area(upper, 1), c.capArea, 1e-4);
    }
}

const float kThird = 1.0f / 3.0f;

// After the plane come cuts, upperVolume and capArea. In TubeLengthwiseIntoTwoWalls the plane x =
// 1.5 leaves above it the column of 3 cells at x = 2 and half of the 2 cells at x = 1, so 3 + 1 =
// 4, and it crosses two walls of 1 x 1, so the cap is 2. In LBetweenItsLayers the normal points
// back, so the upper half is the layer below z = 1, with volume 3. Planes that only touch a
// corner, edge or face must miss, since one side would hold no volume.
INSTANTIATE_TEST_SUITE_P(
    Planes, MeshSlicerCut,
    ::testing::Values(
        SliceCase{"CubeThroughTheMiddle", Cube, Plane(Vec3::up(), Vec3::zero()), true, 0.5, 1.0},
        SliceCase{"CubeAslant", Cube, Plane(Vec3{0.3f, 1.0f, -0.2f}, Vec3{0.05f, 0.1f, 0.0f})},
        // x + y + z = 0.5 cuts the corner tetrahedron at (0.5, 0.5, 0.5) through three corners.
        SliceCase{"CubeThroughThreeCorners", Cube, Plane(Vec3::one(), Vec3{0.5f, 0.5f, -0.5f}), true, 1.0 / 6.0},
        SliceCase{"CubeThroughOneCorner", Cube, Plane(Vec3{1, 1, -0.5f}, Vec3{0.5f, 0.5f, 0.5f})},
        SliceCase{"CubeAlongTwoEdges", Cube, Plane(Vec3{1, 1, 0}, Vec3::zero()), true, 0.5},
        SliceCase{"CubeJustPastACorner", Cube, Plane(Vec3::one(), Vec3::one() * (0.5f - 1e-2f)), true,
                  std::pow(3 * 0.01, 3) / 6},
        SliceCase{"CubeTouchingACorner", Cube, Plane(Vec3::one(), Vec3::one() * 0.5f), false},
        SliceCase{"CubeWithinAHairOfACorner", Cube, Plane(Vec3::one(), Vec3::one() * (0.5f - 1e-7f)), false},
        SliceCase{"CubeTouchingAnEdge", Cube, Plane(Vec3{1, 1, 0}, Vec3{0.5f, 0.5f, 0}), false},
        SliceCase{"CubeInItsTopFace", Cube, Plane(Vec3::up(), Vec3{0, 0.5f, 0}), false},
        SliceCase{"CubeInItsTopFaceFacingIn", Cube, Plane(Vec3::down(), Vec3{0, 0.5f, 0}), false},
        SliceCase{"CubeMissed", Cube, Plane(Vec3::up(), Vec3{0, 2, 0}), false},
        SliceCase{"SphereThroughTheEquatorVertices", Sphere, Plane(Vec3::up(), Vec3::zero())},
        SliceCase{"SphereAslant", Sphere, Plane(Vec3{0.4f, 1.0f, 0.7f}, Vec3{0.02f, 0.1f, -0.05f})},
        SliceCase{"LAcrossItsDepth", LPrism, Plane(Vec3::forward(), Vec3{0, 0, 0.5f}), true, 4.5, 3.0},
        SliceCase{"LBetweenItsLayers", LPrism, Plane(Vec3::back(), Vec3{0, 0, 1}), true, 3.0, 3.0},
        // The step's top lies in the plane: it stays with the lower half, the arm above gets a 1x2 cap.
        SliceCase{"LOnItsStep", LPrism, Plane(Vec3::up(), Vec3{0, 1, 0}), true, 2.0, 2.0},
        SliceCase{"LAslantThroughTheCorner", LPrism, Plane(Vec3{1, 1, kThird}, Vec3{1, 1, 1})},
        SliceCase{"TubeAcross", Tube, Plane(Vec3::forward(), Vec3{0, 0, 0.3f}), true, 8 * 0.7, 8.0},
        SliceCase{"TubeAcrossAslant", Tube, Plane(Vec3{0.1f, -0.05f, 1.0f}, Vec3{1.5f, 1.5f, 0.5f})},
        SliceCase{"TubeLengthwiseIntoTwoWalls", Tube, Plane(Vec3::right(), Vec3{1.5f, 0, 0}), true, 4.0, 2.0},
        SliceCase{"RingInARing", RingInARing, Plane(Vec3::forward(), Vec3{0, 0, 0.5f}), true, 16.0, 32.0}),
    [](const ::testing::TestParamInfo<SliceCase>& info) { return info.param.name; });


// The triangles of `mesh` whose first corner's normal passes `keep`.
std::vector<int> Faces(const Mesh& mesh, const std::function<bool(Vec3)>& keep) {
    // The result indexes the vertex list of `mesh`, so it can only be set on a mesh with that same
    // list. Judging by the first corner is enough where a triangle's three corners share one
    // normal, as on the cube.
    std::vector<int> kept;
    const std::vector<int> all = mesh.triangles();
    for (size_t t = 0; t < all.size(); t += 3)
        if (keep(mesh.normals()[static_cast<size_t>(all[t])])) kept.insert(kept.end(), &all[t], &all[t] + 3);
    return kept;
}

// A cube whose top and bottom faces make submesh 1.
std::shared_ptr<Mesh> TwoPartCube() {
    auto cube = Cube();
    const auto flat = [](Vec3 n) { return std::fabs(n.y) > 0.5f; };
    // Both lists are taken before the submeshes change, because Faces reads the triangles that
    // SetTriangles is about to replace. The cube's normals lie along the axes, so |n.y| is 0 or 1
    // and 0.5 parts them clearly.
    const std::vector<int> sides = Faces(*cube, [&](Vec3 n) { return !flat(n); }), caps = Faces(*cube, flat);
    // Submesh 1 has to exist before triangles can be put in it.
    cube->subMeshCount(2);
    cube->SetTriangles(sides, 0);
    cube->SetTriangles(caps, 1);
    return cube;
}

TEST(MeshSlicer, KeepsCuttingItsOwnResults) {
    // Each cut goes through the last one's cap; the caps share submesh 1 from the second cut on.
    const Plane planes[] = {Plane(Vec3{0.2f, 1, 0.1f}, Vec3{0, 0.05f, 0}), Plane(Vec3{1, 0.3f, 0}, Vec3{0.1f, 0, 0}),
                            Plane(Vec3{0, -0.5f, 1}, Vec3{0, 0.2f, -0.1f}), Plane(Vec3{-1, 1, 1}, Vec3{0, 0.15f, 0}),
                            Plane(Vec3{0.7f, 0.1f, -1}, Vec3{-0.1f, 0.2f, 0})};
    std::shared_ptr<Mesh> piece = Sphere();
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE("cut " + std::to_string(i + 1));
        const auto hull = MeshSlicer::Slice(*piece, planes[i], 1);
        ASSERT_TRUE(hull.has_value());
        EXPECT_TRUE(Closed(*hull->upper));
        EXPECT_TRUE(Closed(*hull->lower));
        EXPECT_EQ(hull->upper->subMeshCount(), 2);
        EXPECT_EQ(hull->lower->subMeshCount(), 2);
        EXPECT_NEAR(Volume(*hull->upper) + Volume(*hull->lower), Volume(*piece), 1e-5);
        // Cuts 1 and 3 hand on the upper half, cuts 2 and 4 the lower, so caps from both sides get
        // cut again. Each plane must still pass through the piece left by the ones before it, or
        // the assertion above fails; keep that in mind when changing one.
        piece = i % 2 ? hull->lower : hull->upper;
    }
}

TEST(MeshSlicer, KeepsSubmeshesInOrderAndJoinsOrAppendsTheCap) {
    // x = 0.1 leaves 0.4 of the cube above, 0.6 below; the cap is the 1 x 1 section.
    const auto cube = TwoPartCube();
    const Plane plane(Vec3::right(), Vec3{0.1f, 0, 0});
    struct Expected {
        int capSubmesh, count;
    };
    // The cube has submeshes 0 and 1. Index 1 joins the cap to an existing submesh, so the count
    // stays 2. Index 2 appends it, and so do 7 and -1: an index out of range gives one new
    // submesh, not padding up to 7.
    for (const Expected e : {Expected{1, 2}, Expected{2, 3}, Expected{7, 3}, Expected{-1, 3}}) {
        SCOPED_TRACE("cap submesh " + std::to_string(e.capSubmesh));
        const auto hull = MeshSlicer::Slice(*cube, plane, e.capSubmesh);
        ASSERT_TRUE(hull.has_value());
        for (const auto& [half, share] : {std::pair{hull->upper, 0.4}, std::pair{hull->lower, 0.6}}) {
            ASSERT_EQ(half->subMeshCount(), e.count);
            // Of the four sides, the half keeps one whole, of area 1, and a strip `share` wide of
            // two others. For the upper half that is 2 * 0.4 + 1 = 1.8, for the lower 2.2.
            EXPECT_NEAR(Area(*half, 0), 2 * share + 1, 1e-5) << "the sides";
            const double cap = e.count == 2 ? 1.0 : 0.0;
            // Top and bottom each keep an area of `share`. The upper half has 0.8 without the cap
            // and 1.8 when the cap has joined this submesh.
            EXPECT_NEAR(Area(*half, 1), 2 * share + cap, 1e-5) << "top and bottom";
            if (e.count == 3) {
                EXPECT_NEAR(Area(*half, 2), 1.0, 1e-5) << "the cap alone";
            }
        }
    }
}

TEST(MeshSlicer, InterpolatesUvNormalsAndColoursAlongTheCut) {
    // uv and colour linear in the position: wherever a vertex lands, they must still match it.
    const auto cube = Cube();
    std::vector<Vec2> uv;
    std::vector<Color> colors;
    for (const Vec3& p : cube->vertices()) {
        // The cube spans -0.5 to 0.5, so adding 0.5 brings these values into the range 0 to 1.
        uv.push_back({p.x + 0.5f, p.y + 0.5f});
        colors.push_back({p.y + 0.5f, 0, 0, 1});
    }
    cube->uv(uv);
    cube->colors(colors);
    const auto hull = MeshSlicer::Slice(*cube, Plane(Vec3{0.2f, 1, 0.1f}, Vec3{0, 0.1f, 0}), 1);
    ASSERT_TRUE(hull.has_value());
    for (const auto& half : {hull->upper, hull->lower}) {
        // Colours run parallel to the vertices, so the cap's vertices need entries too, or the
        // lookups below would go past the end.
        ASSERT_EQ(half->colors().size(), half->vertices().size());
        for (const int i : half->GetTriangles(0)) {
            const auto k = static_cast<size_t>(i);
            const Vec3 p = half->vertices()[k], n = half->normals()[k];
            EXPECT_NEAR(half->uv()[k].x, p.x + 0.5f, 1e-5f);
            EXPECT_NEAR(half->uv()[k].y, p.y + 0.5f, 1e-5f);
            EXPECT_NEAR(half->colors()[k].r, p.y + 0.5f, 1e-5f);
            // The cube's normals lie along one axis, so the absolute parts add up to 1. A normal
            // blended from two faces, such as (0.71, 0.71, 0), would give about 1.41.
            EXPECT_NEAR(std::fabs(n.x) + std::fabs(n.y) + std::fabs(n.z), 1.0f, 1e-5f) << "a face's own normal";
        }
        // Cap vertices don't follow the formulas above: they are new surface, with no source
        // colour to interpolate, and must be white.
        for (const int i : half->GetTriangles(1)) EXPECT_EQ(half->colors()[static_cast<size_t>(i)], Color::white());
    }
}

TEST(MeshSlicer, AnOpenSurfaceIsCappedAcrossTheEndsOfItsSection) {
    // A box without its front: the section is a U, closed by the chord where the front was,
    // so the cap covers the whole cross-section. A lone quad's section is a line: no cap.
    auto box = Cube();
    // The front's normal has z = -1 and the other five have 0 or 1, so -0.5 drops just the front.
    // Closed isn't asked of these halves, as they stay open there.
    box->triangles(Faces(*box, [](Vec3 n) { return n.z > -0.5f; }));
    const auto boxHull = MeshSlicer::Slice(*box, Plane(Vec3::up(), Vec3::zero()), 1);
    ASSERT_TRUE(boxHull.has_value());
    EXPECT_GT(boxHull->lower->GetTriangles(0).size(), 0u);
    EXPECT_NEAR(Area(*boxHull->upper, 1), 1.0, 1e-4);
    EXPECT_NEAR(Area(*boxHull->lower, 1), 1.0, 1e-4);

    const auto quadHull = MeshSlicer::Slice(*Primitives::Quad(), Plane(Vec3{0.1f, 1, 0}, Vec3::zero()), 1);
    // The quad is still cut in two. Only its cap is missing, and submesh 1 must exist all the
    // same, empty, for the call to GetTriangles(1).
    ASSERT_TRUE(quadHull.has_value());
    EXPECT_GT(quadHull->upper->GetTriangles(0).size(), 0u);
    EXPECT_GT(quadHull->lower->GetTriangles(0).size(), 0u);
    EXPECT_TRUE(quadHull->upper->GetTriangles(1).empty());
    // Adding the coordinates lets one check cover all three, because a NaN or infinity in any of
    // them makes the sum non-finite.
    for (const Vec3& p : quadHull->lower->vertices()) EXPECT_TRUE(std::isfinite(p.x + p.y + p.z));
}

TEST(MeshSlicer, BadPlanesAndEmptyMeshesAreMisses) {
    Plane flat;
    // Written straight into the field, so the bad normal reaches Slice whatever the constructor
    // does with a direction.
    flat.normal = Vec3::zero();
    EXPECT_FALSE(MeshSlicer::Slice(*Cube(), flat, 1));
    Plane broken;
    broken.normal = {std::nanf(""), 1, 0};
    EXPECT_FALSE(MeshSlicer::Slice(*Cube(), broken, 1));
    EXPECT_FALSE(MeshSlicer::Slice(Mesh(), Plane(), 0));
}

TEST(MeshSlicer, ObjectCutFollowsTheWorldPlaneThroughTurnAndUnevenScale) {
    Scene scene;
    GameObject& item = scene.CreateObject("item");
    item.transform().position({1, 2, 3});
    // Turn and uneven scale together matter. Under scales of 2, 0.5 and 1.5, a normal taken into
    // local space as a plain direction would no longer stand square to the plane, and the cut
    // would come out tilted.
    item.transform().localEulerAngles({30, 45, 10});
    item.transform().localScale({2, 0.5f, 1.5f});
    item.AddComponent<MeshFilter>(Cube());
    const Vec3 point{1.2f, 2.1f, 2.9f}, normal = Vec3{0.3f, 1, -0.4f}.normalized();

    const auto hull = MeshSlicer::Slice(item, point, normal, Material::Create());
    ASSERT_TRUE(hull.has_value());
    // Plane takes the normal first, while Slice takes the point first. Both are Vec3, so swapping
    // them would still compile.
    const Plane world(normal, point);
    for (const auto& [half, sign] : {std::pair{hull->upper, 1.0f}, std::pair{hull->lower, -1.0f}}) {
        for (const Vec3& p : half->vertices())
            EXPECT_GE(world.GetDistanceToPoint(item.transform().TransformPoint(p)) * sign, -kSide);
        ASSERT_EQ(half->subMeshCount(), 2);
        // Without this, an empty cap would let the loop below pass unseen.
        ASSERT_FALSE(half->GetTriangles(1).empty());
        for (const int i : half->GetTriangles(1))
            EXPECT_NEAR(world.GetDistanceToPoint(item.transform().TransformPoint(half->vertices()[static_cast<size_t>(i)])),
                        0.0f, kSide)
                << "the cap lies in the world plane";
    }
}

TEST(MeshSlicer, ObjectCapJoinsTheSubmeshDrawnWithItsMaterial) {
    Scene scene;
    GameObject& item = scene.CreateObject("item");
    item.AddComponent<MeshFilter>(TwoPartCube());
    auto& renderer = item.AddComponent<MeshRenderer>();
    const auto skin = Material::Create(), inside = Material::Create(), other = Material::Create();
    // x = 0 halves the cube: the upper half keeps sides of area 2 (submesh 0) and a top and
    // bottom of area 1 (submesh 1); the cap adds 1 to the submesh it joins.
    struct Case {
        std::vector<std::shared_ptr<Material>> slots;
        std::shared_ptr<Material> cap;
        int capSubmesh;
        double areaBefore;  // of that submesh in the upper half, without the cap
    };
    // The cap joins the submesh whose slot holds its material: index 1 for {skin, inside}, index 0
    // for {inside}. A material in no slot, a null one, or a renderer without slots gives a new
    // submesh 2, where nothing was before, so areaBefore is 0.
    const Case cases[] = {{{skin, inside}, inside, 1, 1.0}, {{inside}, inside, 0, 2.0}, {{skin, inside}, other, 2, 0.0},
                          {{skin, inside}, nullptr, 2, 0.0}, {{}, inside, 2, 0.0}};
    for (const Case& c : cases) {
        // The same object is cut for each case, so the numbers hold only while Slice leaves its
        // mesh with the two submeshes it began with.
        renderer.sharedMaterials(c.slots);
        const auto hull = MeshSlicer::Slice(item, Vec3::zero(), Vec3::right(), c.cap);
        ASSERT_TRUE(hull.has_value());
        // The mesh brings 2 submeshes. A cap in 0 or 1 leaves 2, and a cap in 2 makes 3.
        ASSERT_EQ(hull->upper->subMeshCount(), std::max(2, c.capSubmesh + 1));
        EXPECT_NEAR(Area(*hull->upper, c.capSubmesh), c.areaBefore + 1.0, 1e-5) << "cap in submesh " << c.capSubmesh;
    }
}

TEST(MeshSlicer, ObjectWithoutAMeshOrAPlaneIsAMiss) {
    Scene scene;
    GameObject& bare = scene.CreateObject("bare");
    EXPECT_FALSE(MeshSlicer::Slice(bare, Vec3::zero(), Vec3::up(), nullptr));
    bare.AddComponent<MeshFilter>();
    EXPECT_FALSE(MeshSlicer::Slice(bare, Vec3::zero(), Vec3::up(), nullptr)) << "a filter with no mesh";
    // A complete object, so that in the next two checks only the normal, then only the scale, can
    // cause the miss.
    GameObject& item = scene.CreateObject("item");
    item.AddComponent<MeshFilter>(Cube());
    EXPECT_FALSE(MeshSlicer::Slice(item, Vec3::zero(), Vec3::zero(), nullptr)) << "no normal";
    // A scale of 0 along y has no inverse, so the world plane can't be carried into the mesh's own
    // space.
    item.transform().localScale({1, 0, 1});
    EXPECT_FALSE(MeshSlicer::Slice(item, Vec3::zero(), Vec3::up(), nullptr)) << "flattened to nothing";
}

}  // namespace
}  // namespace ws

/*
 * Tests mesh geometry without a scene: derived normals and bounds, submeshes, copying, version
 * counters and refused edits. Several tests start from the four-vertex quad built by the helper
 * and change it through setters, which check their input against what the mesh already holds.
 * Positions therefore go in before triangles and per-vertex attributes. Normal cases, changes and
 * refusals are tables, and each row runs on its own mesh so that none sees another's effects.
 */
#include "platform/render/Mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "support/LogCapture.h"
#include "support/MathExpect.h"

namespace ws {
namespace {

using test::Near;

// A unit quad in the xy-plane, wound to face -z (towards a camera looking along +z).
Mesh Quad(float side = 1.0f) {
    Mesh mesh;
    mesh.vertices({{0, 0, 0}, {0, side, 0}, {side, side, 0}, {side, 0, 0}});
    // For triangle 0, 1, 2 the edges (0, s, 0) and (s, s, 0) cross to (0, 0, -s * s), so its front
    // faces -z; 0, 2, 3 turns the same way.
    mesh.triangles({0, 1, 2, 0, 2, 3});
    return mesh;
}

struct NormalsCase {
    std::string name;
    std::vector<Vec3> vertices;
    std::vector<int> triangles;
    std::vector<Vec3> expected;
};

void PrintTo(const NormalsCase& c, std::ostream* out) { *out << c.name; }

class MeshNormals : public ::testing::TestWithParam<NormalsCase> {};

TEST_P(MeshNormals, AreAreaWeightedBlendsOfTheFacesAtEachVertex) {
    const NormalsCase& c = GetParam();
    Mesh mesh;
    // Positions go first, because triangles are refused when an index has no vertex yet. The
    // asserts end the case here, since normals of a half-filled mesh would say nothing.
    ASSERT_TRUE(mesh.vertices(c.vertices));
    ASSERT_TRUE(mesh.triangles(c.triangles));
    mesh.RecalculateNormals();
    ASSERT_EQ(mesh.normals().size(), c.expected.size());
    for (size_t i = 0; i < c.expected.size(); ++i) EXPECT_TRUE(Near(mesh.normals()[i], c.expected[i])) << "vertex " << i;
}

// These are 1/sqrt(3) and 1/sqrt(2), the components of a unit vector leaning equally along three
// or two axes. In the cube corner case vertex 1 touches only the -z and -y faces, so it gets (0,
// -kHalf, -kHalf).
const float kThird = 1.0f / std::sqrt(3.0f);
const float kHalf = 1.0f / std::sqrt(2.0f);
// In the unequal areas case the edge cross products are (0, 0, -4) and (-1, 0, 0), twice the
// areas. Their sum (-1, 0, -4) has length sqrt(17), and dividing by it gives the normal expected
// at vertex 0.
const float kSeventeenth = 1.0f / std::sqrt(17.0f);

INSTANTIATE_TEST_SUITE_P(
    Cases, MeshNormals,
    ::testing::Values(
        NormalsCase{"FlatQuad", Quad().vertices(), Quad().triangles(), {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}}},
        // Small enough that the summed normals are shorter than Vec3::normalized's cut-off.
        NormalsCase{"TinyQuad", Quad(1e-3f).vertices(), Quad().triangles(), {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}}},
        // The three faces of a cube meeting at the origin corner, one triangle each, facing outwards.
        NormalsCase{"CubeCorner",
                    {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
                    {0, 2, 1, 0, 3, 2, 0, 1, 3},
                    {{-kThird, -kThird, -kThird}, {0, -kHalf, -kHalf}, {-kHalf, 0, -kHalf}, {-kHalf, -kHalf, 0}}},
        // Area 2 facing -z and area 0.5 facing -x share vertex 0: it leans 4 to 1 towards -z.
        NormalsCase{"UnequalAreas",
                    {{0, 0, 0}, {0, 2, 0}, {2, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                    {0, 1, 2, 0, 3, 4},
                    {{-kSeventeenth, 0, -4 * kSeventeenth}, {0, 0, -1}, {0, 0, -1}, {-1, 0, 0}, {-1, 0, 0}}},
        // A zero-area triangle counts for nothing; a vertex no triangle uses gets zero, not NaN.
        NormalsCase{"DegenerateAndUnused",
                    {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {5, 5, 5}},
                    {0, 1, 2},
                    {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}}),
    [](const auto& info) { return info.param.name; });

TEST(Mesh, BoundsFollowThePositions) {
    Mesh mesh;
    EXPECT_EQ(mesh.bounds(), Bounds());
    // x spans -1 to 3, y 0 to 2 and z -5 to 1, hence centre (1, 1, -2) and size (4, 2, 6), with no
    // call to recalculate.
    mesh.vertices({{-1, 2, 0}, {3, 0, 1}, {1, 1, -5}});
    EXPECT_EQ(mesh.bounds(), Bounds({1, 1, -2}, {4, 2, 6}));

    // Bounds set by hand are an override; RecalculateBounds drops them and measures the vertices
    // again.
    mesh.bounds(Bounds({0, 0, 0}, {100, 100, 100}));
    mesh.RecalculateBounds();
    EXPECT_EQ(mesh.bounds(), Bounds({1, 1, -2}, {4, 2, 6}));

    // A single vertex gives a box of zero size at that point, while a cleared mesh goes back to
    // the default bounds.
    mesh.vertices({{2, 2, 2}});
    EXPECT_EQ(mesh.bounds(), Bounds({2, 2, 2}, {0, 0, 0}));
    mesh.Clear();
    EXPECT_EQ(mesh.bounds(), Bounds());
}

TEST(Mesh, SubmeshesKeepTheirOwnTrianglesAndConcatenateInOrder) {
    Mesh mesh = Quad();
    // The count must grow first, because SetTriangles refuses a submesh that does not exist.
    // Growing it leaves submesh 0 as it was.
    mesh.subMeshCount(2);
    ASSERT_TRUE(mesh.SetTriangles({2, 3, 0}, 1));
    EXPECT_EQ(mesh.GetTriangles(0), (std::vector<int>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(mesh.GetTriangles(1), (std::vector<int>{2, 3, 0}));
    EXPECT_EQ(mesh.triangles(), (std::vector<int>{0, 1, 2, 0, 2, 3, 2, 3, 0}));

    // Setting all triangles at once folds the mesh back to a single submesh, and the indices of
    // the second one are gone.
    ASSERT_TRUE(mesh.triangles({3, 2, 1}));
    EXPECT_EQ(mesh.subMeshCount(), 1);
    EXPECT_EQ(mesh.triangles(), (std::vector<int>{3, 2, 1}));
}

TEST(Mesh, CopiesAreIndependent) {
    const auto original = Mesh::Create();
    *original = Quad();
    original->name("blade");
    original->uv({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    const uint64_t originalVersion = original->version();

    const auto copy = original->Copy();
    ASSERT_NE(copy, original);
    EXPECT_EQ(copy->name(), "blade");
    EXPECT_EQ(copy->uv(), original->uv());
    // The positions are read into a separate vector, edited and set again, so the change passes
    // through the setter that updates bounds and version.
    std::vector<Vec3> moved = copy->vertices();
    moved[0] = {-1, -1, -1};
    copy->vertices(moved);
    copy->triangles({0, 1, 2});

    // Had the two shared storage, these checks would show the moved corner, three indices and
    // stretched bounds.
    EXPECT_EQ(original->vertices()[0], Vec3(0, 0, 0));
    EXPECT_EQ(original->triangles().size(), 6u);
    EXPECT_EQ(original->bounds(), Bounds({0.5f, 0.5f, 0}, {1, 1, 0}));
    EXPECT_EQ(original->version(), originalVersion);
    EXPECT_NE(copy->version(), originalVersion);
}

// One row of the table below: the flags say whether the change should move the vertex version or
// the index version. The overall version has to move in each row.
struct Change {
    std::string name;
    std::function<void(Mesh&)> apply;
    bool vertexBuffer;
    bool indexBuffer;
};

TEST(Mesh, EveryChangeBumpsTheVersionAndTheBufferItTouches) {
    // The attribute rows pass four entries to match the quad's vertices; a mismatched uv or normal
    // count is refused and bumps nothing. Setting bounds touches neither buffer, and Clear touches
    // both.
    const std::vector<Change> changes = {
        {"vertices", [](Mesh& m) { m.vertices({{0, 0, 0}, {0, 2, 0}, {2, 2, 0}, {2, 0, 0}}); }, true, false},
        {"uv", [](Mesh& m) { m.uv({{0, 0}, {0, 1}, {1, 1}, {1, 0}}); }, true, false},
        {"normals", [](Mesh& m) { m.normals(std::vector<Vec3>(4, Vec3::up())); }, true, false},
        {"colors", [](Mesh& m) { m.colors(std::vector<Color>(4, Color::red())); }, true, false},
        {"RecalculateNormals", [](Mesh& m) { m.RecalculateNormals(); }, true, false},
        {"triangles", [](Mesh& m) { m.triangles({0, 1, 2}); }, false, true},
        {"SetTriangles", [](Mesh& m) { m.SetTriangles({0, 2, 3}, 0); }, false, true},
        {"subMeshCount", [](Mesh& m) { m.subMeshCount(3); }, false, true},
        {"bounds", [](Mesh& m) { m.bounds(Bounds({0, 0, 0}, {9, 9, 9})); }, false, false},
        {"Clear", [](Mesh& m) { m.Clear(); }, true, true},
    };
    for (const Change& change : changes) {
        Mesh mesh = Quad();
        const uint64_t version = mesh.version(), vertices = mesh.verticesVersion(), indices = mesh.trianglesVersion();
        change.apply(mesh);
        // Versions are compared for difference only, because a counter shared between meshes need
        // not step by one for this mesh.
        EXPECT_NE(mesh.version(), version) << change.name;
        EXPECT_EQ(mesh.verticesVersion() != vertices, change.vertexBuffer) << change.name;
        EXPECT_EQ(mesh.trianglesVersion() != indices, change.indexBuffer) << change.name;
    }
    // Versions come from one counter, so a new mesh at a reused address never passes for an old one.
    EXPECT_NE(Mesh().version(), Mesh().version());
}

// The attempt returns the setter's own result, and logged is a part of the message that should
// explain the refusal.
struct Refusal {
    std::string name;
    std::function<bool(Mesh&)> attempt;
    std::string logged;
};

TEST(Mesh, InvalidChangesAreRefusedLoggedAndLeaveTheMeshAsItWas) {
    // Shrinking to two vertices is refused because the quad's triangles still use vertices 2 and
    // 3; 2 comes first in the indices and is the one named.
    const std::vector<Refusal> refusals = {
        {"index past the end", [](Mesh& m) { return m.triangles({0, 1, 4}); }, "index 4 is out of range for 4 vertices"},
        {"negative index", [](Mesh& m) { return m.SetTriangles({0, -1, 2}, 0); }, "index -1 is out of range"},
        {"partial triangle", [](Mesh& m) { return m.triangles({0, 1, 2, 3}); }, "4 indices is not a multiple of 3"},
        {"missing submesh", [](Mesh& m) { return m.SetTriangles({0, 1, 2}, 1); }, "has 1 submeshes"},
        {"shrinking under the triangles", [](Mesh& m) { return m.vertices({{0, 0, 0}, {1, 1, 1}}); }, "uses vertex 2"},
        {"uv count", [](Mesh& m) { return m.uv({{0, 0}, {1, 1}}); }, "2 uv refused for 4 vertices"},
        {"normal count", [](Mesh& m) { return m.normals({Vec3::up()}); }, "1 normals refused"},
    };
    for (const Refusal& refusal : refusals) {
        Mesh mesh = Quad();
        mesh.name("blade");
        // A plain copy carries the version too, so the last check in the loop can tell a refused
        // edit from one that was applied and undone.
        const Mesh before = mesh;
        // Created anew in each pass, so a message from an earlier row cannot satisfy this one.
        test::LogCapture log;
        EXPECT_FALSE(refusal.attempt(mesh)) << refusal.name;
        EXPECT_TRUE(log.Logged("Mesh 'blade'") && log.Logged(refusal.logged)) << refusal.name;
        EXPECT_EQ(mesh.vertices(), before.vertices()) << refusal.name;
        EXPECT_EQ(mesh.uv(), before.uv()) << refusal.name;
        EXPECT_EQ(mesh.triangles(), before.triangles()) << refusal.name;
        EXPECT_EQ(mesh.subMeshCount(), before.subMeshCount()) << refusal.name;
        EXPECT_EQ(mesh.version(), before.version()) << refusal.name;
    }
}

TEST(Mesh, NewVertexCountsResizeTheAttributesAlreadySet) {
    Mesh mesh = Quad();
    mesh.uv({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    // Growing from four to five vertices pads the uv set earlier with a zero entry, while normals
    // that were never set stay empty instead of gaining five zeros.
    mesh.vertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {2, 0, 0}});
    EXPECT_EQ(mesh.uv().size(), 5u);
    EXPECT_EQ(mesh.uv()[4], Vec2(0, 0));
    EXPECT_TRUE(mesh.normals().empty());
}

}  // namespace
}  // namespace ws

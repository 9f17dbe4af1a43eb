// Handles of every kind and style: closed solids facing outwards, where the weapon holds them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <utility>

#include "content/items/MeshShapes.h"
#include "content/weapons/HandleBuilder.h"
#include "platform/math/Mathf.h"

namespace ws {
namespace {

using Kind = HandleFit::Kind;

// Welds vertices that share a place (seams and creases repeat them) and checks that every edge
// of a triangle with area is met by its reverse: a closed surface, wound the same way all over.
::testing::AssertionResult Closed(const Mesh& mesh) {
    std::map<std::tuple<long, long, long>, int> weld;
    std::vector<int> id(mesh.vertices().size());
    std::vector<Vec3> at;
    for (size_t i = 0; i < id.size(); ++i) {
        const Vec3 v = mesh.vertices()[i];
        const auto key = std::make_tuple(std::lround(v.x * 1e5f), std::lround(v.y * 1e5f), std::lround(v.z * 1e5f));
        const auto [it, added] = weld.emplace(key, static_cast<int>(weld.size()));
        if (added) at.push_back(v);
        id[i] = it->second;
    }
    std::map<std::pair<int, int>, int> edges;
    const std::vector<int> triangles = mesh.triangles();
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const int a = id[static_cast<size_t>(triangles[t])], b = id[static_cast<size_t>(triangles[t + 1])],
                  c = id[static_cast<size_t>(triangles[t + 2])];
        if (a == b || b == c || c == a) continue;
        for (const auto& [from, to] : {std::pair{a, b}, std::pair{b, c}, std::pair{c, a}}) {
            ++edges[{from, to}];
            --edges[{to, from}];
        }
    }
    for (const auto& [edge, balance] : edges)
        if (balance != 0) {
            const Vec3 a = at[static_cast<size_t>(edge.first)], b = at[static_cast<size_t>(edge.second)];
            return ::testing::AssertionFailure() << "the edge (" << a.x << ", " << a.y << ", " << a.z << ") to (" << b.x
                                                 << ", " << b.y << ", " << b.z << ") has no reverse: open or flipped";
        }
    return ::testing::AssertionSuccess();
}

// Six times the enclosed volume, positive when the triangles face outwards.
float SignedVolume(const Mesh& mesh) {
    const std::vector<int> t = mesh.triangles();
    const auto& v = mesh.vertices();
    float sum = 0;
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        const Vec3 a = v[static_cast<size_t>(t[i])], b = v[static_cast<size_t>(t[i + 1])], c = v[static_cast<size_t>(t[i + 2])];
        sum += Vec3::Dot(a, Vec3::Cross(b, c));
    }
    return sum;
}

struct Case {
    Kind kind;
    std::string style;
};

class EveryHandle : public ::testing::TestWithParam<Case> {};

TEST_P(EveryHandle, PartsAreClosedOutwardSolidsAroundTheBladesBase) {
    HandleFit fit;
    fit.kind = GetParam().kind;
    fit.style = GetParam().style;
    fit.gripLength = 0.4f;
    fit.baseLeft = -0.07f;
    fit.baseRight = 0.09f;
    fit.thickness = 0.012f;
    fit.headBottom = 0.7f;
    fit.headTop = 0.9f;
    const std::vector<HandlePart> parts = HandleBuilder::Build(fit);
    ASSERT_GE(parts.size(), fit.kind == Kind::Star ? 1u : 2u);
    bool anyGrip = false;
    float highest = -1e9f;
    for (const HandlePart& part : parts) {
        SCOPED_TRACE(part.name);
        ASSERT_TRUE(part.mesh);
        const Mesh& mesh = *part.mesh;
        ASSERT_GT(mesh.vertexCount(), 0);
        EXPECT_TRUE(Closed(mesh));
        EXPECT_GT(SignedVolume(mesh), 0.0f);
        ASSERT_EQ(mesh.normals().size(), mesh.vertices().size());
        for (const Vec3& n : mesh.normals()) EXPECT_NEAR(n.magnitude(), 1.0f, 1e-3f);
        for (const Vec2& uv : mesh.uv()) {
            EXPECT_GE(uv.x, -1e-5f);
            EXPECT_LE(uv.x, 1 + 1e-5f);
            EXPECT_GE(uv.y, -1e-5f);
            EXPECT_LE(uv.y, 1 + 1e-5f);
        }
        anyGrip = anyGrip || !part.guard;
        // In the handle's frame, everything stays below the blade's base (a collar may hold its
        // foot), but an axe's haft, which runs up through the head.
        const float top = MeshShapes::Transformed(mesh, Quat::Euler(part.eulerAngles), part.position)->bounds().max().y;
        if (fit.kind != Kind::Axe && fit.kind != Kind::Star) {
            EXPECT_LE(top, 0.07f);
        }
        highest = std::max(highest, top);
    }
    EXPECT_EQ(anyGrip, fit.kind != Kind::Star);
    if (fit.kind == Kind::Axe) {
        EXPECT_GE(highest, fit.headTop);
    }
}

std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (Kind kind : {Kind::Slab, Kind::Sword, Kind::Katana, Kind::Grip, Kind::Axe, Kind::Spear, Kind::Star})
        for (const std::string& style : HandleBuilder::styles()) cases.push_back({kind, style});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(KindsAndStyles, EveryHandle, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return "kind" + std::to_string(static_cast<int>(info.param.kind)) + "_" + info.param.style;
                         });

TEST(MeshShapes, AnOctagonalLatheHasEightFlatFacets) {
    // A plain cylinder turned with eight facets: every vertex normal of a side is one of eight.
    const auto mesh = MeshShapes::Lathe({{0, -0.5f}, {0.1f, -0.5f}, {0.1f, 0.5f}, {0, 0.5f}}, 8, true);
    std::map<std::pair<long, long>, int> directions;
    for (const Vec3& n : mesh->normals())
        if (std::fabs(n.y) < 0.5f) ++directions[{std::lround(n.x * 100), std::lround(n.z * 100)}];
    EXPECT_EQ(directions.size(), 8u);
    EXPECT_TRUE(Closed(*mesh));
}

TEST(MeshShapes, AnExtrusionOfAConcaveOutlineStaysClosed) {
    // An L-shaped outline, given clockwise: the caps must be cut into ears, not fanned.
    const std::vector<Vec2> outline{{0, 0}, {0, 0.3f}, {0.1f, 0.3f}, {0.1f, 0.1f}, {0.3f, 0.1f}, {0.3f, 0}};
    const auto mesh = MeshShapes::Extrude(outline, 0.02f, 0.005f);
    EXPECT_TRUE(Closed(*mesh));
    // The volume of the L (0.05 in area) times its depth, give or take the bevels.
    EXPECT_NEAR(SignedVolume(*mesh) / 6.0f, 0.05f * 0.04f, 0.0003f);
}

}  // namespace
}  // namespace ws

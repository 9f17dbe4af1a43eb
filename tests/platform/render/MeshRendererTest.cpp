/*
 * Checks a mesh renderer's world bounds, its shared and own materials, and the material it picks
 * for a submesh. The bounds cases are data: each one builds a parent and child in a fresh scene,
 * gives the child a box mesh and compares the box measured in world space. The material test
 * follows one chain of template, instance and copy of the instance, so its later steps depend on
 * which slots the earlier ones replaced.
 */
#include "platform/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "platform/render/MeshFilter.h"
#include "support/LogCapture.h"
#include "support/MathExpect.h"
#include "platform/scene/Scene.h"

namespace ws {
namespace {

using test::Near;

std::shared_ptr<Mesh> Box(Vec3 min, Vec3 max) {
    auto mesh = Mesh::Create();
    std::vector<Vec3> corners;
    // Bits 0, 1 and 2 of i choose max over min for x, y and z, so i = 5 gives (max.x, min.y,
    // max.z) and the eight values cover every corner once.
    for (int i = 0; i < 8; ++i) corners.push_back({i & 1 ? max.x : min.x, i & 2 ? max.y : min.y, i & 4 ? max.z : min.z});
    mesh->vertices(corners);
    return mesh;
}

struct Pose {
    Vec3 position;
    Vec3 euler;
    Vec3 scale = Vec3::one();
};

struct BoundsCase {
    std::string name;
    Pose parent;
    Pose child;
    Vec3 meshMin, meshMax;
    Vec3 center, size;
};

// GoogleTest finds this by argument lookup and prints the case's name on failure in place of its
// raw bytes.
void PrintTo(const BoundsCase& c, std::ostream* out) { *out << c.name; }

class MeshRendererBounds : public ::testing::TestWithParam<BoundsCase> {};

TEST_P(MeshRendererBounds, EncloseTheMeshCornersInWorldSpace) {
    const BoundsCase& c = GetParam();
    Scene scene;
    GameObject& parent = scene.CreateObject("parent");
    parent.transform().localPosition(c.parent.position);
    parent.transform().localEulerAngles(c.parent.euler);
    parent.transform().localScale(c.parent.scale);
    GameObject& cube = scene.CreateObject("cube", &parent.transform());
    cube.transform().localPosition(c.child.position);
    cube.transform().localEulerAngles(c.child.euler);
    cube.transform().localScale(c.child.scale);
    cube.AddComponent<MeshFilter>(Box(c.meshMin, c.meshMax));
    const auto& renderer = cube.AddComponent<MeshRenderer>();

    const Bounds world = renderer.bounds();
    EXPECT_TRUE(Near(world.center, c.center));
    EXPECT_TRUE(Near(world.size, c.size));
}

// Width of a unit cube turned 45 degrees about y: half a side times (cos 45 + sin 45), doubled, is
// about 1.414 on x and z.
const float kRoot2 = std::sqrt(2.0f);

INSTANTIATE_TEST_SUITE_P(
    Cases, MeshRendererBounds,
    ::testing::Values(
        // Scaled (2, 1, 1), turned 90 about y (x -> -z, z -> x), raised 1, under a parent at x = 10 scaled 2.
        BoundsCase{"ScaledTurnedParentedOffCentre",
                   {{10, 0, 0}, {0, 0, 0}, {2, 2, 2}},
                   {{0, 1, 0}, {0, 90, 0}, {2, 1, 1}},
                   {0, 0, 0},
                   {1, 1, 1},
                   {11, 3, -2},
                   {2, 2, 4}},
        // A unit cube turned 45 degrees: only the corners, not min and max alone, give the diagonal.
        BoundsCase{"TurnedByTheParent",
                   {{0, 5, 0}, {0, 45, 0}, {1, 1, 1}},
                   {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
                   {-0.5f, -0.5f, -0.5f},
                   {0.5f, 0.5f, 0.5f},
                   {0, 5, 0},
                   {kRoot2, 1, kRoot2}}),
    [](const auto& info) { return info.param.name; });

TEST(MeshRenderer, WithoutAMeshBoundsAreAPointAtTheObject) {
    Scene scene;
    GameObject& go = scene.CreateObject("empty");
    go.transform().position({1, 2, 3});
    const auto& renderer = go.AddComponent<MeshRenderer>();
    EXPECT_EQ(renderer.bounds(), Bounds({1, 2, 3}, Vec3::zero()));
}

TEST(MeshRenderer, OwnMaterialsAreCopiedOnceAndLeaveTheSharedOnesAlone) {
    Scene scene;
    const auto steel = Material::Create();
    const auto edge = Material::Create();
    GameObject& weapon = scene.CreateTemplate("weapon");
    weapon.AddComponent<MeshRenderer>().sharedMaterials({steel, edge});

    GameObject& first = scene.Instantiate(weapon);
    auto& renderer = *first.GetComponent<MeshRenderer>();
    EXPECT_EQ(renderer.sharedMaterial(), steel);
    // The first call replaces slot 0 with a copy of steel; later calls must return that same copy,
    // or changes made through one pointer would be lost.
    const std::shared_ptr<Material> own = renderer.material();
    EXPECT_NE(own, steel);
    EXPECT_EQ(renderer.material(), own);
    own->color(Color::red());
    EXPECT_EQ(steel->color(), Color::white());
    EXPECT_EQ(renderer.sharedMaterials()[1], edge) << "material() touches slot 0 only";

    // A copy of a renderer with its own instance still makes its own on first access.
    GameObject& second = scene.Instantiate(first);
    auto& copied = *second.GetComponent<MeshRenderer>();
    // The copy starts out sharing the first renderer's own instance, which shows that the instance
    // took over the shared slot there.
    EXPECT_EQ(copied.sharedMaterial(), own);
    // Unlike material(), this makes own copies for both slots, so edge is replaced here too and a
    // float set on its copy stays off it.
    const auto& all = copied.materials();
    EXPECT_NE(all[0], own);
    EXPECT_NE(all[1], edge);
    all[1]->SetFloat("_Intensity", 1.0f);
    EXPECT_FALSE(edge->HasFloat("_Intensity"));
    EXPECT_EQ(copied.materials()[1], all[1]);
}

TEST(MeshRenderer, SubmeshesPastTheLastSlotUseTheLastMaterial) {
    MeshRenderer renderer;
    // Without slots there is no last material to fall back on, so the answer is null.
    EXPECT_EQ(renderer.GetMaterialForSubmesh(0), nullptr);
    const auto body = Material::Create(), cap = Material::Create();
    renderer.sharedMaterials({body, cap});
    EXPECT_EQ(renderer.GetMaterialForSubmesh(0), body);
    EXPECT_EQ(renderer.GetMaterialForSubmesh(1), cap);
    // With two slots, submesh 4 falls back to index 1.
    EXPECT_EQ(renderer.GetMaterialForSubmesh(4), cap);
}

}  // namespace
}  // namespace ws

/*
 * Checks when a mesh filter shares a mesh and when it owns one. Reading mesh() makes a private
 * copy the first time and returns that copy afterwards, while sharedMesh() returns whatever is
 * held without copying. The tests compare pointers to see who shares, then move vertices to prove
 * that edits stay private.
 */
#include "platform/render/MeshFilter.h"

#include <gtest/gtest.h>

#include "platform/scene/Scene.h"

namespace ws {
namespace {

std::shared_ptr<Mesh> Triangle() {
    auto mesh = Mesh::Create();
    mesh->vertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    mesh->triangles({0, 1, 2});
    return mesh;
}

void Raise(Mesh& mesh) {
    // Works on a copy of the vertices and hands it back through the setter.
    auto moved = mesh.vertices();
    for (Vec3& v : moved) v.y += 1.0f;
    mesh.vertices(moved);
}

TEST(MeshFilter, OwnMeshIsCopiedOnceAndLeavesTheSharedAssetAlone) {
    Scene scene;
    const auto asset = Triangle();
    GameObject& weapon = scene.CreateTemplate("weapon");
    weapon.AddComponent<MeshFilter>(asset);

    GameObject& copy = scene.Instantiate(weapon);
    auto& filter = *copy.GetComponent<MeshFilter>();
    EXPECT_EQ(filter.sharedMesh(), asset) << "an instantiated copy shares the mesh until it asks for its own";

    const std::shared_ptr<Mesh> own = filter.mesh();
    EXPECT_NE(own, asset);
    EXPECT_EQ(filter.mesh(), own);
    EXPECT_EQ(filter.sharedMesh(), own);
    Raise(*own);
    EXPECT_EQ(asset->vertices()[0], Vec3(0, 0, 0));
    EXPECT_EQ(weapon.GetComponent<MeshFilter>()->sharedMesh(), asset);
}

TEST(MeshFilter, CopyOfAFilterWithItsOwnMeshMakesAnotherOne) {
    Scene scene;
    GameObject& original = scene.CreateObject("blade");
    auto& originalFilter = original.AddComponent<MeshFilter>(Triangle());
    const std::shared_ptr<Mesh> originalOwn = originalFilter.mesh();

    GameObject& copy = scene.Instantiate(original);
    // Ownership does not carry over to an instantiated copy, or both blades would edit one mesh.
    const std::shared_ptr<Mesh> copyOwn = copy.GetComponent<MeshFilter>()->mesh();
    EXPECT_NE(copyOwn, originalOwn);
    Raise(*copyOwn);
    EXPECT_EQ(originalOwn->vertices()[0], Vec3(0, 0, 0));
}

TEST(MeshFilter, AssignedMeshIsTakenAsItsOwn) {
    MeshFilter filter;
    const auto mesh = Triangle();
    filter.mesh(mesh);
    EXPECT_EQ(filter.mesh(), mesh);

    // Assigning the same mesh as shared gives up ownership, so the next mesh() copies it.
    filter.sharedMesh(mesh);
    EXPECT_NE(filter.mesh(), mesh);

    MeshFilter empty;
    // A filter with nothing assigned makes an empty mesh on demand, never null.
    ASSERT_NE(empty.mesh(), nullptr);
    EXPECT_EQ(empty.mesh()->vertexCount(), 0);
}

}  // namespace
}  // namespace ws

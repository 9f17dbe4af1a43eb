/*
 * Checks that generated shapes wind their triangles to face the right way and have the size asked
 * for, and that the mesh builder sorts triangles into submeshes. Direction is worked out from the
 * indices: the cross product of two edges gives a triangle's front. Stored normals are checked
 * apart from it, since they could be right while the winding is not.
 */
#include "platform/render/Primitives.h"

#include <gtest/gtest.h>

#include "platform/render/MeshBuilder.h"
#include "support/MathExpect.h"

namespace ws {
namespace {

// Every triangle of a convex mesh centred on the origin must wind its front face outwards.
int InwardTriangles(const Mesh& mesh) {
    const auto& v = mesh.vertices();
    const std::vector<int> indices = mesh.triangles();
    int inward = 0;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vec3 a = v[indices[i]], b = v[indices[i + 1]], c = v[indices[i + 2]];
        const Vec3 face = Vec3::Cross(b - a, c - a);
        // A triangle collapsed to a line has no direction. The limit is on the squared length, so
        // it drops cross products shorter than 1e-6.
        if (face.sqrMagnitude() < 1e-12f) continue;
        // With the origin inside a convex mesh, the average of the corners points outwards, so a
        // front facing the same way has a positive dot product.
        if (Vec3::Dot(face, (a + b + c) / 3.0f) <= 0) ++inward;
    }
    return inward;
}

TEST(Primitives, FacesPointOutAndBoundsMatchTheAskedSize) {
    struct Case {
        const char* name;
        std::shared_ptr<Mesh> mesh;
        Vec3 size;
    };
    // A cylinder asked for 1 segment gets 3: corners at x = 1 and -0.5 and z = +-0.866 span 1.5 by
    // 1.732 instead of the full diameter of 2.
    const Case cases[] = {
        {"cube", Primitives::Cube({1, 2, 3}), {1, 2, 3}},
        {"cylinder", Primitives::Cylinder(0.5f, 2, 32), {1, 2, 1}},
        {"sphere", Primitives::Sphere(1, 24, 16), {2, 2, 2}},
        {"clamped segments", Primitives::Cylinder(1, 1, 1), {1.5f, 1, 1.732f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(InwardTriangles(*c.mesh), 0);
        EXPECT_TRUE(test::Near(c.mesh->bounds().size, c.size, 2e-3f)) << test::Show(c.mesh->bounds().size);
        EXPECT_EQ(c.mesh->normals().size(), c.mesh->vertices().size());
    }
}

TEST(Primitives, TheQuadFacesACameraLookingAlongZ) {
    const auto quad = Primitives::Quad(2, 1);
    const auto& v = quad->vertices();
    const std::vector<int> t = quad->triangles();
    ASSERT_EQ(t.size(), 6u);
    // Front faces wind so that cross(b - a, c - a) points along the normal, towards -z.
    EXPECT_LT(Vec3::Cross(v[t[1]] - v[t[0]], v[t[2]] - v[t[0]]).z, 0);
    EXPECT_TRUE(test::Near(quad->normals()[0], {0, 0, -1}));
}

TEST(MeshBuilder, TrianglesGoToTheSubmeshInForceAndFaceTheGivenWay) {
    MeshBuilder builder;
    const int a = builder.Add({0, 0, 0}, {0, 0, -1}), b = builder.Add({1, 0, 0}, {0, 0, -1});
    const int c = builder.Add({0, 1, 0}, {0, 0, -1});
    // These corners wind towards +z as given, but their normals point to -z, so the builder has to
    // reorder them.
    builder.Triangle(a, b, c);
    // Skipping submesh 1 still creates it, empty, which makes three in total.
    builder.submesh(2);
    builder.Triangle(a, b, c, {0, 0, 1});  // the same corners, facing the other way
    const auto mesh = builder.Finish("Two faces");
    ASSERT_EQ(mesh->subMeshCount(), 3);
    EXPECT_EQ(mesh->GetTriangles(1).size(), 0u);
    const auto& front = mesh->GetTriangles(0);
    const auto& back = mesh->GetTriangles(2);
    const auto& v = mesh->vertices();
    EXPECT_LT(Vec3::Cross(v[front[1]] - v[front[0]], v[front[2]] - v[front[0]]).z, 0);
    EXPECT_GT(Vec3::Cross(v[back[1]] - v[back[0]], v[back[2]] - v[back[0]]).z, 0);
    EXPECT_EQ(builder.vertexCount(), 0) << "a finished builder starts afresh";
}

}  // namespace
}  // namespace ws

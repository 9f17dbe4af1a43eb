#include <gtest/gtest.h>

#include "GpuFixture.h"
#include "platform/render/Texture.h"

namespace ws::test {
namespace {

struct Totals {
    int meshUploads = 0;
    int textureUploads = 0;
};

class GpuCaches : public GpuTest {
protected:
    Totals Frames(int count) {
        Totals totals;
        for (int i = 0; i < count; ++i) {
            Frame();
            totals.meshUploads += renderer.stats().meshUploads;
            totals.textureUploads += renderer.stats().textureUploads;
        }
        return totals;
    }
};

TEST_F(GpuCaches, UploadAMeshOnceAndAgainOnlyAfterAnEdit) {
    auto mesh = Quad();
    AddMesh(mesh, Unlit(Color::red()));
    AddMesh(mesh, Unlit(Color::blue()), {0, 0, 1});  // a second user of the same mesh shares the upload
    EXPECT_EQ(Frames(20).meshUploads, 1);
    EXPECT_EQ(renderer.cachedMeshes(), 1u);

    mesh->vertices({{-2, -2, 0}, {-2, 2, 0}, {2, 2, 0}, {2, -2, 0}});
    EXPECT_EQ(Frames(5).meshUploads, 1);
    mesh->triangles({0, 1, 2});
    EXPECT_EQ(Frames(5).meshUploads, 1);
    EXPECT_EQ(renderer.stats().triangles, 2);  // one triangle, drawn by each of the two objects
}

TEST_F(GpuCaches, ComputedNormalsFollowEditedTriangles) {
    // A mesh without normals gets smooth ones at upload; they depend on the triangles, so an
    // edit of the triangles alone must send the vertices up again. Mirrored in z, the flipped
    // quad faces the camera: it must look like one built flipped from the start.
    auto edited = Quad();
    auto& quad = AddMesh(edited, Material::Create("Lit"), {}, {1, 1, -1});
    Frames(1);
    edited->triangles({0, 2, 1, 0, 3, 2});
    Frames(1);
    const Rgba afterEdit = At(kWidth / 2, kHeight / 2);

    auto fresh = Quad();
    fresh->triangles({0, 2, 1, 0, 3, 2});
    quad.GetComponent<MeshFilter>()->sharedMesh(fresh);
    Frames(1);
    EXPECT_TRUE(Near(afterEdit, At(kWidth / 2, kHeight / 2), 1));
    EXPECT_GT(afterEdit.r, 40);
}

TEST_F(GpuCaches, FreeWhatIsNoLongerDrawn) {
    auto texture = Texture::Create(2, 2, Color::red());
    auto material = Unlit(Color::white());
    material->mainTexture(texture);
    auto& quad = AddMesh(Quad(), material);
    Frames(2);
    EXPECT_EQ(renderer.cachedMeshes(), 1u);
    EXPECT_EQ(renderer.cachedTextures(), 1u);

    scene.DestroyImmediate(quad.gameObject());
    Frames(static_cast<int>(GpuRenderer::kKeepFrames));
    EXPECT_EQ(renderer.cachedMeshes(), 1u) << "kept for a while in case it comes back";
    Frames(2);
    EXPECT_EQ(renderer.cachedMeshes(), 0u);
    EXPECT_EQ(renderer.cachedTextures(), 0u);
}

TEST_F(GpuCaches, UploadATextureOnceAndAgainWhenItsPixelsChange) {
    auto texture = Texture::Create(2, 2, Color::red());
    auto material = Unlit(Color::white());
    material->mainTexture(texture);
    AddMesh(Quad({-100, -100}, {100, 100}), material);
    EXPECT_EQ(Frames(10).textureUploads, 1);
    EXPECT_TRUE(Near(At(kWidth / 2, kHeight / 2), Color::red()));

    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) texture->SetPixel(x, y, Color::green());
    EXPECT_EQ(Frames(3).textureUploads, 1);
    EXPECT_TRUE(Near(At(kWidth / 2, kHeight / 2), Color::green()));

    texture->SetPixels(1, 1, {0, 0, 255, 255});  // a new size goes up too
    EXPECT_EQ(Frames(3).textureUploads, 1);
    EXPECT_TRUE(Near(At(kWidth / 2, kHeight / 2), Color::blue()));
}

TEST_F(GpuCaches, ANewMeshAtAReusedAddressIsUploadedAfresh) {
    // Destroy a mesh and make another: the allocator may hand out the same address.
    auto& quad = AddMesh(Quad({-100, -100}, {100, 100}), Unlit(Color::red()));
    MeshFilter* filter = quad.GetComponent<MeshFilter>();
    Frames(1);
    for (int i = 0; i < 8; ++i) {
        filter->sharedMesh(nullptr);
        filter->sharedMesh(i % 2 ? Quad({-100, -100}, {100, 100}) : Quad({-100, -100}, {0, 100}));
        Frames(1);
        EXPECT_TRUE(Near(At(kWidth - 5, kHeight / 2), i % 2 ? Color::red() : Color::black())) << "round " << i;
    }
}

}  // namespace
}  // namespace ws::test

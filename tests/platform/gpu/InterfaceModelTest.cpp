// Models shown in the interface: a mesh renderer under a canvas is drawn in the canvas's own
// order, in pixels, with a depth of its own among the interface's models.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "GpuFixture.h"
#include "platform/gpu/DrawList.h"
#include "platform/scene/RectTransform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace ws::test {
namespace {

std::shared_ptr<Mesh> Square() {
    auto mesh = Mesh::Create();
    mesh->vertices({{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}});
    mesh->triangles({0, 1, 2, 0, 2, 3});
    return mesh;
}

std::shared_ptr<Material> Flat(Color color) {
    auto material = Material::Create("Unlit");
    material->color(color);
    return material;
}

// A canvas whose interface units are the frame's pixels, origin at the frame's centre.
Canvas& AddCanvas(Scene& scene, Vec2 size) {
    GameObject& root = scene.CreateUIObject("canvas");
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.referenceResolution(size);
    return canvas;
}

Image& AddPanel(Scene& scene, Canvas& canvas, Color color, Vec2 centre, Vec2 size) {
    GameObject& object = scene.CreateUIObject("panel", &canvas.transform());
    object.rectTransform()->sizeDelta(size);
    object.rectTransform()->anchoredPosition(centre);
    Image& image = object.AddComponent<Image>();
    image.color(color);
    return image;
}

// A quad facing the viewer, 2 x 2 before `scale`, under the canvas at `position` (pixels from its centre).
MeshRenderer& AddModel(Scene& scene, Canvas& canvas, std::shared_ptr<Material> material, Vec3 position, float scale) {
    GameObject& object = scene.CreateObject("model", &canvas.transform());
    object.transform().localPosition(position);
    object.transform().localScale(Vec3::one() * scale);
    object.AddComponent<MeshFilter>(Square());
    return object.AddComponent<MeshRenderer>(std::move(material));
}

class InterfaceModels : public GpuTest {
protected:
    Canvas& canvas = AddCanvas(scene, {kWidth, kHeight});
};

TEST_F(InterfaceModels, DrawInTheCanvasOrderOverThePanelsBeforeThem) {
    AddPanel(scene, canvas, Color::red(), {0, 0}, {kWidth, kHeight});
    AddModel(scene, canvas, Unlit(Color::green()), {0, 0, 0}, 10);  // pixels 22..42 x 14..34
    AddPanel(scene, canvas, Color::blue(), {0, 0}, {8, 8});
    // A world quad filling the view: the interface's models never meet the scene's depth.
    AddMesh(Quad({-100, -100}, {100, 100}), Unlit(Color::yellow()), {0, 0, 5});
    Frame();
    EXPECT_TRUE(Near(At(5, 5), Color::red()));
    EXPECT_TRUE(Near(At(25, 24), Color::green()));
    EXPECT_TRUE(Near(At(32, 24), Color::blue()));
}

TEST_F(InterfaceModels, NearerModelsHideFartherOnesWhateverTheOrder) {
    AddModel(scene, canvas, Unlit(Color::green()), {-10, 0, -5}, 10);  // nearer, drawn first
    AddModel(scene, canvas, Unlit(Color::blue()), {10, 0, 5}, 10);
    auto lit = Material::Create("Lit");
    lit->color(Color::white());
    AddModel(scene, canvas, lit, {-25, 15, 0}, 4);
    Frame();
    EXPECT_TRUE(Near(At(25, 24), Color::green()));  // both cover it
    EXPECT_TRUE(Near(At(40, 24), Color::blue()));
    const Rgba litPixel = At(7, 39);
    EXPECT_GT(litPixel.r + litPixel.g + litPixel.b, 3 * 80) << "lit like the scene, facing the viewer";
}

// The draw data alone, as a headless run gathers it.
TEST(InterfaceDrawList, ModelsJoinTheOverlayInHierarchyOrderAndLeaveTheScene) {
    Screen::size(64, 48);
    Scene scene;
    GameObject& eye = scene.CreateObject("camera");
    eye.transform().position({0, 0, -10});
    const Camera& camera = eye.AddComponent<Camera>();
    Canvas& canvas = AddCanvas(scene, {64, 48});
    AddPanel(scene, canvas, Color::red(), {0, 0}, {64, 48});
    const auto modelMaterial = Flat(Color::green());
    MeshRenderer& model = AddModel(scene, canvas, modelMaterial, {0, 0, 0}, 10);
    AddPanel(scene, canvas, Color::blue(), {0, 0}, {8, 8});
    const auto worldMaterial = Flat(Color::yellow());
    GameObject& world = scene.CreateObject("world");
    world.AddComponent<MeshFilter>(Square());
    world.AddComponent<MeshRenderer>(worldMaterial);

    DrawList list;
    list.Gather(&camera, camera);
    ASSERT_EQ(list.opaque().size(), 1u);
    EXPECT_EQ(list.opaque()[0].material, worldMaterial);
    ASSERT_EQ(list.overlay().size(), 3u);
    EXPECT_FALSE(list.overlay()[0].mesh);
    EXPECT_EQ(list.overlay()[1].material, modelMaterial);
    EXPECT_TRUE(list.overlay()[1].depth);
    // In pixels: the canvas's centre, at the model's scale.
    EXPECT_NEAR(list.overlay()[1].objectToWorld.MultiplyPoint({1, 1, 0}).x, 32 + 10, 1e-3f);
    EXPECT_FALSE(list.overlay()[2].mesh);
    EXPECT_FALSE(list.overlay()[2].depth);

    // Disabled or gone, a model leaves the overlay, and the panels either side of it merge again.
    model.enabled(false);
    list.Gather(&camera, camera);
    EXPECT_EQ(list.overlay().size(), 1u);
    model.enabled(true);
    list.Gather(&camera, camera);
    EXPECT_EQ(list.overlay().size(), 3u);
    scene.DestroyImmediate(model.gameObject());
    list.Gather(&camera, camera);
    EXPECT_EQ(list.overlay().size(), 1u);
    EXPECT_EQ(list.opaque().size(), 1u);
    Screen::size(540, 960);
}

}  // namespace
}  // namespace ws::test

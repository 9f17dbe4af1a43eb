/*
 * Draws small scenes and checks single pixels to fix the renderer's rules: clearing, coverage,
 * blending, draw order, culling, submeshes, and how it treats bad input. Meshes come from the
 * shared fixture, while FixedGeometry feeds hand-made shapes into the backdrop, world or overlay
 * pass. Most tests fill the view with huge quads of plain colour, so that one pixel tells which
 * surface won. The blending and culling tests run once per row of a table of named cases.
 */
#include "platform/gpu/GpuRenderer.h"

#include <GLES3/gl3.h>  // reading back what Present copied
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "GpuFixture.h"
#include "platform/gpu/RenderTarget.h"
#include "platform/render/GeometryRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "support/MathExpect.h"

namespace ws::test {
namespace {

/// Hands the renderer fixed frame geometry in a chosen space.
class FixedGeometry : public Behaviour<FixedGeometry, GeometryRenderer> {
public:
    Space space() const override { return space_; }
    void space(Space space) { space_ = space; }
    // Appends a copy and keeps the original, so the same shape is handed over again on the next
    // frame. The camera is ignored.
    void BuildGeometry(const Camera&, std::vector<Geometry>& out) override { out.push_back(geometry); }

    Geometry geometry;

private:
    Space space_ = Space::World;
};

// Vertex colours are white, so the material's colour decides what shows. For overlay and backdrop
// the corners are given in pixels, for world space in scene units.
Geometry Rectangle(std::shared_ptr<Material> material, Vec2 min, Vec2 max, float z = 0) {
    Geometry g;
    g.material = std::move(material);
    g.AddQuad({{min.x, min.y, z}, Color::white(), {0, 0}}, {{min.x, max.y, z}, Color::white(), {0, 1}},
              {{max.x, max.y, z}, Color::white(), {1, 1}}, {{max.x, min.y, z}, Color::white(), {1, 0}});
    return g;
}

class GpuRendererTest : public GpuTest {
protected:
    FixedGeometry& AddGeometry(GeometryRenderer::Space space, Geometry geometry, int sortingOrder = 0) {
        // This local name hides the fixture's GpuRenderer inside the function; here it means the
        // scene component.
        auto& renderer = scene.CreateObject("geometry").AddComponent<FixedGeometry>();
        renderer.space(space);
        renderer.geometry = std::move(geometry);
        renderer.sortingOrder(sortingOrder);
        return renderer;
    }
};

TEST_F(GpuRendererTest, ClearsToTheCameraBackgroundAtEverySize) {
    camera->backgroundColor({0.2f, 0.4f, 0.6f, 1});
    // Goes to another size and back again, so that buffers kept from an earlier size would show up
    // as a wrong width or byte count.
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{kWidth, kHeight}, {20, 30}, {kWidth, kHeight}}) {
        Frame(w, h);
        ASSERT_EQ(renderer.width(), w);
        ASSERT_EQ(pixels.size(), static_cast<size_t>(w * h * 4));
        EXPECT_TRUE(Near(At(0, 0), Color{0.2f, 0.4f, 0.6f, 1}));
        EXPECT_TRUE(Near(At(w - 1, h - 1), Color{0.2f, 0.4f, 0.6f, 1}));
    }
    renderer.Render(0, 0);  // a minimised window keeps the last frame and says nothing
    EXPECT_EQ(renderer.width(), kWidth);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(renderer.samples(), GpuRenderer::kSamples) << "GLES 3 guarantees four samples";
}

TEST_F(GpuRendererTest, WithoutACameraClearsToBlackAndStillDrawsScreenGeometry) {
    // The red quad needs a camera to be seen and must vanish, while the overlay is placed in
    // pixels and needs none.
    camera->enabled(false);
    AddMesh(Quad({-100, -100}, {100, 100}), Unlit(Color::red()));
    AddGeometry(GeometryRenderer::Space::Overlay, Rectangle(Unlit(Color::green()), {0, 0}, {10, 10}));
    Frame();
    EXPECT_TRUE(Near(At(5, 5), Color::green()));
    EXPECT_TRUE(Near(At(40, 30), Color::black()));
}

TEST_F(GpuRendererTest, OpaqueMeshCoversExactlyThePixelsItsBoundsProjectTo) {
    auto& quad = AddMesh(Quad({-2, -1}, {1.5f, 2}), Unlit(Color::red()), {0.5f, -0.3f, 2});
    Frame();
    // The quad is flat and parallel to the screen, so projecting two opposite corners of its
    // bounds gives its exact rectangle in pixels.
    const Bounds bounds = quad.bounds();
    const Vec3 lo = camera->WorldToScreenPoint(bounds.min());
    const Vec3 hi = camera->WorldToScreenPoint(bounds.max());
    int inside = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            // Pixels are sampled at their centres, half a unit in from the corner: pixel 0 stands
            // for position 0.5.
            const float cx = static_cast<float>(x) + 0.5f, cy = static_cast<float>(y) + 0.5f;
            // A pixel the edge crosses is partly covered (multisampling): only clear cases count.
            const bool in = cx > lo.x + 1 && cx < hi.x - 1 && cy > lo.y + 1 && cy < hi.y - 1;
            const bool out = cx < lo.x - 1 || cx > hi.x + 1 || cy < lo.y - 1 || cy > hi.y + 1;
            if (in) ++inside;
            if (in) {
                ASSERT_TRUE(Near(At(x, y), Color::red())) << "inside at " << x << ", " << y;
            }
            if (out) {
                ASSERT_TRUE(Near(At(x, y), Color::black())) << "outside at " << x << ", " << y;
            }
        }
    // Without this the loop would also pass if the rectangle were tiny or off screen and no pixel
    // counted as inside.
    EXPECT_GT(inside, 50);
    EXPECT_EQ(renderer.stats().drawCalls, 1);
    EXPECT_EQ(renderer.stats().triangles, 2);
}

// A colour laid over a fixed background through one shader and transparency flag, with the colour
// that should come out.
struct BlendCase {
    const char* name;
    const char* shader;
    bool transparent;
    Color over;
    Color expected;
};
// GoogleTest finds this overload by its name and prints the case's name in place of the raw bytes
// of the struct.
void PrintTo(const BlendCase& c, std::ostream* out) { *out << c.name; }

class GpuBlending : public GpuRendererTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(GpuBlending, StripOverAKnownColour) {
    const BlendCase& c = GetParam();
    // The background lies at z = 5, behind the strip at z = 0. The strip is two units tall, so the
    // centre pixel shows the blend and row 2 shows the background alone.
    AddMesh(Quad({-100, -100}, {100, 100}), Unlit({0.2f, 0.6f, 0.4f, 1}), {0, 0, 5});
    AddMesh(Quad({-100, -1}, {100, 1}), Unlit(c.over, c.transparent, c.shader));
    Frame();
    EXPECT_TRUE(Near(At(kWidth / 2, kHeight / 2), c.expected, 2, false));
    EXPECT_TRUE(Near(At(kWidth / 2, 2), Color{0.2f, 0.6f, 0.4f, 1}, 2, false));
}

// Over (0.2, 0.6, 0.4), half-transparent red gives 0.5 * 1 + 0.5 * 0.2 = 0.6 in red. Additive adds
// the colour times its alpha: 0.2 + 0.8 * 0.5 = 0.6 in the last case. The opaque case shows that
// alpha is ignored when the material is not transparent.
INSTANTIATE_TEST_SUITE_P(
    Materials, GpuBlending,
    ::testing::Values(BlendCase{"Opaque", "Unlit", false, {1, 0, 0, 0.5f}, {1, 0, 0, 1}},
                      BlendCase{"HalfAlpha", "Unlit", true, {1, 0, 0, 0.5f}, {0.6f, 0.3f, 0.2f, 1}},
                      BlendCase{"Additive", "Additive", false, {0.5f, 0.2f, 0.4f, 1}, {0.7f, 0.8f, 0.8f, 1}},
                      BlendCase{"AdditiveUsesAlpha", "Additive", false, {0.8f, 0.2f, 0.4f, 0.5f}, {0.6f, 0.7f, 0.6f, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GpuRendererTest, TransparentsDrawBackToFrontThenBySortingOrder) {
    // Listed nearest first: without sorting the far one would be blended over the near one.
    auto& nearQuad = AddMesh(Quad({-100, -100}, {100, 100}), Unlit({1, 0, 0, 0.5f}, true), {0, 0, 0});
    AddMesh(Quad({-100, -100}, {100, 100}), Unlit({0, 0, 1, 0.5f}, true), {0, 0, 3});
    Frame();
    // Blue first gives (0, 0, 0.5) over black, then red halves that and adds its own half: (0.5,
    // 0, 0.25).
    EXPECT_TRUE(Near(At(kWidth / 2, kHeight / 2), Color{0.5f, 0, 0.25f, 1}, 2, false));

    nearQuad.sortingOrder(-1);  // a lower order draws first whatever the distance
    Frame();
    // With red drawn first the roles swap: blue now halves the red and adds 0.5 of its own.
    EXPECT_TRUE(Near(At(kWidth / 2, kHeight / 2), Color{0.25f, 0, 0.5f, 1}, 2, false));
}

// A chip or a drop is its texture's silhouette, not its quad: outside the shape the scene behind
// shows untouched, inside it the particle's colour is blended by its alpha.
TEST_F(GpuRendererTest, ParticlesBlendOnlyInsideTheirShape) {
    AddMesh(Quad({-100, -100}, {100, 100}), Unlit(Color::green()), {0, 0, 5});
    auto disc = Texture::Create(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // 15.5 is the middle of texels 0 to 31, so the disc is centred in the texture.
            const float distance = std::hypot(static_cast<float>(x) - 15.5f, static_cast<float>(y) - 15.5f);
            // Alpha stores distance to the edge and not coverage: it is 0.5 at radius 12, reaches
            // 1 at radius 4 and 0 at radius 20.
            disc->SetPixel(x, y, {1, 1, 1, std::fmin(std::fmax(0.5f + (12.0f - distance) / 16.0f, 0.0f), 1.0f)});
        }
    auto& particles = scene.CreateObject("drops").AddComponent<ParticleSystem>();
    particles.material(Unlit(Color::white(), true, "Distance"));
    particles.material()->mainTexture(disc);
    particles.shape(ParticleSystem::Shape::Point());
    // No speed, a point shape and a constant size and alpha keep the particle still at the centre,
    // so the expected colour does not depend on its age.
    particles.startSpeed(0.0f);
    particles.startSize(6.0f);
    particles.sizeOverLifetime(1.0f, 1.0f);
    particles.startColor(Color::red());
    particles.alphaOverLifetime(0.5f, 0.5f);
    particles.Emit(1);
    Frame();
    // Alpha 0.5 of red over pure green leaves half of each.
    EXPECT_TRUE(Near(At(kWidth / 2, kHeight / 2), Color{0.5f, 0.5f, 0, 1}, 3, false)) << "half red over green";
    EXPECT_TRUE(Near(At(kWidth / 2 + 11, kHeight / 2 + 11), Color::green(), 2, false)) << "the quad's corner is clear";
}

TEST_F(GpuRendererTest, TransparentsAreHiddenBehindOpaquesButWriteNoDepth) {
    AddMesh(Quad({-100, -100}, {0, 100}), Unlit(Color::green()), {0, 0, 1});
    // Red is the farthest of the three and spans the whole view. It must be rejected by depth on
    // the left, behind green, and on the right, behind blue, which is added after it.
    AddMesh(Quad({-100, -100}, {100, 100}), Unlit({1, 0, 0, 0.5f}, true), {0, 0, 2});
    // A nearer opaque drawn in list order after the transparent one must still cover it.
    AddMesh(Quad({0, -100}, {100, 100}), Unlit(Color::blue()), {0, 0, 0});
    Frame();
    EXPECT_TRUE(Near(At(5, kHeight / 2), Color::green()));
    EXPECT_TRUE(Near(At(kWidth - 5, kHeight / 2), Color::blue()));
}

TEST_F(GpuRendererTest, DrawsBackdropThenWorldThenOverlay) {
    // The overlay is added first and still has to end up on top, so the order of adding does not
    // decide between the spaces.
    AddGeometry(GeometryRenderer::Space::Overlay, Rectangle(Unlit(Color::green()), {0, 0}, {10, 10}));
    AddGeometry(GeometryRenderer::Space::Backdrop, Rectangle(Unlit(Color::blue()), {0, 0}, {kWidth, kHeight}));
    // Sorting order -1 puts this white strip before the blue backdrop, which then covers it
    // although it was added earlier.
    AddGeometry(GeometryRenderer::Space::Backdrop, Rectangle(Unlit(Color::white()), {0, 0}, {kWidth, 5}), -1);
    // Replaces the scale, so 100 units shrink to 1 in x: a column two units wide and still taller
    // than the view.
    AddMesh(Quad({-100, -100}, {100, 100}), Unlit(Color::red()), {0, 0, 0}).transform().localScale({0.01f, 1, 1});
    // At z = 1 the band lies behind the mesh at z = 0. It is visible beside the column and hidden
    // at the centre, so depth holds between meshes and world geometry.
    AddGeometry(GeometryRenderer::Space::World, Rectangle(Unlit(Color::yellow()), {-100, -1}, {100, 1}, 1));
    Frame();
    EXPECT_TRUE(Near(At(5, 5), Color::green()));
    EXPECT_TRUE(Near(At(kWidth / 2, 2), Color::red()));      // the mesh over the backdrop
    EXPECT_TRUE(Near(At(60, 2), Color::blue()));             // the later backdrop covers the earlier
    EXPECT_TRUE(Near(At(60, kHeight / 2), Color::yellow()));  // world geometry, behind the mesh
    EXPECT_TRUE(Near(At(kWidth / 2, kHeight / 2), Color::red()));
}

// Green has order 0 and is drawn first although it is listed second. Red and blue share order 1,
// so their list order puts blue on top.
TEST_F(GpuRendererTest, OverlayFollowsSortingOrderThenListOrder) {
    AddGeometry(GeometryRenderer::Space::Overlay, Rectangle(Unlit(Color::red()), {0, 0}, {kWidth, kHeight}), 1);
    AddGeometry(GeometryRenderer::Space::Overlay, Rectangle(Unlit(Color::green()), {0, 0}, {kWidth, kHeight}), 0);
    AddGeometry(GeometryRenderer::Space::Overlay, Rectangle(Unlit(Color::blue()), {0, 0}, {10, 10}), 1);
    Frame();
    EXPECT_TRUE(Near(At(kWidth / 2, kHeight / 2), Color::red()));
    EXPECT_TRUE(Near(At(5, 5), Color::blue()));
}

// Each face its own colour, wound clockwise seen from outside as meshes are.
std::shared_ptr<Mesh> ColouredCube() {
    struct Face {
        Vec3 normal, up;
        Color color;
    };
    const Face faces[] = {{Vec3::back(), Vec3::up(), Color::red()},     {Vec3::forward(), Vec3::up(), Color::green()},
                          {Vec3::left(), Vec3::up(), Color::blue()},    {Vec3::right(), Vec3::up(), Color::white()},
                          {Vec3::up(), Vec3::forward(), Color::yellow()}, {Vec3::down(), Vec3::forward(), Color::gray()}};
    std::vector<Vec3> positions;
    std::vector<Color> colors;
    std::vector<int> triangles;
    for (const Face& f : faces) {
        // For the face towards the camera, up is (0, 1, 0) and -normal is (0, 0, 1); their cross
        // product is (1, 0, 0), which is to the right as the camera sees it. Swapping the operands
        // would reverse the winding of the whole cube.
        const Vec3 right = Vec3::Cross(f.up, -f.normal);  // as seen looking at the face from outside
        // Faces do not share vertices, since a corner needs a different colour on each of its
        // three faces. That makes 24 vertices.
        const int first = static_cast<int>(positions.size());
        for (Vec2 corner : {Vec2{-1, 1}, Vec2{1, 1}, Vec2{1, -1}, Vec2{-1, -1}}) {
            // The corners sit at plus and minus 0.5, so the cube has edges of length 1 and the
            // test's scale gives its size directly.
            positions.push_back((f.normal + right * corner.x + f.up * corner.y) * 0.5f);
            colors.push_back(f.color);
        }
        // Indices are offset by the face's first vertex: the second face starts at 4 and gets 4,
        // 5, 6, 4, 6, 7.
        for (int i : {0, 1, 2, 0, 2, 3}) triangles.push_back(first + i);
    }
    auto mesh = Mesh::Create();
    mesh->vertices(positions);
    mesh->colors(colors);
    mesh->triangles(triangles);
    return mesh;
}

// A scale whose negative axes mirror the cube, and the colour of the face that should then be seen
// from the camera.
struct MirrorCase {
    const char* name;
    Vec3 scale;
    Color facingCamera;
};
void PrintTo(const MirrorCase& c, std::ostream* out) { *out << c.name; }

class GpuCulling : public GpuRendererTest, public ::testing::WithParamInterface<MirrorCase> {};

TEST_P(GpuCulling, CubeShowsItsOutside) {
    auto cube = ColouredCube();
    {
        // The cube follows the mesh's own winding rule: its recomputed normals point outwards.
        Mesh check = *cube;
        // Works on a copy, so the mesh that gets drawn is left without these normals.
        check.RecalculateNormals();
        // Vertex 0 belongs to the first face in the list, the red one facing back. An inward
        // normal would mean the cube itself is wound wrongly, and the cases would prove nothing
        // about culling.
        ASSERT_TRUE(Near(check.normals()[0], Vec3::back()));
    }
    AddMesh(cube, Unlit(Color::white()), {0, 0, 0}, GetParam().scale * 4);
    Frame();
    EXPECT_TRUE(Near(At(kWidth / 2, kHeight / 2), GetParam().facingCamera));
}

// One mirror reverses the winding on screen, so the renderer has to cull the opposite side; two
// mirrors cancel out. Mirrored in x, the red face still looks at the camera, and wrong culling
// would show the green far face from inside. Mirrored in z, the green face itself moves to the
// front.
INSTANTIATE_TEST_SUITE_P(Mirrors, GpuCulling,
                         ::testing::Values(MirrorCase{"Plain", {1, 1, 1}, Color::red()},
                                           MirrorCase{"MirroredInX", {-1, 1, 1}, Color::red()},
                                           MirrorCase{"MirroredInZ", {1, 1, -1}, Color::green()},
                                           MirrorCase{"TurnedByTwoMirrors", {-1, -1, 1}, Color::red()}),
                         [](const auto& info) { return std::string(info.param.name); });

// Five red quads would each fill the view but for one reason not to draw: an inactive object, a
// disabled renderer, an inactive parent, no mesh, and an empty mesh.
TEST_F(GpuRendererTest, DrawsOnlyLiveRenderersWithAMesh) {
    auto quad = Quad({-100, -100}, {100, 100});
    auto& inactive = AddMesh(quad, Unlit(Color::red()));
    inactive.gameObject().SetActive(false);
    auto& disabled = AddMesh(quad, Unlit(Color::red()));
    disabled.enabled(false);
    GameObject& parent = scene.CreateObject("parent");
    AddMesh(quad, Unlit(Color::red())).transform().SetParent(&parent.transform());
    parent.SetActive(false);
    AddMesh(nullptr, Unlit(Color::red()));
    AddMesh(Mesh::Create(), Unlit(Color::red()));
    Frame();
    EXPECT_TRUE(Near(At(kWidth / 2, kHeight / 2), Color::black()));
    EXPECT_EQ(renderer.stats().drawCalls, 0);

    // The child was not switched off itself, so waking the parent is enough to bring it back.
    parent.SetActive(true);
    Frame();
    EXPECT_TRUE(Near(At(kWidth / 2, kHeight / 2), Color::red()));
}

TEST_F(GpuRendererTest, SubmeshesDrawWithTheirOwnMaterials) {
    auto mesh = Quad({-100, -100}, {100, 100});
    // The edge at x = 0 appears twice, so each half has four vertices of its own: 0 to 3 on the
    // left, 4 to 7 on the right.
    mesh->vertices({{-100, -100, 0}, {-100, 100, 0}, {0, 100, 0}, {0, -100, 0},
                    {0, -100, 0}, {0, 100, 0}, {100, 100, 0}, {100, -100, 0}});
    mesh->subMeshCount(2);
    mesh->SetTriangles({0, 1, 2, 0, 2, 3}, 0);
    // Indices count from the start of the shared vertex list and not from the submesh, hence 4 to
    // 7.
    mesh->SetTriangles({4, 5, 6, 4, 6, 7}, 1);
    auto& quad = AddMesh(mesh, Unlit(Color::red()));
    // Takes the place of the single material from AddMesh; the position in the list matches the
    // submesh number.
    quad.sharedMaterials({Unlit(Color::red()), Unlit(Color::blue())});
    Frame();
    EXPECT_TRUE(Near(At(5, kHeight / 2), Color::red()));
    EXPECT_TRUE(Near(At(kWidth - 5, kHeight / 2), Color::blue()));
}

TEST_F(GpuRendererTest, BadGeometryIsSkippedWithOneLogLine) {
    Geometry bad = Rectangle(Unlit(Color::red()), {0, 0}, {kWidth, kHeight});
    // One index now points far past the rectangle's vertices. The whole shape has to be dropped,
    // while the good one added next still draws.
    bad.indices.back() = 99;
    AddGeometry(GeometryRenderer::Space::Overlay, bad);
    AddGeometry(GeometryRenderer::Space::Overlay, Rectangle(Unlit(Color::green()), {0, 0}, {10, 10}));
    Frame();
    // The bad shape is handed over again in this second frame, which would add a second log line
    // if the report were made per frame.
    Frame();
    EXPECT_TRUE(Near(At(kWidth / 2, kHeight / 2), Color::black()));
    EXPECT_TRUE(Near(At(5, 5), Color::green()));
    int lines = 0;
    // The comparison yields 0 or 1, so the sum counts the lines that contain the message.
    for (const auto& line : log.lines()) lines += line.find("index past its vertices") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(GpuRendererTest, PresentCopiesTheFrameToAnotherFramebuffer) {
    camera->backgroundColor({0.1f, 0.7f, 0.3f, 1});
    Frame();
    // A second target plays the window's part, so the copy can be read back without a real window.
    RenderTarget window;
    ASSERT_TRUE(window.Resize(kWidth, kHeight, 0, false));
    renderer.Present(window.framebuffer());
    std::vector<uint8_t> copy(static_cast<size_t>(kWidth * kHeight * 4));
    // ReadPixels would return the renderer's own frame, so the target is bound for reading and
    // read directly, after Present has filled it.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, window.framebuffer());
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, copy.data());
    // Byte for byte, with no tolerance: a copy at the same size should neither filter nor convert.
    EXPECT_EQ(copy, pixels);
}

TEST_F(GpuRendererTest, UnknownShaderDrawsLitAndSaysSoOnce) {
    AddMesh(Quad({-100, -100}, {100, 100}), Unlit(Color::white(), false, "Chrome"));
    Frame();
    Frame();
    EXPECT_TRUE(log.Logged("no shader \"Chrome\""));
    // Two frames, one line in total: the unknown name is reported once, and nothing else is
    // logged.
    EXPECT_EQ(log.lines().size(), 1u);
    // The exact shade depends on the lighting, so it is enough that the quad is clearly brighter
    // than the black background.
    EXPECT_GT(At(kWidth / 2, kHeight / 2).r, 20);
}

}  // namespace
}  // namespace ws::test

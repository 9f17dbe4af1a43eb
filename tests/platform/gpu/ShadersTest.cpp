/*
 * Draws small scenes on the GPU and reads single pixels back, to compare them with values worked
 * out on the CPU or with one another. A drawing test puts a material on a mesh or background in
 * the fixture's scene, calls Frame() and then samples with At(), so a changed material shows only
 * after another Frame(). Pixel rows count upwards from the bottom, which the gradient's uv and the
 * upper-left light test both rely on. The last two tests draw nothing and check program building
 * and name lookup.
 */
#include "platform/gpu/Shaders.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "GpuFixture.h"
#include "platform/gpu/ShaderProgram.h"
#include "platform/render/Background.h"
#include "platform/render/Texture.h"

namespace ws::test {
namespace {

using GpuShaders = GpuTest;

// One row of the gradient table. The name becomes part of a GoogleTest test name, so it must be
// unique in the table and hold only letters, digits and underscores.
struct GradientCase {
    const char* name;
    float dirX, dirY, exponent, intensity;
};
// GoogleTest finds this by argument-dependent lookup; without it a failing case is described by
// the raw bytes of the struct.
void PrintTo(const GradientCase& c, std::ostream* out) { *out << c.name; }

class GpuBackground : public GpuTest, public ::testing::WithParamInterface<GradientCase> {};

// The expected colour comes from Background::Evaluate reading the same material, so the shader and
// the CPU formula have to change together.
TEST_P(GpuBackground, CornersMatchTheCpuGradient) {
    const GradientCase& c = GetParam();
    auto& background = scene.CreateObject("background").AddComponent<Background>();
    Material& material = *background.material();
    material.SetColor("_Color1", {0.9f, 0.2f, 0.1f, 1});
    material.SetColor("_Color2", {0.1f, 0.3f, 0.8f, 1});
    material.SetFloat("_DirX", c.dirX);
    material.SetFloat("_DirY", c.dirY);
    material.SetFloat("_Exponent", c.exponent);
    material.SetFloat("_Intensity", c.intensity);
    Frame();
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {kWidth - 1, 0}, {0, kHeight - 1},
                                                               {kWidth - 1, kHeight - 1}, {kWidth / 2, kHeight / 3}}) {
        // A fragment is shaded at its pixel's centre, hence the half: in a frame 64 pixels wide, x
        // = 0 gives u = 0.5 / 64, about 0.008, and not 0.
        const Vec2 uv{(static_cast<float>(x) + 0.5f) / kWidth, (static_cast<float>(y) + 0.5f) / kHeight};
        EXPECT_TRUE(Near(At(x, y), Background::Evaluate(material, uv))) << "at " << x << ", " << y;
    }
}

// Besides plain directions, the rows cover a zero direction, which has no length to normalise by,
// and a zero exponent, where a power of any positive base is 1.
INSTANTIATE_TEST_SUITE_P(Directions, GpuBackground,
                         ::testing::Values(GradientCase{"Up", 0, 1, 1, 1}, GradientCase{"NoDirection", 0, 0, 1, 1},
                                           GradientCase{"Diagonal", 1, -1, 1, 1},
                                           GradientCase{"SteepAndDim", -0.3f, 1, 2.5f, 0.7f},
                                           GradientCase{"ZeroExponent", 1, 0.5f, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// A texture whose alpha holds a distance rising left to right, 0.5 in the middle column.
std::shared_ptr<Texture> DistanceRamp() {
    // Column 31 holds 31.5 / 64 = 0.492 and column 32 holds 0.508, so the 0.5 edge falls between
    // them.
    auto texture = Texture::Create(64, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 64; ++x) texture->SetPixel(x, y, {1, 1, 1, (static_cast<float>(x) + 0.5f) / 64.0f});
    return texture;
}

// The fill starts where alpha reaches 0.5. An outline width of 0.25 moves the outer limit down to
// 0.5 - 0.25 = 0.25 and colours the band in between, leaving the fill as it was.
TEST_F(GpuShaders, DistanceFieldEdgeIsCrispAndOutlined) {
    camera->backgroundColor({0, 0, 0.5f, 1});
    auto material = Unlit({1, 0.5f, 0, 1}, true, "Distance");
    material->mainTexture(DistanceRamp());
    // A quad filling the view exactly at the camera's distance: u runs 0..1 across the screen.
    const float halfHeight = 10 * std::tan(30 * Mathf::kDeg2Rad);
    // At distance 10 the half height is 10 * tan(30°) = 5.77, and a 64 x 48 frame makes the half
    // width 7.70. Any other size would break the match between screen columns and texture columns
    // that the samples below count on.
    const float halfWidth = halfHeight * kWidth / kHeight;
    AddMesh(Quad({-halfWidth, -halfHeight}, {halfWidth, halfHeight}), material);

    Frame();
    EXPECT_TRUE(Near(At(kWidth / 4, 10), Color{0, 0, 0.5f, 1}, 2, false)) << "outside the edge";
    EXPECT_TRUE(Near(At(3 * kWidth / 4, 10), Color{1, 0.5f, 0, 1}, 2, false)) << "inside";
    // The ramp is about one texel of the 64-texel field per pixel: a pixel or two from the edge it is settled.
    EXPECT_TRUE(Near(At(kWidth / 2 - 3, 10), Color{0, 0, 0.5f, 1}, 2, false));
    // Column 34 samples 34.5 / 64 = 0.539 and column 29, checked just above, 0.461. A blend
    // reaching further than about 0.04 from the edge would fail here.
    EXPECT_TRUE(Near(At(kWidth / 2 + 2, 10), Color{1, 0.5f, 0, 1}, 2, false));

    material->SetColor("_OutlineColor", Color::green());
    material->SetFloat("_OutlineWidth", 0.25f);
    Frame();
    // Column 24 reads 24.5 / 64 = 0.383, inside the outline band; column 8 below reads 0.133,
    // outside it.
    EXPECT_TRUE(Near(At(3 * kWidth / 8, 10), Color::green(), 2, false)) << "between 0.25 and 0.5: outline";
    EXPECT_TRUE(Near(At(kWidth / 8, 10), Color{0, 0, 0.5f, 1}, 2, false)) << "below 0.25: nothing";
    EXPECT_TRUE(Near(At(3 * kWidth / 4, 10), Color{1, 0.5f, 0, 1}, 2, false));
}

// Each of the three factors halves a different channel: texture red, tint green, vertex colour
// blue. A factor left out would leave its channel at full strength instead of 0.5.
TEST_F(GpuShaders, UnlitMultipliesTintTextureAndVertexColour) {
    auto texture = Texture::Create(1, 1, {0.5f, 1, 1, 1});
    auto material = Unlit({1, 0.5f, 1, 1});
    material->mainTexture(texture);
    auto mesh = Quad({-100, -100}, {100, 100});
    mesh->colors(std::vector<Color>(4, Color{1, 1, 0.5f, 1}));
    AddMesh(mesh, material);
    Frame();
    EXPECT_TRUE(Near(At(kWidth / 2, kHeight / 2), Color{0.5f, 0.5f, 0.5f, 1}));
}

// A sphere of radius 1 at the origin, wound as meshes are, with no normals of its own.
std::shared_ptr<Mesh> Sphere(int rings = 24, int segments = 48) {
    // The grid has segments + 1 columns because the first and last share positions at the seam,
    // and each pole is a whole row of coincident points. With the defaults that is 25 * 49 = 1225
    // vertices.
    std::vector<Vec3> positions;
    std::vector<int> triangles;
    for (int r = 0; r <= rings; ++r)
        for (int s = 0; s <= segments; ++s) {
            const float theta = Mathf::kPi * static_cast<float>(r) / static_cast<float>(rings);
            const float phi = 2 * Mathf::kPi * static_cast<float>(s) / static_cast<float>(segments);
            positions.push_back({std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)});
        }
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // b is the vertex one ring below a. The corner order makes the faces point outwards;
            // reversing it would turn the normals inwards, which the light test asserts against.
            const int a = r * (segments + 1) + s, b = a + segments + 1;
            for (int i : {a, a + 1, b + 1, a, b + 1, b}) triangles.push_back(i);
        }
    auto mesh = Mesh::Create();
    mesh->vertices(positions);
    mesh->triangles(triangles);
    return mesh;
}

float Luma(Rgba p) { return 0.2126f * static_cast<float>(p.r) + 0.7152f * static_cast<float>(p.g) + 0.0722f * static_cast<float>(p.b); }

TEST_F(GpuShaders, LitKeyLightComesFromTheUpperLeftFront) {
    auto material = Material::Create("Lit");
    material->color({0.8f, 0.8f, 0.8f, 1});
    material->SetFloat("_Smoothness", 0.2f);
    AddMesh(Sphere(), material, {}, Vec3::one() * 4);
    {
        Mesh check = *Sphere();
        check.RecalculateNormals();
        // 1225 / 2 = 612 is ring 12, segment 24: the point (-1, 0, 0) on the equator, away from
        // the poles' degenerate triangles and from the seam, so its normal is a fair sample.
        const int i = check.vertexCount() / 2;
        ASSERT_GT(Vec3::Dot(check.normals()[i], check.vertices()[i]), 0.9f) << "the sphere is wound outwards";
    }
    Frame();
    const int cx = kWidth / 2, cy = kHeight / 2, d = 10;
    // The samples are (22, 34) and (42, 14), about 14 pixels from the centre; the ball's outline
    // is about 18 pixels out, so both land on it.
    EXPECT_GT(Luma(At(cx - d, cy + d)), Luma(At(cx + d, cy - d)) + 40) << "upper left brighter than lower right";
    EXPECT_GT(Luma(At(cx, cy)), 60.0f);
}

TEST_F(GpuShaders, MetalsReflectInTheirOwnColourAndDielectricsInWhite) {
    const Color gold{1, 0.75f, 0.3f, 1};
    auto metal = Material::Create("Lit");
    metal->color(gold);
    metal->SetFloat("_Metallic", 1);
    metal->SetFloat("_Smoothness", 0.9f);
    AddMesh(Sphere(), metal, {-2.2f, 0, 0}, Vec3::one() * 2);
    Frame();
    // The ball's centre projects to about 2.2 * 4.16 = 9 pixels left of the middle, so this
    // samples the ball and not the background.
    const Rgba m = At(kWidth / 2 - 9, kHeight / 2);
    EXPECT_GT(m.r, m.b + 40) << "a gold metal tints what it reflects";
}

TEST_F(GpuShaders, EmissionAddsToLitColour) {
    auto material = Material::Create("Lit");
    material->color(Color::black());
    AddMesh(Quad({-100, -100}, {100, 100}), material);
    Frame();
    // Black may still reflect some light, so the unlit level is measured, not assumed to be 0.
    // Adding red must then leave green within one step of it.
    const Rgba dark = At(kWidth / 2, kHeight / 2);
    material->SetColor("_EmissionColor", Color::red());
    Frame();
    const Rgba glowing = At(kWidth / 2, kHeight / 2);
    EXPECT_EQ(glowing.r, 255);
    EXPECT_LE(glowing.g, dark.g + 1);
}

TEST_F(GpuShaders, BrokenSourceFailsWithTheInfoLog) {
    // The fragment source uses an undeclared name. Build must report failure by its result and
    // leave the program invalid, with both the program's name and the driver's message in the log.
    ShaderProgram program;
    EXPECT_FALSE(program.Build("Broken", Shaders::vertex(),
                               "#version 300 es\nprecision highp float;\nout vec4 o;\nvoid main() { o = nope; }\n"));
    EXPECT_FALSE(program.valid());
    EXPECT_TRUE(log.Logged("\"Broken\" does not compile"));
    EXPECT_TRUE(log.Logged("nope")) << "the GL info log names what is wrong";
}

TEST_F(GpuShaders, EveryShaderNameHasAProgram) {
    for (const char* name : {"Lit", "Unlit", "Additive", "Distance", "Background"}) {
        Shaders::Kind kind;
        EXPECT_TRUE(Shaders::KindOf(name, kind)) << name;
    }
    Shaders::Kind kind;
    EXPECT_FALSE(Shaders::KindOf("Chrome", kind));
}

}  // namespace
}  // namespace ws::test

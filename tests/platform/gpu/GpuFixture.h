/*
 * Shared base for tests that draw real frames offscreen and look at the pixels. SetUp readies the
 * renderer and a camera, a test fills the scene with AddMesh, Unlit and Quad, then Frame renders
 * and reads back, and At and Near inspect the result. At reads the copy made by the latest Frame,
 * so Frame has to come first and must be called again after a change to the scene.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gpu/GpuRenderer.h"
#include "platform/gpu/OffscreenContext.h"
#include "platform/math/Color.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Screen.h"
#include "platform/scene/Scene.h"
#include "support/LogCapture.h"
#include "support/SharedContext.h"

namespace ws::test {

/// Bytes as read back, compared channel by channel within a tolerance in 1/255 steps.
struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
};

inline Rgba ToRgba(Color c) {
    // Clamps before scaling, so 1.2 becomes 255 and not 306, and rounds to the nearest step: 0.5 *
    // 255 = 127.5 becomes 128.
    const auto byte = [](float v) { return static_cast<int>(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// Pass false for alpha when just the colour matters. The result carries both pixels, so a failed
// EXPECT_TRUE prints the numbers.
inline ::testing::AssertionResult Near(Rgba actual, Rgba expected, int tolerance = 2, bool alpha = true) {
    const bool close = std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
                       std::abs(actual.b - expected.b) <= tolerance &&
                       (!alpha || std::abs(actual.a - expected.a) <= tolerance);
    if (close) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << actual.r << ", " << actual.g << ", " << actual.b << ", "
                                         << actual.a << ") is not within " << tolerance << " of (" << expected.r
                                         << ", " << expected.g << ", " << expected.b << ", " << expected.a << ")";
}
inline ::testing::AssertionResult Near(Rgba actual, Color expected, int tolerance = 2, bool alpha = true) {
    return Near(actual, ToRgba(expected), tolerance, alpha);
}

/// A renderer on the shared context, a scene with a camera at (0, 0, -10) looking along +z,
/// and the screen sized to the frame. GL errors logged during a test fail it.
class GpuTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 48;

    void SetUp() override {
        // Skipping returns from SetUp and the test body does not run, so a machine without a
        // context reports a skip and not a failure. TearDown still runs.
        if (!SharedContext().valid()) GTEST_SKIP() << "no offscreen GLES 3 context: " << SharedContext().error();
        Screen::size(kWidth, kHeight);
        ASSERT_TRUE(renderer.Initialize());
        GameObject& eye = scene.CreateObject("camera");
        eye.transform().position({0, 0, -10});
        // The scene's object holds the component; this pointer merely refers to it and is valid
        // while the camera object lives.
        camera = &eye.AddComponent<Camera>();
        camera->backgroundColor(Color::black());
    }

    void TearDown() override {
        EXPECT_FALSE(log.Logged("GL_")) << "a GL error was logged";
        // The screen size is shared by the whole process, so it must not stay at the small test
        // frame.
        Screen::size(540, 960);
    }

    /// Renders one frame and keeps its pixels for `At`.
    void Frame(int width = kWidth, int height = kHeight) {
        renderer.Render(width, height);
        pixels = renderer.ReadPixels();
    }
    Rgba At(int x, int y) const {
        // Rows follow the size last rendered, not kWidth, because Frame accepts other sizes. At
        // width 64, pixel (5, 2) starts at byte (2 * 64 + 5) * 4 = 532. The coordinates are not
        // checked and must lie inside the frame.
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(renderer.width()) + static_cast<size_t>(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
    }

    /// An object drawing `mesh` with `material` at `position`.
    MeshRenderer& AddMesh(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material, Vec3 position = {},
                          Vec3 scale = Vec3::one()) {
        GameObject& object = scene.CreateObject("mesh");
        object.transform().position(position);
        object.transform().localScale(scale);
        object.AddComponent<MeshFilter>(std::move(mesh));
        return object.AddComponent<MeshRenderer>(std::move(material));
    }

    static std::shared_ptr<Material> Unlit(Color color, bool transparent = false, const char* shader = "Unlit") {
        auto material = Material::Create(shader);
        material->color(color);
        material->transparent(transparent);
        return material;
    }

    /// A quad in the plane z = 0 spanning `min` to `max`, facing -z (towards the camera), clockwise from there.
    static std::shared_ptr<Mesh> Quad(Vec2 min = {-1, -1}, Vec2 max = {1, 1}) {
        auto mesh = Mesh::Create();
        // Order is bottom left, top left, top right, bottom right. The uv list and the triangles
        // depend on it, so a change here must be made in all three.
        mesh->vertices({{min.x, min.y, 0}, {min.x, max.y, 0}, {max.x, max.y, 0}, {max.x, min.y, 0}});
        mesh->uv({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        mesh->triangles({0, 1, 2, 0, 2, 3});
        return mesh;
    }

    // Members are built in this order and destroyed in reverse: the log is there before the
    // renderer and outlives it, and the scene goes before the renderer does.
    LogCapture log;
    GpuRenderer renderer;
    Scene scene;
    Camera* camera = nullptr;
    std::vector<uint8_t> pixels;
};

}  // namespace ws::test

#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/Geometry.h"
#include "platform/render/GeometryRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/system/Random.h"
#include "platform/time/Time.h"

namespace ws::test {

// A scene with a camera at (0, 0, -10) looking down +z, a fresh clock and a seeded random source.
class GeometryFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Random::seed(1);
        camera = &scene.CreateObject("camera").AddComponent<Camera>();
        camera->transform().position({0, 0, -10});
    }
    void TearDown() override { Time::Reset(); }

    // One frame's Start and Update after `seconds` of game time.
    void Frame(float seconds = 1.0f / 60.0f) {
        Time::Advance(seconds);
        scene.RunStart();
        scene.RunUpdate();
    }

    std::vector<Geometry> Build(GeometryRenderer& renderer) const {
        std::vector<Geometry> out;
        renderer.BuildGeometry(*camera, out);
        return out;
    }

    // Smallest |cos| between a triangle's normal and the line of sight to its centre: 1 faces the camera
    // (for flat quads such as billboards).
    float Facing(const Geometry& geometry) const {
        float worst = 1.0f;
        const Vec3 eye = camera->transform().position();
        for (size_t i = 0; i + 2 < geometry.indices.size(); i += 3) {
            const Vec3 a = geometry.vertices[geometry.indices[i]].position;
            const Vec3 b = geometry.vertices[geometry.indices[i + 1]].position;
            const Vec3 c = geometry.vertices[geometry.indices[i + 2]].position;
            const Vec3 normal = Vec3::Cross(b - a, c - a).normalized();
            const Vec3 sight = ((a + b + c) / 3.0f - eye).normalized();
            worst = std::fmin(worst, std::fabs(Vec3::Dot(normal, sight)));
        }
        return worst;
    }

    // Largest |cos| between a ribbon's cross-strip edge (vertices 2i, 2i + 1) and the line of sight to
    // it: 0 means each edge lies flat across the view, so the strip faces the camera as far as it can.
    float Sideways(const Geometry& geometry) const {
        float worst = 0.0f;
        const Vec3 eye = camera->transform().position();
        for (size_t i = 0; i + 1 < geometry.vertices.size(); i += 2) {
            const Vec3 a = geometry.vertices[i].position;
            const Vec3 b = geometry.vertices[i + 1].position;
            const Vec3 sight = ((a + b) * 0.5f - eye).normalized();
            worst = std::fmax(worst, std::fabs(Vec3::Dot((b - a).normalized(), sight)));
        }
        return worst;
    }

    Scene scene;
    Camera* camera = nullptr;
};

}  // namespace ws::test

#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/ContactListener.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Primitives.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

namespace ws {

/// Remembers every contact it hears, with the receiving object's name.
class ContactLog : public Behaviour<ContactLog>, public ContactListener {
public:
    std::vector<Collision> heard;

    void OnCollisionEnter(const Collision& collision) override { heard.push_back(collision); }
};

/// A fresh scene and physics settings per test, with small builders for the usual bodies.
class PhysicsTest : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;
    /// The floor's top face, at y = 0.
    static constexpr float kFloorTop = 0.0f;

    PhysicsTest() {
        Time::Reset();
        Physics::Reset();
    }
    ~PhysicsTest() override { Physics::Reset(); }

    /// A static slab whose top face is at y = 0.
    GameObject& Floor(Vec3 size = {4, 0.2f, 4}) {
        GameObject& floor = scene.CreateObject("floor");
        floor.transform().position({0, kFloorTop - size.y * 0.5f, 0});
        floor.AddComponent<BoxCollider>(Vec3::zero(), size);
        return floor;
    }

    /// A body with a box collider of `size`, centred at `position`.
    Rigidbody& BoxBody(Vec3 position, Vec3 size, const char* name = "box") {
        GameObject& box = scene.CreateObject(name);
        box.transform().position(position);
        box.AddComponent<BoxCollider>(Vec3::zero(), size);
        return box.AddComponent<Rigidbody>();
    }

    /// A body whose collider is the hull of a cube mesh of `size`.
    Rigidbody& HullBody(Vec3 position, Vec3 size, const char* name = "hull") {
        GameObject& piece = scene.CreateObject(name);
        piece.transform().position(position);
        piece.AddComponent<MeshCollider>(Primitives::Cube(size));
        return piece.AddComponent<Rigidbody>();
    }

    void Run(int steps, float step = kStep) {
        for (int i = 0; i < steps; ++i) Physics::Simulate(step);
    }

    Scene scene;
};

}  // namespace ws

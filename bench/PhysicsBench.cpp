#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Primitives.h"
#include "platform/scene/Scene.h"
#include "platform/system/Random.h"
#include "platform/time/Time.h"

namespace ws {
namespace {

// A sphere cut flat below `cut` (a fraction of its radius): the hull of a sliced round piece.
std::shared_ptr<Mesh> SlicedSphere(float radius, int segments, float cut) {
    auto mesh = Primitives::Sphere(radius, segments, segments / 2 + 2);
    std::vector<Vec3> vertices = mesh->vertices();
    for (Vec3& v : vertices) v.y = std::fmax(v.y, cut * radius);
    mesh->vertices(vertices);
    return mesh;
}

// The cut at its busiest: 60 loose pieces of an item dropped in a heap on a table, and the
// weapon's three boxes sweeping back and forth through them. Every second of simulation the
// pieces are put back on their grid, so each second replays the same fall and the same swings.
struct Heap {
    Scene scene;
    std::vector<Rigidbody*> pieces;
    std::vector<Vec3> starts;
    std::vector<Quat> turns;
    Rigidbody* weapon = nullptr;
    int step = 0;
    int hullVertices = 0;

    Heap() {
        Time::Reset();
        Physics::Reset();
        Random::seed(7);
        GameObject& table = scene.CreateObject("table");
        table.transform().position({0, -0.1f, 0});
        table.AddComponent<BoxCollider>(Vec3::zero(), Vec3{3, 0.2f, 3});
        for (int i = 0; i < 60; ++i) {
            GameObject& piece = scene.CreateObject("piece");
            // A 4 x 4 grid in four layers, a little jittered; the pieces are at most 0.2 across.
            const Vec3 start{-0.33f + 0.22f * (i % 4) + Random::Range(-0.01f, 0.01f), 0.12f + 0.22f * (i / 16),
                             -0.33f + 0.22f * (i / 4 % 4) + Random::Range(-0.01f, 0.01f)};
            piece.transform().position(start);
            const Quat turn = Quat::Euler(Random::Range(0.0f, 360.0f), Random::Range(0.0f, 360.0f), Random::Range(0.0f, 360.0f));
            piece.transform().rotation(turn);
            const float size = Random::Range(0.03f, 0.2f);
            std::shared_ptr<Mesh> mesh = i % 3 == 2 ? Primitives::Cube({size, size * 0.7f, size * 0.5f})
                                                    : SlicedSphere(size * 0.5f, 8 + 2 * (i % 5), Random::Range(-0.6f, 0.3f));
            hullVertices += mesh->vertexCount();
            auto& collider = piece.AddComponent<MeshCollider>(mesh);
            Rigidbody& body = piece.AddComponent<Rigidbody>();
            const Vec3 box = collider.bounds().size;
            body.mass(box.x * box.y * box.z);
            body.drag(1);
            body.angularDrag(1);
            body.collisionDetectionMode(CollisionDetectionMode::ContinuousDynamic);
            pieces.push_back(&body);
            starts.push_back(start);
            turns.push_back(turn);
        }
        GameObject& sword = scene.CreateObject("weapon");
        sword.AddComponent<BoxCollider>(Vec3{0, 0.6f, 0}, Vec3{0.3f, 1.0f, 0.02f});  // blade
        sword.AddComponent<BoxCollider>(Vec3{0, 0.05f, 0}, Vec3{0.4f, 0.05f, 0.05f});  // guard
        sword.AddComponent<BoxCollider>(Vec3{0, -0.15f, 0}, Vec3{0.04f, 0.3f, 0.04f});  // grip
        weapon = &sword.AddComponent<Rigidbody>();
        weapon->isKinematic(true);
        weapon->useGravity(false);
        sword.transform().rotation(Quat::Euler(90, 0, 0));  // the blade flat, its edge leading along x
    }

    // One step of the slow-motion swing: 2.5 units in 0.3 s of game time, back and forth.
    void Step() {
        const float t = static_cast<float>(step++) * 0.002f;
        weapon->MovePosition({0.6f * std::sin(t * 2.5f / 0.6f), 0.15f, -0.5f});
        Physics::Simulate(0.002f);
    }

    void Scatter() {
        step = 0;
        for (size_t i = 0; i < pieces.size(); ++i) {
            pieces[i]->transform().SetPositionAndRotation(starts[i], turns[i]);
            pieces[i]->velocity(Vec3::zero());
            pieces[i]->angularVelocity(Vec3::zero());
        }
    }
};

void BM_Physics_StepOf60PiecesAndASwing(benchmark::State& state) {
    Heap heap;
    for (auto _ : state) {
        heap.Step();
        if (heap.step == 500) {
            state.PauseTiming();
            heap.Scatter();
            state.ResumeTiming();
        }
    }
    state.counters["pieces"] = static_cast<double>(heap.pieces.size());
    state.counters["mesh vertices"] = heap.hullVertices / static_cast<double>(heap.pieces.size());
    Physics::Reset();
}
BENCHMARK(BM_Physics_StepOf60PiecesAndASwing)->Unit(benchmark::kMicrosecond);

// What a cut costs the physics: the piece's collider takes the upper part's mesh and builds its hull.
void BM_Physics_HullOfASlicedPiece(benchmark::State& state) {
    Physics::Reset();
    Scene scene;
    GameObject& piece = scene.CreateObject("piece");
    auto& collider = piece.AddComponent<MeshCollider>();
    piece.AddComponent<Rigidbody>().isKinematic(true);
    const std::shared_ptr<Mesh> halves[] = {SlicedSphere(0.1f, 16, -0.2f), SlicedSphere(0.1f, 16, 0.2f)};
    int i = 0;
    for (auto _ : state) collider.sharedMesh(halves[i++ & 1]);
    state.counters["mesh vertices"] = halves[0]->vertexCount();
}
BENCHMARK(BM_Physics_HullOfASlicedPiece)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ws

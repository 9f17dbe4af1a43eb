/*
 * Times two costs of the scene graph: reading world positions after a root has moved, and copying
 * a large template. The first benchmark uses a forest built once, before timing starts. The second
 * wires up a tree whose components refer to each other, then copies it and destroys the copy in
 * each iteration.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/scene/Scene.h"

namespace ws {
namespace {

// A root with 100 branches of 99 leaves each: 10 000 objects.
struct Forest {
    Scene scene;
    GameObject* root = nullptr;
    // Parents come before their children: 1 root + 100 branches + 9900 leaves = 10 001 entries.
    std::vector<Transform*> all;

    Forest() {
        root = &scene.CreateObject("root");
        all.push_back(&root->transform());
        for (int b = 0; b < 100; ++b) {
            auto& branch = scene.CreateObject("branch", &root->transform());
            branch.transform().localPosition({static_cast<float>(b), 0, 0});
            all.push_back(&branch.transform());
            for (int l = 0; l < 99; ++l) {
                auto& leaf = scene.CreateObject("leaf", &branch.transform());
                leaf.transform().localPosition({0, static_cast<float>(l), 0});
                leaf.transform().localEulerAngles({0, static_cast<float>(l), 0});
                all.push_back(&leaf.transform());
            }
        }
    }
};

void BM_Scene_WorldPositionsAfterRootMoved(benchmark::State& state) {
    Forest forest;
    float x = 0;
    for (auto _ : state) {
        // x grows each time, so the root has a new position before the reads.
        forest.root->transform().position({x += 0.01f, 0, 0});
        Vec3 sum;
        for (Transform* t : forest.all) sum += t->position();
        benchmark::DoNotOptimize(sum);
    }
    state.counters["objects"] = static_cast<double>(forest.all.size());
}
BENCHMARK(BM_Scene_WorldPositionsAfterRootMoved)->Unit(benchmark::kMillisecond);

// The shape of a weapon template: 50 objects with 200 components that point at each other.
class Part : public Behaviour<Part> {
public:
    Ref<Part> next;
    Ref<Transform> anchor;
    float value = 1.0f;
};

void BM_Scene_InstantiateTemplate(benchmark::State& state) {
    Scene scene;
    auto& root = scene.CreateTemplate("weapon");
    std::vector<Part*> parts;
    std::vector<GameObject*> objects{&root};
    // Three children to a parent: parts 1 to 3 hang from the root, part 49 from object 16.
    for (int i = 1; i < 50; ++i) objects.push_back(&scene.CreateObject("part", &objects[(i - 1) / 3]->transform()));
    // 200 parts over 50 objects put four on each.
    for (int i = 0; i < 200; ++i) parts.push_back(&objects[i % 50]->AddComponent<Part>());
    for (size_t i = 0; i < parts.size(); ++i) {
        // The remainder closes the ring: part 199 points back to part 0.
        parts[i]->next = parts[(i + 1) % parts.size()];
        parts[i]->anchor = &objects[(i * 7) % 50]->transform();
    }
    for (auto _ : state) {
        GameObject& copy = scene.Instantiate(root);
        benchmark::DoNotOptimize(&copy);
        // Removing the copy is left out of the time, and keeps copies from piling up in the scene.
        state.PauseTiming();
        scene.DestroyImmediate(copy);
        scene.FlushDestroyed(0.0f);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Scene_InstantiateTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ws

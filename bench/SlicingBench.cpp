#include <benchmark/benchmark.h>

#include "platform/render/Primitives.h"
#include "platform/slicing/MeshSlicer.h"

namespace ws {
namespace {

// A round item of about 2 000 (32 x 32) or 20 000 (100 x 101) triangles cut through its
// middle, a little aslant so that no vertex lies on the plane: a swing through a whole fruit.
void BM_Slicing_SphereThroughTheMiddle(benchmark::State& state) {
    const auto sphere = Primitives::Sphere(0.5f, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const Plane plane(Vec3{0.1f, 1.0f, 0.05f}, Vec3{0.0f, 0.01f, 0.0f});
    for (auto _ : state) benchmark::DoNotOptimize(MeshSlicer::Slice(*sphere, plane, sphere->subMeshCount()));
    state.counters["triangles"] = static_cast<double>(sphere->triangles().size() / 3);
}
BENCHMARK(BM_Slicing_SphereThroughTheMiddle)->Args({32, 32})->Args({100, 101})->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ws

/*
 * Measures what a frame of a large interface costs on the CPU: building its geometry, and finding
 * what lies under a point. Each benchmark makes its own Interface before timing starts. The
 * geometry runs differ in whether the batches are handed back after use and whether the grids
 * change between builds, so their times can be compared. The hit tests aim at a point chosen while
 * the interface is built.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/render/Screen.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Image.h"

namespace ws {
namespace {

// 20 nested panels, each with a sub-panel of 10 buttons (each with an icon) and a grid of 75
// cells: 1961 graphics, about as many objects, on a 1080 x 1920 screen.
struct Interface {
    Scene scene;
    Canvas* canvas = nullptr;
    // Kept so that a benchmark can change the cell size of all the grids between frames.
    std::vector<GridLayout*> grids;
    // A point on button 4 of panel 13, in the coordinates that RaycastAll is given.
    Vec2 buttonPoint;

    Interface() {
        Screen::size(1080, 1920);
        canvas = &scene.CreateUIObject("canvas").AddComponent<Canvas>();
        auto sprite = Sprite::Create(Texture::Create(32, 32), Rect{0, 0, 32, 32}, {0.5f, 0.5f}, 100.0f,
                                     Sprite::Border{8, 8, 8, 8});
        for (int p = 0; p < 20; ++p) {
            // Four columns and five rows: panel 13 is in column 1, row 3, with its corner at (280,
            // 1150). The last column ends at 820 + 260 = 1080.
            const Vec2 corner{10.0f + 270.0f * float(p % 4), 10.0f + 380.0f * float(p / 4)};
            Image& panel = Make("panel", &canvas->transform(), corner, {260, 370});
            panel.sprite(sprite);
            panel.type(Image::Type::Sliced);
            Image& inner = Make("inner", &panel.transform(), {10, 250}, {240, 110});
            for (int b = 0; b < 10; ++b) {
                Image& face = Make("button", &inner.transform(), {4.0f + 23.0f * float(b), 10}, {22, 40});
                face.gameObject().AddComponent<Button>();
                Make("icon", &face.transform(), {3, 3}, {16, 16}).sprite(sprite);
                // The pivot is the lower left corner and the icon starts 3 units in, so an offset
                // of 2 lands on the button's face but misses its icon.
                if (p == 13 && b == 4) buttonPoint = face.rectTransform().position().xy() + Vec2{2, 2};  // beside the icon
            }
            Image& gridPanel = Make("grid", &panel.transform(), {10, 10}, {240, 230});
            GridLayout& grid = gridPanel.gameObject().AddComponent<GridLayout>();
            grid.cellSize({20, 15});
            grid.spacing({2, 2});
            grids.push_back(&grid);
            for (int c = 0; c < 75; ++c) Make("cell", &gridPanel.transform(), {0, 0}, {1, 1});
        }
    }

    // Anchors and pivot both sit at the lower left, so `lowerLeft` is the offset from the parent's
    // corner to this image's corner, and `size` is its full size.
    Image& Make(std::string name, Transform* parent, Vec2 lowerLeft, Vec2 size) {
        GameObject& go = scene.CreateUIObject(std::move(name), parent);
        RectTransform& rect = *go.rectTransform();
        rect.anchors(Vec2::zero());
        rect.pivot(Vec2::zero());
        rect.sizeDelta(size);
        rect.anchoredPosition(lowerLeft);
        return go.AddComponent<Image>();
    }
};

// Builds the frame's geometry and hands it back once read, as the GPU's draw list does.
void Draw(Interface& ui, std::vector<Geometry>& out) {
    ui.canvas->BuildGeometry(out);
    benchmark::DoNotOptimize(out.data());
    ui.canvas->RecycleGeometry(out, 0);
}

void BM_Ui_LayoutAndGeometry(benchmark::State& state) {
    Interface ui;
    std::vector<Geometry> out;
    for (auto _ : state) Draw(ui, out);
    // Draw has already handed back its last batches, so the counters read one more build, made
    // outside the timed loop.
    ui.canvas->BuildGeometry(out);
    size_t vertices = 0;
    for (const Geometry& g : out) vertices += g.vertices.size();
    state.counters["drawCalls"] = static_cast<double>(out.size());
    state.counters["vertices"] = static_cast<double>(vertices);
}
BENCHMARK(BM_Ui_LayoutAndGeometry)->Unit(benchmark::kMicrosecond);

// A caller that keeps what it is given: every batch is allocated afresh.
void BM_Ui_LayoutAndGeometryNotRecycled(benchmark::State& state) {
    Interface ui;
    std::vector<Geometry> out;
    for (auto _ : state) {
        // Destroys the last frame's batches; only the outer vector keeps its capacity.
        out.clear();
        ui.canvas->BuildGeometry(out);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_Ui_LayoutAndGeometryNotRecycled)->Unit(benchmark::kMicrosecond);

// Every grid's cells move each frame: the layout's worst case.
void BM_Ui_LayoutAndGeometryAllGridsMoving(benchmark::State& state) {
    Interface ui;
    std::vector<Geometry> out;
    bool wide = false;
    for (auto _ : state) {
        wide = !wide;
        // The width changes on every pass, so no frame repeats the last one's grids. Eleven cells
        // of 20 with gaps of 2 take exactly the panel's 240; at 21 they would need 251.
        for (GridLayout* grid : ui.grids) grid->cellSize({wide ? 21.0f : 20.0f, 15});
        Draw(ui, out);
    }
}
BENCHMARK(BM_Ui_LayoutAndGeometryAllGridsMoving)->Unit(benchmark::kMicrosecond);

// Times the hit test alone, on an interface that stays still.
void BM_Ui_HitTest(benchmark::State& state) {
    Interface ui;
    std::vector<Geometry> out;
    ui.canvas->BuildGeometry(out);  // the grids laid out once
    size_t hits = 0;
    for (auto _ : state) {
        const auto under = EventSystem::RaycastAll(ui.buttonPoint);
        hits = under.size();
        benchmark::DoNotOptimize(under.data());
    }
    state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK(BM_Ui_HitTest)->Unit(benchmark::kMicrosecond);

// A frame with the finger down: what the 0.5 ms budget covers.
void BM_Ui_FrameWithHitTest(benchmark::State& state) {
    Interface ui;
    std::vector<Geometry> out;
    for (auto _ : state) {
        // Geometry is built before the hit test, and both count towards the time.
        Draw(ui, out);
        const auto under = EventSystem::RaycastAll(ui.buttonPoint);
        benchmark::DoNotOptimize(under.data());
    }
}
BENCHMARK(BM_Ui_FrameWithHitTest)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ws

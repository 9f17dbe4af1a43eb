// What start-up leaves for later, and what it costs when it comes: a sound made when it first
// plays, a weapon built when it is first copied, the frames after the first while the sounds are
// made, and the whole process from its start to the first frame in a window.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "content/ContentLoader.h"
#include "content/items/ItemDesign.h"
#include "content/items/ItemFactory.h"
#include "content/items/ItemMaterials.h"
#include "content/looks/GameSounds.h"
#include "content/weapons/WeaponFactory.h"
#include "content/weapons/WeaponMaterials.h"
#include "platform/engine/FrameLoop.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Screen.h"
#include "platform/scene/Scene.h"
#include "platform/system/Log.h"
#include "support/HeadlessGame.h"
#include "weapons/Weapon.h"

namespace ws {
namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// A play that comes before the sound was made makes it there and then. Argument: the sound's
// place in the table.
void BM_Startup_SoundMadeOnFirstPlay(benchmark::State& state) {
    const GameSounds::Sound& sound = GameSounds::table().at(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        const std::shared_ptr<AudioClip> clip = GameSounds::Make(sound.name);
        state.ResumeTiming();
        clip->Load();
    }
    state.SetLabel(std::string(sound.name));
}
BENCHMARK(BM_Startup_SoundMadeOnFirstPlay)->DenseRange(0, 13)->Unit(benchmark::kMillisecond);

// Every shipped weapon's template put off as the game puts it off, then copied for the first
// time, one after another: the copy pays for the blade, the handle and the wheels.
void BM_Startup_WeaponFirstCopy(benchmark::State& state) {
    Log::stderrLevel(Log::Level::Error);
    const GameContent content = ContentLoader::Load(ContentLoader::DefaultFolder());
    Scene scene;
    const auto materials = std::make_shared<const WeaponMaterials>();
    std::vector<Weapon*> templates;
    for (int s = 0; s < content.setCount(); ++s)
        for (const WeaponDesign& design : content.set(s).weapons)
            templates.push_back(&WeaponFactory::BuildLater(scene, design, materials));
    size_t next = 0;
    double worst = 0.0;
    for (auto _ : state) {
        if (next == templates.size()) {
            state.SkipWithError("ran out of weapons not yet built");
            break;
        }
        const Clock::time_point start = Clock::now();
        Weapon& copy = scene.Instantiate(*templates[next++]);
        const double took = Seconds(start);
        state.SetIterationTime(took);
        // The first pays for what any weapon's first building warms up; in the game that is level 1, before the first frame.
        if (next == 1)
            state.counters["first us"] = took * 1e6;
        else
            worst = std::max(worst, took);
        scene.DestroyImmediate(copy.gameObject());
    }
    state.counters["weapons"] = static_cast<double>(templates.size());
    state.counters["worst after first us"] = worst * 1e6;
}
BENCHMARK(BM_Startup_WeaponFirstCopy)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(150);

// The same copy once the template is built, for comparison.
void BM_Startup_WeaponLaterCopy(benchmark::State& state) {
    Log::stderrLevel(Log::Level::Error);
    const GameContent content = ContentLoader::Load(ContentLoader::DefaultFolder());
    Scene scene;
    const WeaponMaterials materials;
    const Weapon& original = WeaponFactory::Build(scene, content.set(0).weapons.front(), materials);
    for (auto _ : state) {
        Weapon& copy = scene.Instantiate(original);
        state.PauseTiming();
        scene.DestroyImmediate(copy.gameObject());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Startup_WeaponLaterCopy)->Unit(benchmark::kMicrosecond);

// What start-up pays for the items: reading and checking content/items.json (each piece's mesh
// made for the size check) and building every item's template from it, as the game does before
// its first frame. The other content files are read too; they are small.
void BM_Startup_ContentAndItemTemplates(benchmark::State& state) {
    Log::stderrLevel(Log::Level::Error);
    Physics::DefineLayer(8, "Cuttable");
    const ItemMaterials materials;
    for (auto _ : state) {
        const GameContent content = ContentLoader::Load(ContentLoader::DefaultFolder());
        auto scene = std::make_unique<Scene>();
        for (const ItemDesign& item : content.items) ItemFactory::Build(*scene, item, materials, nullptr);
        state.PauseTiming();
        scene.reset();  // the templates' end is not what start-up pays
        state.ResumeTiming();
    }
    Physics::Reset();
}
BENCHMARK(BM_Startup_ContentAndItemTemplates)->Unit(benchmark::kMillisecond);

// The game's first 60 frames headless, each timed on its own, while the sounds are made in the
// background: "worst after first" is the heaviest of frames 2 … 60. The sounds are made once per
// process, so run this on its own ("sounds made" says how many this run made).
void BM_Startup_FramesAfterTheFirst(benchmark::State& state) {
    Log::stderrLevel(Log::Level::Error);
    for (auto _ : state) {
        std::vector<double> frames;
        int made = 0;
        {
            test::HeadlessGame run;
            run.Start();
            const int unmade = GameSounds::unmade();
            for (int i = 0; i < 60; ++i) {
                const Clock::time_point start = Clock::now();
                run.Run(1);
                frames.push_back(Seconds(start));
            }
            made = unmade - GameSounds::unmade();
        }
        std::vector<double> after(frames.begin() + 1, frames.end());
        std::sort(after.begin(), after.end());
        state.SetIterationTime(frames.front());
        state.counters["first ms"] = frames.front() * 1000.0;
        state.counters["median after first ms"] = after[after.size() / 2] * 1000.0;
        state.counters["worst after first ms"] = after.back() * 1000.0;
        state.counters["sounds made"] = made;
    }
}
BENCHMARK(BM_Startup_FramesAfterTheFirst)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

// The game as a player starts it, in a window: from the process's start to its first frame on
// screen, as the game itself logs it. Needs a display (xvfb-run) and WHETSTONE_EXECUTABLE naming
// the game binary; each repetition is a fresh process.
void BM_Startup_ProcessToFirstFrame(benchmark::State& state) {
    const char* executable = std::getenv("WHETSTONE_EXECUTABLE");
    const char* display = std::getenv("DISPLAY");
    if (!executable || !display || !*display) {
        state.SkipWithError("set WHETSTONE_EXECUTABLE to the game binary and run under a display (xvfb-run)");
        return;
    }
    const std::string command = std::string("rm -rf /tmp/whetstone-bench-start; '") + executable +
                                "' --frames 1 --data-dir /tmp/whetstone-bench-start 2>&1";
    const std::regex presented("first frame presented ([0-9]+) ms");
    for (auto _ : state) {
        std::string output;
        if (FILE* pipe = popen(command.c_str(), "r")) {
            std::array<char, 512> line{};
            while (fgets(line.data(), static_cast<int>(line.size()), pipe)) output += line.data();
            pclose(pipe);
        }
        std::smatch found;
        if (!std::regex_search(output, found, presented)) {
            state.SkipWithError("the game did not report its first frame");
            return;
        }
        state.SetIterationTime(std::stod(found[1].str()) / 1000.0);
    }
}
BENCHMARK(BM_Startup_ProcessToFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(7);

}  // namespace
}  // namespace ws

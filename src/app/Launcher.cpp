#include "app/Launcher.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "app/WindowedRun.h"
#include "content/DemoScene.h"
#include "platform/audio/AudioOutput.h"
#include "platform/desktop/SqliteStore.h"
#include "platform/desktop/UrlOpener.h"
#include "platform/engine/FrameLoop.h"
#include "platform/scene/Scene.h"
#include "platform/storage/MemoryStore.h"
#include "platform/storage/Storage.h"
#include "platform/system/Application.h"
#include "platform/system/Log.h"
#include "platform/system/Random.h"
#include "platform/time/Time.h"

namespace ws {
namespace {

// The folder for the store and the log; false when it cannot be made (the game then keeps nothing).
bool PrepareDataDirectory(const std::filesystem::path& directory) {
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (error || !std::filesystem::is_directory(directory)) {
        Log::Error("cannot use the data directory " + directory.string() + ": " +
                   (error ? error.message() : std::string("not a directory")) +
                   "; progress will not be saved this time");
        return false;
    }
    return true;
}

}  // namespace

int Launcher::Run(const LaunchOptions& options) {
    if (options.dataDirectory) Application::dataDirectory(*options.dataDirectory);
    const std::filesystem::path dataDirectory = Application::dataDirectory();
    if (PrepareDataDirectory(dataDirectory)) {
        Log::OpenFile(dataDirectory / kLogFile);
        Storage::use(SqliteStore::Open(dataDirectory / kStoreFile));
    } else {
        Storage::use(std::make_unique<MemoryStore>());
    }
    Log::Info("ID: " + std::string(Application::identifier()));
    if (options.seed) Random::seed(*options.seed);
    UrlOpener::Install();

    if (!options.demo) Log::Info("the game's own scene comes with the core level; showing the demo scene");
    Scene scene;
    scene.builder(DemoScene::Build);
    scene.Build();

    int exitCode = 0;
    if (options.screenshot) {
        exitCode = WindowedRun::Screenshot(scene, options);
    } else if (options.headless) {
        FrameLoop loop(scene);
        const int ran = loop.RunHeadless(options.frames.value_or(kDefaultHeadlessFrames));
        Log::Info("ran " + std::to_string(ran) + " frames, " + std::to_string(Time::time()) + " s of game time");
    } else {
        exitCode = WindowedRun::Play(scene, options);
    }
    AudioOutput::Reset();
    Log::CloseFile();
    return exitCode;
}

}  // namespace ws

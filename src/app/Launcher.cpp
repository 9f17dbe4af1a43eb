#include "app/Launcher.h"

#include <filesystem>
#include <memory>
#include <random>  // a seed for the ad network when none is given
#include <string>
#include <system_error>

#ifdef __EMSCRIPTEN__
#include "app/WebRun.h"
#include "platform/haptics/Haptics.h"
#include "platform/web/WebAnalyticsLog.h"
#include "platform/web/WebHaptics.h"
#include "platform/web/WebLinks.h"
#include "platform/web/WebPage.h"
#include "platform/web/WebStore.h"
#else
#include "app/WindowedRun.h"
#include "platform/analytics/AnalyticsFile.h"
#include "platform/desktop/SqliteStore.h"
#include "platform/desktop/UrlOpener.h"
#endif
#include "bot/Autoplay.h"
#include "bot/PlayReport.h"
#include "content/ContentLoader.h"
#include "content/scene/DemoScene.h"
#include "content/scene/GameScene.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/TestAdNetwork.h"
#include "platform/ads/TestAdSettings.h"
#include "platform/analytics/AnalyticsOutput.h"
#include "platform/audio/AudioOutput.h"
#include "platform/engine/FrameLoop.h"
#include "platform/render/Screen.h"
#include "platform/scene/Scene.h"
#include "platform/storage/MemoryStore.h"
#include "platform/storage/Storage.h"
#include "services/Ads.h"  // the run's rewarded ads, for the report
#include "platform/system/Application.h"
#include "platform/system/Log.h"
#include "platform/system/Random.h"
#include "platform/time/Time.h"

namespace ws {
namespace {

#ifndef __EMSCRIPTEN__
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
#endif

// The test network, set by the data directory's ads.json and then --ads; its chances follow --seed.
void InstallAdNetwork(const LaunchOptions& options, const std::filesystem::path& dataDirectory) {
    TestAdSettings settings = TestAdSettings::FromFile(dataDirectory / TestAdSettings::kFileName);
    std::string error;
    if (options.ads && !settings.Apply(*options.ads, error)) Log::Error("--ads: " + error);
    const std::uint64_t seed = options.seed ? *options.seed : std::random_device{}();
    // Only a run that draws needs the advert's art.
    const bool picture = !options.headless || options.screenshot.has_value();
    AdNetwork::use(std::make_unique<TestAdNetwork>(settings, seed, picture));
    Log::Info("ads: the test network with " + settings.ToString());
}

// The browser's frame loop outlives the call that starts it (the stack below it is given back),
// so there a run's scene is kept for the page's life.
void KeepForPage(std::unique_ptr<Scene>& scene) {
#ifdef __EMSCRIPTEN__
    static_cast<void>(scene.release());
#else
    static_cast<void>(scene);
#endif
}

}  // namespace

int Launcher::Run(const LaunchOptions& options) {
    if (options.dataDirectory) Application::dataDirectory(*options.dataDirectory);
    const std::filesystem::path dataDirectory = Application::dataDirectory();
#ifdef __EMSCRIPTEN__
    // The page keeps saved values and analytics in local storage; the log goes to the console.
    Storage::use(WebStore::Open());
    AnalyticsOutput::use(std::make_unique<WebAnalyticsLog>());
    Haptics::use(std::make_unique<WebHaptics>());
#else
    if (PrepareDataDirectory(dataDirectory)) {
        Log::OpenFile(dataDirectory / kLogFile);
        Storage::use(SqliteStore::Open(dataDirectory / kStoreFile));
        AnalyticsOutput::use(std::make_unique<AnalyticsFile>(dataDirectory / kAnalyticsFile));
    } else {
        Storage::use(std::make_unique<MemoryStore>());
    }
#endif
    if (options.seed) Random::seed(*options.seed);
    InstallAdNetwork(options, dataDirectory);
    Screen::areaShape(kNarrowestPlayArea, kWidestPlayArea);
    // A headless run has no window to say its size: it plays on the asked one.
    if (options.size) Screen::size(options.size->width, options.size->height);
#ifdef __EMSCRIPTEN__
    WebLinks::Install();
#else
    UrlOpener::Install();
#endif

    const int exitCode = options.demo ? RunDemo(options) : RunGame(options);
    AudioOutput::Reset();
    // Its last lines, and any failure it reports, go out while the log is still open.
    AnalyticsOutput::use(nullptr);
    AdNetwork::Reset();
    Log::CloseFile();
    return exitCode;
}

int Launcher::RunDemo(const LaunchOptions& options) {
    Log::Info("ID: " + std::string(Application::identifier()));
    auto owned = std::make_unique<Scene>();
    Scene& scene = *owned;
    scene.builder(DemoScene::Build);
    scene.Build();
    KeepForPage(owned);
    return RunScene(scene, options, kDefaultHeadlessFrames);
}

int Launcher::RunGame(const LaunchOptions& options) {
    GameContent content;
    try {
        const std::filesystem::path folder = options.content ? *options.content : ContentLoader::DefaultFolder();
        content = ContentLoader::Load(folder);
    } catch (const ContentError& error) {
        Log::Error(error.what());
        return kExitContent;
    }

    // What the scene's builder reaches lives as long as the scene.
    struct Played {
        GameContent content;
        PlayReport report;
        LaunchOptions options;
    };
    auto played = std::make_shared<Played>(Played{std::move(content), {}, options});
    PlayReport& report = played->report;
    auto owned = std::make_unique<Scene>();
    Scene& scene = *owned;
    scene.builder([played](Scene& built) {
        const LaunchOptions& options = played->options;
        GameScene::Build(built, played->content);
        if (!options.autoplay) return;
        Autoplay& bot = built.CreateObject("Autoplay").AddComponent<Autoplay>();
        bot.levels = options.levels.value_or(0);
        bot.profile = options.profile;
        bot.seed = options.seed.value_or(0);
        bot.levelPlayed = [report = &played->report](const LevelReport& level) {
            report->Add(level);
#ifdef __EMSCRIPTEN__
            WebPage::PostReport(report->ToJson());
#endif
        };
    });
    scene.Build();

    // A bot told how many levels to play runs until it has played them.
    const int headlessFrames = options.autoplay && options.levels ? kMaxFramesPerLevel * *options.levels
                                                                  : kDefaultHeadlessFrames;
    KeepForPage(owned);
    int exitCode = RunScene(scene, options, headlessFrames);
    if (options.report) {
        std::string error;
        const Ads::Tally& ads = Ads::tally();
        report.ads = {ads.requested, ads.earned, ads.failed};
        if (report.Write(*options.report, error)) {
            Log::Info("wrote the report of " + std::to_string(report.levels().size()) + " levels to " +
                      options.report->string());
        } else {
            Log::Error("cannot write the report: " + error);
            if (exitCode == 0) exitCode = 1;
        }
    }
    return exitCode;
}

int Launcher::Refused(const std::string& message, int exitCode) {
#ifdef __EMSCRIPTEN__
    // The page names the game itself; the line's program prefix would say it twice.
    std::string line = message.substr(0, message.find('\n'));
    if (const std::string prefix = "whetstone: "; line.rfind(prefix, 0) == 0) line.erase(0, prefix.size());
    WebPage::Failed(line.empty() ? "the address asks for something the game cannot do" : line);
#else
    (void)message;
#endif
    return exitCode;
}

int Launcher::RunScene(Scene& scene, const LaunchOptions& options, int headlessFrames) {
#ifdef __EMSCRIPTEN__
    // The page is the window, and this stack stays alive under its frame loop.
    (void)headlessFrames;
    return WebRun::Play(scene, options);
#else
    if (options.screenshot) return WindowedRun::Screenshot(scene, options);
    if (options.headless) {
        FrameLoop loop(scene);
        const int ran = loop.RunHeadless(options.frames.value_or(headlessFrames));
        Log::Info("ran " + std::to_string(ran) + " frames, " + std::to_string(Time::time()) + " s of game time");
        return 0;
    }
    return WindowedRun::Play(scene, options);
#endif
}

}  // namespace ws

/*
 * Prepares the process-wide state that scene code reads, has the scene built on request and steps
 * it frame by frame. Start stores a builder in the scene and runs it at once, so it comes before
 * Run or RunUntil, whose loop steps that same scene. The destructor body runs while the scene
 * still exists, because members are destroyed after it.
 */
#include "support/HeadlessGame.h"

#include <memory>
#include <utility>

#include "content/scene/GameScene.h"
#include "platform/ads/AdNetwork.h"
#include "platform/analytics/AnalyticsOutput.h"
#include "platform/audio/AudioOutput.h"
#include "platform/haptics/Haptics.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Screen.h"
#include "platform/storage/MemoryStore.h"
#include "platform/storage/Storage.h"
#include "platform/system/Application.h"
#include "platform/system/Random.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "platform/ui/EventSystem.h"
#include "services/Ads.h"

namespace ws::test {

HeadlessGame::HeadlessGame(std::uint64_t seed) {
    Time::Reset();
    Physics::Reset();
    Input::Reset();
    EventSystem::Reset();  // no press of an earlier run still under way
    Input::use(nullptr);  // the scripted pointer
    Storage::use(std::make_unique<MemoryStore>());
    Screen::size(kScreenWidth, kScreenHeight);
    Random::seed(seed);
    AnalyticsOutput::Reset();
    AdNetwork::Reset();
    Ads::ResetTally();
}

HeadlessGame::~HeadlessGame() {
    // Tweens go first, while the objects they may move are still alive.
    Tween::KillAll();
    // An empty builder releases the captured content reference and the caller's `extra`.
    scene.builder({});
    Storage::Reset();
    Input::Reset();
    EventSystem::Reset();
    Haptics::Reset();
    AudioOutput::Reset();
    AnalyticsOutput::Reset();
    AdNetwork::Reset();
    Application::Reset();
    Time::Reset();
}

const GameContent& HeadlessGame::ShippedContent() {
    // The first call loads and later ones return the same object, which outlives every scene built
    // from it.
    static const GameContent content = ContentLoader::Load(ContentLoader::DefaultFolder());
    return content;
}

void HeadlessGame::Start(std::function<void(Scene&)> extra) { Start(ShippedContent(), std::move(extra)); }

void HeadlessGame::Start(const GameContent& content, std::function<void(Scene&)> extra) {
    // The content is captured by reference, so it must stay valid while the scene holds this
    // builder.
    scene.builder([&content, extra = std::move(extra)](Scene& built) {
        GameScene::Build(built, content);
        if (extra) extra(built);
    });
    scene.Build();
}

void HeadlessGame::Run(int frames) { loop.RunHeadless(frames); }

bool HeadlessGame::RunUntil(const std::function<bool()>& done, int maxFrames) {
    // The condition is tested before each step and once after the last: with `maxFrames` 3, up to
    // three steps and four tests. One that already holds costs no frame.
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        loop.RunHeadless(1);
    }
    return done();
}

}  // namespace ws::test

#pragma once

// The real game headless for a test: the run that tests and benchmarks share, with the
// look-ups and content a test needs. Tests step frames and look at what happened.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/ContentLoader.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/TestAdNetwork.h"
#include "platform/ads/TestAdSettings.h"
#include "content/scene/GameScene.h"
#include "core/Game.h"
#include "geometry/Blade.h"
// The engine singletons a run resets, which tests read and set.
#include "platform/audio/AudioOutput.h"
#include "platform/engine/FrameLoop.h"
#include "platform/haptics/Haptics.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/Physics.h"
#include "platform/render/Screen.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/Scene.h"
#include "platform/storage/MemoryStore.h"
#include "platform/storage/Storage.h"
#include "platform/system/Application.h"
#include "platform/system/Random.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "player/Player.h"
#include "support/HeadlessGame.h"
#include "weapons/Weapon.h"  // the current blade

namespace ws::test {

class GameFixture : public ::testing::Test {
protected:
    /// The shipped content, loaded once for the whole test binary.
    static const GameContent& ShippedContent() { return HeadlessGame::ShippedContent(); }

    /// Builds the scene; `extra` adds to it (the bot, say) after the game's own objects.
    void Start(std::function<void(Scene&)> extra = {}) { headless.Start(std::move(extra)); }

    /// The same from content made for the test; it must outlive the scene.
    void Start(const GameContent& content, std::function<void(Scene&)> extra = {}) {
        headless.Start(content, std::move(extra));
    }

    /// One collection of `sets` sets of `weapons` small kitchen knives of `stages` stages each,
    /// `clients` clients (the shipped content's looks) and the shipped items.
    static GameContent SmallContent(int sets, int weapons, int stages = 2, int clients = 3) {
        GameContent content;
        CollectionDesign collection;
        collection.title = "Test";
        for (int s = 0; s < sets; ++s) {
            SetDesign set = ShippedContent().set(0);
            set.title = "Set " + std::to_string(s);
            set.weapons.clear();
            for (int w = 0; w < weapons; ++w) {
                WeaponDesign weapon;
                weapon.name = "Knife " + std::to_string(s) + "." + std::to_string(w);
                weapon.family = "kitchen";
                weapon.length = 0.8f;
                weapon.stages = stages;
                weapon.seed = s * 10 + w;
                set.weapons.push_back(weapon);
            }
            collection.sets.push_back(set);
        }
        content.collections.push_back(collection);
        content.items = ShippedContent().items;
        for (int c = 0; c < clients; ++c) {
            const auto& looks = ShippedContent().clients;
            content.clients.push_back(looks[static_cast<size_t>(c) % looks.size()]);
            content.clients.back().name = "Client " + std::to_string(c);
        }
        return content;
    }

    /// Installs the test ad network with `settings` in their text form ("fill=1,length=4") and
    /// its own random `seed`.
    static void UseTestAds(const std::string& settings, std::uint64_t seed = 3) {
        TestAdSettings parsed;
        std::string error;
        ASSERT_TRUE(parsed.Apply(settings, error)) << error;
        AdNetwork::use(std::make_unique<TestAdNetwork>(parsed, seed, false));
    }
    /// The test ad network `UseTestAds` installed.
    static TestAdNetwork& network() { return *TestAdNetwork::installed(); }
    /// Gives the current blade `quality`, as its deviation would leave it: 1 - 0.1 x delta.
    void SetQuality(float quality) { game().weapon->blade->shape.delta = (1.0f - quality) / 0.1f; }

    void Run(int frames) { headless.Run(frames); }

    /// Steps frames until `done` holds; false if it did not within `maxFrames`.
    bool RunUntil(const std::function<bool()>& done, int maxFrames) { return headless.RunUntil(done, maxFrames); }

    /// Takes the current stage's strip off point by point, as a perfect wheel would.
    static void FinishStage(Blade& blade) {
        const int points = blade.shape.pointsCount;
        const bool right = blade.shape.grinderIsRight[static_cast<size_t>(blade.shape.stageIndex)];
        const std::vector<Vec3> strip = blade.stageVertices();
        for (int i = 0; i < points; ++i)
            blade.Grind(i, right, right ? strip[static_cast<size_t>(i)].x : strip[static_cast<size_t>(points + i)].x);
    }

    /// Presses the middle of an interface widget for a frame and lets go, as a finger would.
    void Tap(const Component& widget) {
        Vec3 corners[4];
        widget.gameObject().rectTransform()->GetWorldCorners(corners);  // the interface's world is in pixels
        const Vec3 at = (corners[0] + corners[2]) * 0.5f;
        pointer().Press({at.x, at.y});
        Run(1);
        pointer().Release();
        Run(1);
    }

    Game& game() { return *Game::active(); }
    Player& player() { return *game().player; }
    ScriptedInput& pointer() { return *Input::scripted(); }

    HeadlessGame headless;
    Scene& scene = headless.scene;
    FrameLoop& loop = headless.loop;
};

}  // namespace ws::test

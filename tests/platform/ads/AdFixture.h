#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdNetwork.h"
#include "platform/ads/AdShowError.h"
#include "platform/ads/TestAdNetwork.h"
#include "platform/engine/FrameLoop.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/math/Vec3.h"
#include "platform/render/Screen.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "support/LogCapture.h"

namespace ws::test {

/// Every report of one ad, as "what@frame" in the order they came.
class AdReports {
public:
    explicit AdReports(RewardedAd& ad) {
        ad.onAdLoaded().AddListener([this] { Add("loaded"); });
        ad.onAdFailedToLoad().AddListener([this](const AdError& e) { Add("failed to load: " + e.message); });
        ad.onAdOpening().AddListener([this] { Add("opening"); });
        ad.onAdClosed().AddListener([this] { Add("closed"); });
        ad.onAdFailedToShow().AddListener([this](const AdError& e) { Add("failed to show: " + e.message); });
        ad.onUserEarnedReward().AddListener([this](const AdReward&) { Add("earned"); });
    }
    void Add(const std::string& what) { lines.push_back(what + "@" + std::to_string(Time::frameCount())); }

    std::vector<std::string> lines;
};

/// The real frame loop on a 1080 x 1920 screen (interface units are pixels) with a test network
/// installed, stepped at the headless frame time, and a scripted finger.
class AdTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::size(1080, 1920);
        Time::Reset();
        Input::Reset();
        EventSystem::Reset();
    }
    void TearDown() override {
        AdNetwork::Reset();
        Tween::KillAll();
        EventSystem::Reset();
        Input::Reset();
        Time::Reset();
        Screen::size(540, 960);
    }

    /// Installs a network with `settings` (KEY=VALUE,...) over the defaults.
    TestAdNetwork& Install(const std::string& settings = "", bool picture = false, std::uint64_t seed = 7) {
        TestAdSettings parsed;
        std::string error;
        if (!settings.empty()) {
            EXPECT_TRUE(parsed.Apply(settings, error)) << error;
        }
        auto made = std::make_unique<TestAdNetwork>(parsed, seed, picture);
        TestAdNetwork& network = *made;
        AdNetwork::use(std::move(made));
        return network;
    }

    void Frames(int count) { loop.RunHeadless(count); }
    /// Steps frames until `done` holds, at most `most`; false if it never did.
    template <class Done>
    bool FramesUntil(Done done, int most = 2000) {
        for (int i = 0; i < most && !done(); ++i) Frames(1);
        return done();
    }

    /// A press and a release at `at`, a frame each.
    void Tap(Vec2 at) {
        Input::scripted()->Press(at);
        Frames(1);
        Input::scripted()->Release();
        Frames(1);
    }
    /// The middle of a widget on the screen.
    static Vec2 CentreOf(const Component& widget) {
        Vec3 corners[4];
        widget.gameObject().rectTransform()->GetWorldCorners(corners);
        return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }

    LogCapture log;
    Scene scene;
    FrameLoop loop{scene};
};

}  // namespace ws::test

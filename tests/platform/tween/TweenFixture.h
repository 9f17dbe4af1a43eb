#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/MathExpect.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"

namespace ws::test {

/// A scene with one object and a clock stepped by hand; every tween is gone between tests.
class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Time::maximumDeltaTime(100.0f);  // some tests jump far in one frame
        Tween::KillAll();
    }
    void TearDown() override {
        Tween::KillAll();
        Time::Reset();
    }

    /// One frame of `seconds` real time: the clock, then the tweens, as the frame loop does.
    static void Step(float seconds) {
        Time::Advance(seconds);
        Tween::Update(Time::deltaTime(), Time::unscaledDeltaTime());
    }
    static void Steps(int frames, float seconds) {
        for (int i = 0; i < frames; ++i) Step(seconds);
    }

    Scene scene;
    GameObject& object = scene.CreateObject("target");
    Transform& transform = object.transform();
    std::vector<std::string> log;
};

}  // namespace ws::test

/*
 * Pins down when the frame loop calls what: the order of phases in a frame, the number of physics
 * steps per stretch of time, the life of routines and named calls, and the moment a reload takes
 * effect. Small behaviours record what reaches them, as log lines or counters, and the tests step
 * the loop by hand and compare. Time and Tween hold state shared between tests, so the fixture
 * resets them before and after each one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/FrameLoop.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"

namespace ws {
namespace {

using Lines = std::vector<std::string>;

class FrameLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Tween::KillAll();
    }
    void TearDown() override {
        Tween::KillAll();
        Time::Reset();
    }
    Scene scene;
    FrameLoop loop{scene};
    Lines log;
};

// Notes each phase it sees, to read the order of one frame.
class Phases : public Behaviour<Phases> {
public:
    explicit Phases(Lines& log) : log_(&log) {}
    Lines* log_;

protected:
    void Start() override {
        log_->push_back("Start");
        // A delay of zero does not run the call on the spot: the expected log has it after Update
        // of the same frame.
        Invoke("now", 0.0f, [this] { log_->push_back("named call"); });
        // 0.02 s is longer than one frame of 1/60 s, so the call is still waiting when the object
        // is destroyed at the end of the first frame.
        Invoke("later", 0.02f, [this] { log_->push_back("late call"); });
        StartCoroutine(EndOfFrame());
    }
    void FixedUpdate() override { log_->push_back("FixedUpdate"); }
    void Update() override { log_->push_back("Update"); }
    void OnDestroy() override { log_->push_back("OnDestroy"); }

private:
    Routine EndOfFrame() {
        co_await WaitForEndOfFrame{};
        log_->push_back("end of frame");
    }
};

TEST_F(FrameLoopTest, OneFrameRunsThePhasesInOrder) {
    auto& go = scene.CreateObject("a");
    go.AddComponent<Phases>(log);
    loop.physicsStep([&](float) { log.push_back("physics"); });
    // The Ref turns false once the object is gone, so the render callback, which also runs in the
    // second frame, does not destroy it twice.
    Ref<GameObject> target = &go;
    loop.render([&] {
        log.push_back("render");
        if (target) scene.Destroy(*target);
    });
    // Equal fixed and frame lengths give exactly one physics step per frame. FixedUpdate is
    // missing from the expected log because physics comes before Start in the first frame and the
    // component is gone by the second.
    Time::fixedDeltaTime(1.0f / 60.0f);
    loop.Step(1.0f / 60.0f);
    EXPECT_EQ(log, (Lines{"physics", "Start", "Update", "named call", "render", "end of frame", "OnDestroy"}));
    log.clear();
    loop.Step(1.0f / 60.0f);
    EXPECT_EQ(log, (Lines{"physics", "render"})) << "the later call died with its component";
}

TEST_F(FrameLoopTest, FixedStepsFollowTheScaledClockAndTheStepLength) {
    int steps = 0;
    loop.physicsStep([&](float) { ++steps; });
    Time::fixedDeltaTime(0.02f);
    loop.RunHeadless(60);  // one second
    EXPECT_NEAR(steps, 50, 1);

    steps = 0;
    // One real second is now 0.1 s of game time, and 0.1 / 0.02 makes 5 steps.
    Time::timeScale(0.1f);
    loop.RunHeadless(60);
    EXPECT_NEAR(steps, 5, 1) << "slow motion slows the physics clock";

    steps = 0;
    // Steps ten times shorter bring the count back to 0.1 / 0.002 = 50.
    Time::fixedDeltaTime(0.002f);  // applies from the next step on
    loop.RunHeadless(60);
    EXPECT_NEAR(steps, 50, 1);
}

class Blinker : public Behaviour<Blinker> {
public:
    int blinks = 0;
    int ticks = 0;

protected:
    void OnEnable() override { StartCoroutine(Blink()); }
    void Start() override { InvokeRepeating("tick", 0.5f, 0.5f, [this] { ++ticks; }); }

private:
    Routine Blink() {
        for (;;) {
            co_await WaitForSeconds{0.25f};
            ++blinks;
        }
    }
};

TEST_F(FrameLoopTest, RoutinesStopWhenTheObjectIsDeactivatedNamedCallsGoOn) {
    auto& go = scene.CreateObject("blinker");
    auto& blinker = go.AddComponent<Blinker>();
    // 70 frames last about 1.17 s: blinks fall near 0.25, 0.5, 0.75 and 1 s, and ticks near 0.5
    // and 1 s.
    loop.RunHeadless(70);  // a little over one second
    EXPECT_EQ(blinker.blinks, 4);
    EXPECT_EQ(blinker.ticks, 2);

    go.SetActive(false);
    loop.RunHeadless(60);
    EXPECT_EQ(blinker.blinks, 4) << "deactivation stops routines";
    EXPECT_EQ(blinker.ticks, 4) << "named calls die only with their component";

    go.SetActive(true);  // OnEnable starts a fresh routine
    // 20 frames are a third of a second, enough for one wait of 0.25 s counted from the new start,
    // but not for two.
    loop.RunHeadless(20);
    EXPECT_EQ(blinker.blinks, 5);
    EXPECT_TRUE(blinker.IsInvoking("tick"));
    blinker.CancelInvoke("tick");
    EXPECT_FALSE(blinker.IsInvoking("tick"));
}

TEST_F(FrameLoopTest, ReloadRebuildsTheSceneAtTheEndOfTheFrame) {
    int builds = 0;
    scene.builder([&](Scene& s) {
        ++builds;
        s.CreateObject("root");
    });
    scene.Build();
    Ref<GameObject> before = scene.Find("root");
    // Reload here just asks for the rebuild. The old objects live until the step below ends, when
    // the builder runs a second time and the old Ref goes empty.
    scene.Reload();
    EXPECT_TRUE(before) << "nothing happens before the frame ends";
    loop.Step(FrameLoop::kHeadlessFrameTime);
    EXPECT_FALSE(before);
    EXPECT_EQ(builds, 2);
    EXPECT_NE(scene.Find("root"), nullptr);
}

}  // namespace
}  // namespace ws

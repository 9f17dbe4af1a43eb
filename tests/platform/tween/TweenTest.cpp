/*
 * Drives tweens with hand-made frames: Step advances the clock, then updates the tweens with the
 * scaled and the unscaled delta, so each expected value follows from the step sizes. Most cases
 * tween a local through a getter and a setter, chain the options onto the returned handle before
 * the first Step, then read the local back. Values normally change during an update, but From,
 * Goto, Complete, Restart and a completing Kill write at once. The lambdas capture locals by
 * reference, so a tween must not be stepped after those locals are gone.
 */
#include <limits>
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "platform/time/RoutineRunner.h"

namespace ws {
namespace {

using test::Near;
using test::TweenTest;

TEST_F(TweenTest, StartsAtTheNextUpdateAndCapturesItsStartAfterTheDelay) {
    transform.position({1, 0, 0});
    // The positions tell the possible start moments apart. The delay ends at 0.5 s with x at 0, so
    // half a second later x is halfway from 0 to 3, which is 1.5. A start captured at creation (x
    // = 1) would give 2, and one captured after the next move (x = 2) would give 2.5.
    Tween::Move(transform, {3, 0, 0}, 1.0f).delay(0.5f).ease(Ease::Linear);
    transform.position({2, 0, 0});  // moved again before the tween starts
    Step(0.25f);
    EXPECT_TRUE(Near(transform.position(), {2, 0, 0})) << "still waiting out its delay";
    transform.position({0, 0, 0});  // the last move before the delay ends is the start
    Step(0.25f);
    Step(0.5f);
    EXPECT_TRUE(Near(transform.position(), {1.5f, 0, 0}));
    Step(0.5f);
    EXPECT_TRUE(Near(transform.position(), {3, 0, 0}));
    // Without autoKill(false), reaching the end also removes the tween from the active count.
    EXPECT_EQ(Tween::activeCount(), 0u) << "a completed tween ends";
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    float value = 0;
    Tween::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f);
    Step(0.5f);
    // Out-quad is 1 - (1 - t)^2, so t = 0.5 gives 1 - 0.25 = 0.75, where a linear ease would give
    // 0.5.
    EXPECT_FLOAT_EQ(value, 0.75f);
}

TEST_F(TweenTest, CallbacksFireInOrderOnceEach) {
    float value = 0;
    Tween::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.3f)
        .onStart([&] { log.push_back("start"); })
        .onUpdate([&] { log.push_back("update"); })
        .onStepComplete([&] { log.push_back("step"); })
        .onComplete([&] { log.push_back("complete"); })
        .onKill([&] { log.push_back("kill"); });
    // The first step ends at 0.2 of 0.3 s and logs start and update. The second passes the end and
    // logs update, step, complete and kill in that order. The third finds the tween gone and must
    // add nothing.
    Step(0.2f);
    Step(0.2f);
    Step(0.2f);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "update", "update", "step", "complete", "kill"}));
}

TEST_F(TweenTest, LoopsRestartYoyoAndIncremental) {
    struct Case {
        LoopType type;
        std::vector<float> samples;  // at t = 0.5, 1.5, 2.5, then the end value
    };
    // Incremental begins each loop where the last one ended, so the loops run 0 to 10, 10 to 20
    // and 20 to 30. Halfway through a loop Restart and Yoyo both read 5, which is why the quarter
    // samples are needed to tell them apart.
    const Case cases[] = {
        {LoopType::Restart, {5, 5, 5, 10}},
        {LoopType::Yoyo, {5, 5, 5, 10}},
        {LoopType::Incremental, {5, 15, 25, 30}},
    };
    for (const Case& c : cases) {
        // The setter and the callbacks refer to locals of one pass through this loop, so no tween
        // may carry over into the next pass.
        Tween::KillAll();
        float value = 0;
        int steps = 0;
        int completes = 0;
        Tween::To([&] { return value; }, [&](float v) { value = v; }, 10.0f, 1.0f)
            .ease(Ease::Linear)
            .loops(3, c.type)
            .onStepComplete([&] { ++steps; })
            .onComplete([&] { ++completes; });
        std::vector<float> seen;
        std::vector<float> quarter;  // at 0.25 into each loop: shows the direction of travel
        // Each pass steps 0.25 + 0.25 + 0.5, exactly one loop of 1 s. These fractions are exact in
        // binary floating point, so the samples can be compared for equality.
        for (int loop = 0; loop < 3; ++loop) {
            Step(0.25f);
            quarter.push_back(value);
            Step(0.25f);
            seen.push_back(value);
            Step(0.5f);
        }
        seen.push_back(value);
        EXPECT_EQ(seen, c.samples) << static_cast<int>(c.type);
        if (c.type == LoopType::Yoyo) {
            // The second yoyo loop travels from 10 back to 0, so a quarter of the way in it reads
            // 7.5 instead of 2.5.
            EXPECT_EQ(quarter, (std::vector<float>{2.5f, 7.5f, 2.5f}));
        } else if (c.type == LoopType::Restart) {
            EXPECT_EQ(quarter, (std::vector<float>{2.5f, 2.5f, 2.5f}));
        }
        EXPECT_EQ(steps, 3);
        EXPECT_EQ(completes, 1);
    }
}

TEST_F(TweenTest, OneBigStepCrossesEveryLoopBoundary) {
    float value = 0;
    int steps = 0;
    bool complete = false;
    Tween::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.1f)
        .loops(5, LoopType::Yoyo)
        .onStepComplete([&] { ++steps; })
        .onComplete([&] { complete = true; });
    // Five loops of 0.1 s need 0.5 s, so this one update has to report five step completions and
    // the final completion. The fixture's raised maximumDeltaTime keeps the clock from cutting the
    // step short.
    Step(10.0f);
    EXPECT_EQ(steps, 5);
    EXPECT_TRUE(complete);
    EXPECT_EQ(value, 1.0f) << "an odd number of yoyo loops ends at the end";
}

TEST_F(TweenTest, EndlessLoopsKeepGoingUntilKilled) {
    float value = 0;
    TweenHandle spin = Tween::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f).loops(-1);
    // Fifty steps of 0.1 s make 5 s, which is five loops of one second.
    Steps(50, 0.1f);
    EXPECT_TRUE(spin.isActive());
    EXPECT_EQ(spin.completedLoops(), 5);
    EXPECT_EQ(spin.Duration(), std::numeric_limits<float>::infinity());
    // There is no last loop to jump to, so Complete takes the end value of the loop in progress
    // and then ends the tween.
    spin.Complete();
    EXPECT_EQ(value, 1.0f) << "completing an endless tween finishes the current loop";
    EXPECT_FALSE(spin.isActive());
}

TEST_F(TweenTest, FromJumpsAtOnceAndRunsToTheCurrentValue) {
    transform.position({1, 2, 3});
    // From swaps the roles: the given value becomes the start and the position held at the call
    // becomes the end. Halfway from {0, 10, 0} to {1, 2, 3} is {0.5, 6, 1.5}.
    Tween::Move(transform, {0, 10, 0}, 1.0f).From().ease(Ease::Linear);
    EXPECT_TRUE(Near(transform.position(), {0, 10, 0})) << "before any update";
    Step(0.5f);
    EXPECT_TRUE(Near(transform.position(), {0.5f, 6, 1.5f}));
    Step(0.5f);
    EXPECT_TRUE(Near(transform.position(), {1, 2, 3}));

    // The start is {1, 2, 3} + {0, 1, 0} = {1, 3, 3}, and it is applied without waiting for an
    // update.
    Tween::Move(transform, {0, 1, 0}, 1.0f).From(true);
    EXPECT_TRUE(Near(transform.position(), {1, 3, 3})) << "a relative from is an offset from the current value";
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart) {
    transform.position({1, 1, 1});
    // The offset is added when the delay ends, not when the tween is made. The object has moved to
    // {5, 0, 0} by then, so the end is {5, 2, 0}; resolving it at creation would give {1, 3, 1}.
    Tween::Move(transform, {0, 2, 0}, 1.0f).relative().delay(0.5f);
    transform.position({5, 0, 0});
    Step(0.5f);
    Step(1.0f);
    EXPECT_TRUE(Near(transform.position(), {5, 2, 0}));
}

TEST_F(TweenTest, TimeScaleSlowsGameTimeTweensOnly) {
    float scaled = 0, unscaled = 0;
    Tween::To([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 1.0f).ease(Ease::Linear);
    Tween::To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 1.0f).ease(Ease::Linear).unscaled();
    // Set after both tweens exist, the scale still applies to the next frame: 0.5 s of real time
    // is 0.25 s of game time.
    Time::timeScale(0.5f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(scaled, 0.25f);
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
}

TEST_F(TweenTest, TheTimeScaleItselfCanBeTweenedOnRealTime) {
    // The scale runs from 1 to 0.1 over 0.2 s of real time, so halfway it is 0.55. On game time
    // the tween would slow itself down as the scale fell and would miss that value.
    Tween::To([] { return Time::timeScale(); }, [](float v) { Time::timeScale(v); }, 0.1f, 0.2f)
        .unscaled()
        .ease(Ease::Linear);
    Step(0.1f);
    EXPECT_NEAR(Time::timeScale(), 0.55f, 1e-5f) << "slowing time doesn't slow the tween doing it";
    Step(0.1f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.1f);
}

TEST_F(TweenTest, PerTweenTimeScale) {
    float value = 0;
    Tween::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f).ease(Ease::Linear).timeScale(2.0f);
    // The tween's own factor multiplies the delta it receives: 0.25 s at 2.0 counts as 0.5 s.
    Step(0.25f);
    EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST_F(TweenTest, GenericValuesOfEveryType) {
    int count = 0;
    Vec2 v2;
    Color color = Color::black();
    Quat q;
    Tween::To([&] { return count; }, [&](int v) { count = v; }, 10, 1.0f).ease(Ease::Linear);
    Tween::To([&] { return v2; }, [&](Vec2 v) { v2 = v; }, Vec2{2, 4}, 1.0f).ease(Ease::Linear);
    Tween::To([&] { return color; }, [&](Color c) { color = c; }, Color::white(), 1.0f).ease(Ease::Linear);
    Tween::To([&] { return q; }, [&](Quat v) { q = v; }, Quat::Euler(0, 90, 0), 1.0f).ease(Ease::Linear);
    // This fade and the tween to white above drive the same colour. Tweens update in creation
    // order, so the fade writes last and its alpha of 0 survives, while red, green and blue keep
    // the white tween's 1. Made in the other order, the colour would end opaque.
    Tween::Fade([&] { return color; }, [&](Color c) { color = c; }, 0.0f, 1.0f).ease(Ease::Linear);
    Step(0.25f);
    EXPECT_EQ(count, 2) << "2.5 rounds half to even";
    EXPECT_EQ(v2, (Vec2{0.5f, 1}));
    // A quarter of the 90 degree turn is 22.5 degrees about the same axis.
    EXPECT_TRUE(test::SameRotation(q, Quat::Euler(0, 22.5f, 0)));
    Step(0.75f);
    EXPECT_EQ(count, 10);
    EXPECT_TRUE(Color::Approximately(color, Color(1, 1, 1, 0)));
}

TEST_F(TweenTest, MaterialPropertiesByNameAndDroppedWithTheMaterial) {
    // The material tweens accept any type with these four members, so no real material is needed.
    // The property name is ignored here, as each getter and setter pair has a single value behind
    // it.
    struct FakeMaterial {
        Color color = Color::black();
        float glow = 0;
        Color GetColor(std::string_view) const { return color; }
        void SetColor(std::string_view, Color c) { color = c; }
        float GetFloat(std::string_view) const { return glow; }
        void SetFloat(std::string_view, float v) { glow = v; }
    };
    auto material = std::make_shared<FakeMaterial>();
    Tween::MaterialColor(material, "tint", Color::white(), 1.0f).ease(Ease::Linear);
    Tween::MaterialFloat(material, "glow", 2.0f, 1.0f).ease(Ease::Linear);
    Step(0.5f);
    EXPECT_TRUE(Color::Approximately(material->color, Color(0.5f, 0.5f, 0.5f, 1)));
    EXPECT_FLOAT_EQ(material->glow, 1.0f);
    EXPECT_TRUE(Tween::IsTweening(material));
    material.reset();
    Step(0.5f);
    EXPECT_EQ(Tween::activeCount(), 0u);
}

TEST_F(TweenTest, ControlsOnAHandle) {
    float value = 0;
    // Keeping the tween after it completes is what lets Restart work further down; with the
    // default it would be gone.
    TweenHandle t = Tween::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f)
                        .ease(Ease::Linear)
                        .autoKill(false);
    Step(0.25f);
    t.Pause();
    Step(0.25f);
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_FALSE(t.isPlaying());
    t.Play();
    Step(0.25f);
    // Time spent paused is not counted: 0.25 s before the pause and 0.25 s after it, out of three
    // steps.
    EXPECT_FLOAT_EQ(t.elapsed(), 0.5f);
    t.Goto(0.9f);
    EXPECT_FLOAT_EQ(value, 0.9f);
    t.Goto(0.1f);
    EXPECT_FLOAT_EQ(value, 0.1f) << "Goto goes backwards too";
    t.Complete();
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_TRUE(t.isComplete());
    EXPECT_TRUE(t.isActive()) << "autoKill(false) keeps it";
    // Restart writes the start value before any update, and it also sets the completed tween
    // playing again, as the next step shows.
    t.Restart();
    EXPECT_FLOAT_EQ(value, 0.0f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(value, 0.5f);
    t.Kill();
    EXPECT_FALSE(t.isActive());
    // A dead handle is inert.
    t.Play();
    // The value must stay at the 0.5 it had when Kill was called, through each of these calls and
    // the step after them.
    t.Goto(0.9f);
    t.Restart();
    t.Complete();
    Step(0.5f);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_FALSE(TweenHandle().isActive());
}

TEST_F(TweenTest, KillByTargetWithAndWithoutCompleting) {
    Transform& other = scene.CreateObject("other").transform();
    Tween::Move(transform, {1, 0, 0}, 1.0f);
    Tween::Scale(transform, 2.0f, 1.0f);
    Tween::Move(other, {1, 0, 0}, 1.0f);
    Step(0.1f);
    // The target selects every tween on this transform, both the move and the scale, and leaves
    // the one on the other transform running.
    Tween::Kill(transform);
    EXPECT_FALSE(Tween::IsTweening(transform));
    EXPECT_TRUE(Tween::IsTweening(other));
    const Vec3 stopped = transform.position();
    Step(0.5f);
    EXPECT_EQ(transform.position(), stopped);

    bool completed = false;
    Tween::Move(transform, {5, 0, 0}, 1.0f).onComplete([&] { completed = true; });
    Step(0.1f);
    // Passing true finishes the tween first: the end position is written and onComplete runs,
    // although only 0.1 s of the second has passed.
    Tween::Kill(transform, true);
    EXPECT_TRUE(completed);
    EXPECT_TRUE(Near(transform.position(), {5, 0, 0}));
}

TEST_F(TweenTest, ADestroyedTargetsTweenIsDroppedSilently) {
    GameObject& doomed = scene.CreateObject("doomed");
    bool completed = false, killed = false;
    Tween::Move(doomed.transform(), {1, 0, 0}, 1.0f).onComplete([&] { completed = true; }).onKill([&] { killed = true; });
    Step(0.1f);
    scene.DestroyImmediate(doomed);
    scene.FlushDestroyed(0.0f);
    // The steps after the destruction add up to more than the 0.9 s left, so a tween that was
    // still alive would have completed. Instead onKill runs and onComplete does not.
    Step(0.1f);
    Step(1.0f);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(killed);
    EXPECT_EQ(Tween::activeCount(), 0u);
}

TEST_F(TweenTest, TweensMadeOrKilledInsideCallbacks) {
    float a = 0, b = 0;
    TweenHandle second;
    TweenHandle first = Tween::To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 0.5f).onComplete([&] {
        second = Tween::To([&] { return b; }, [&](float v) { b = v; }, 1.0f, 0.5f).ease(Ease::Linear);
    });
    TweenHandle victim = Tween::To([&] { return b; }, [&](float v) { b = v; }, -1.0f, 5.0f);
    // The first tween was made before the victim, so it updates first and kills the victim earlier
    // in the same frame. The victim therefore never writes to b, which is still exactly 0 below.
    first.onUpdate([&] { victim.Kill(); });
    Step(0.5f);
    EXPECT_FALSE(victim.isActive());
    EXPECT_TRUE(second.isActive());
    EXPECT_EQ(b, 0.0f) << "a tween made during an update starts at the next one";
    // Half of the second tween's 0.5 s has passed, counted from this step and not from the frame
    // that made it.
    Step(0.25f);
    EXPECT_FLOAT_EQ(b, 0.5f);

    // A tween that ends itself from its own update callback stops there.
    float c = 0;
    // The handle is declared before it is assigned so that the callback can capture it by
    // reference and find the live tween when it runs.
    TweenHandle self;
    self = Tween::To([&] { return c; }, [&](float v) { c = v; }, 1.0f, 1.0f).onUpdate([&] { self.Kill(); });
    Step(0.1f);
    EXPECT_FALSE(self.isActive());
}

TEST_F(TweenTest, WaitForCompletionInARoutine) {
    RoutineRunner routines;
    bool resumed = false;
    TweenHandle move = Tween::Move(transform, {1, 0, 0}, 0.5f);
    // The lambda is kept in a named variable because the coroutine reaches its captures through
    // the lambda object. Calling a temporary one would leave the routine with dangling captures
    // once it suspends.
    auto wait = [&]() -> Routine {
        co_await move.WaitForCompletion();
        resumed = true;
    };
    routines.Start(&object, object.life(), wait());
    // The move ends in the third step, at 0.6 s. Routines are resumed after the tweens in each
    // frame, and the fourth pass leaves a frame to spare.
    for (int i = 0; i < 4; ++i) {
        Step(0.2f);
        routines.ResumeDue(Time::time(), Time::unscaledTime());
    }
    EXPECT_TRUE(resumed);
}

TEST_F(TweenTest, BadDurationsAndLoopsAreSafe) {
    float value = 0;
    int steps = 0;
    Tween::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.0f).onStepComplete([&] { ++steps; });
    // Both tweens write the same value. Updating in creation order makes this one last, so 2
    // remains, and its negative delay counts as no wait.
    Tween::To([&] { return value; }, [&](float v) { value = v; }, 2.0f, -1.0f).delay(-3.0f);
    Step(0.01f);
    EXPECT_EQ(value, 2.0f) << "zero and negative durations end at once, in creation order";
    EXPECT_EQ(steps, 1);
    TweenHandle tiny = Tween::To([&] { return value; }, [&](float v) { value = v; }, 3.0f, 1e-9f).loops(-1);
    Step(1.0f);  // would be a billion loops
    // An endless tween has no completion, so it must outlive the step, which also has to return in
    // reasonable time despite the tiny duration.
    EXPECT_TRUE(tiny.isActive());
}

}  // namespace
}  // namespace ws

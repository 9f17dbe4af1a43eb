/*
 * Drives a coroutine scheduler frame by frame and compares the order in which routines run with an
 * expected log. The fixture imitates the game loop: it advances the clock, runs an optional
 * Update, resumes the routines that are due, marks the render, then resumes those waiting for the
 * end of the frame. Each mark carries its frame number, so a log line tells both order and time.
 * Guards inside the coroutines count destroyed frames, which shows when stopping, finishing or an
 * owner's death releases them. Time is global and is reset around each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/LogCapture.h"  // what an escaping exception logs
#include "platform/time/RoutineRunner.h"
#include "platform/time/Time.h"

namespace ws {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Counts the frames destroyed with it, so a test sees that a stopped routine was freed.
struct Guard {
    int* destroyed;
    ~Guard() { ++*destroyed; }
};

// Public: the routines under test are free coroutines that report through the fixture.
class RoutineRunnerTest : public ::testing::Test {
public:
    void SetUp() override { Time::Reset(); }
    void TearDown() override { Time::Reset(); }

    // One frame of the loop's phases that routines care about, with `gameUpdate` as the Update.
    void Frame(const std::function<void()>& gameUpdate = {}) {
        // Time moves first, so Update and both passes see the same frame number and marks made in
        // the first call end in @1.
        Time::Advance(kFrame);
        if (gameUpdate) gameUpdate();
        // Both clocks are handed over because game waits follow the scaled time and realtime waits
        // the unscaled one.
        runner.ResumeDue(Time::time(), Time::unscaledTime());
        Mark("render");
        runner.ResumeEndOfFrame();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    void Mark(const std::string& what) { log.push_back(what + "@" + std::to_string(Time::frameCount())); }
    // The address of owner is what StopAll matches, while life tells whether that owner still
    // exists.
    RoutineHandle Start(Routine routine) { return runner.Start(&owner, life, std::move(routine)); }

    std::vector<std::string> log;
    int destroyed = 0;  // frames freed, counted by Guard
    int owner = 0;
    std::shared_ptr<int> life = std::make_shared<int>(0);
    RoutineRunner runner;  // last: what it still holds is freed while the rest stands
};

TEST_F(RoutineRunnerTest, RunsAtOnceUpToItsFirstWait) {
    auto routine = [](RoutineRunnerTest& t) -> Routine {
        t.Mark("first");
        co_await NextFrame{};
        t.Mark("second");
    };
    // Calling the coroutine only creates it; its body runs once Start takes it over. The fixture
    // is passed as a parameter, not captured, so the coroutine frame holds its own reference and
    // doesn't depend on the lambda object.
    Routine lazy = routine(*this);
    EXPECT_TRUE(log.empty());
    const RoutineHandle handle = Start(std::move(lazy));
    EXPECT_EQ(log, (std::vector<std::string>{"first@0"}));
    EXPECT_TRUE(runner.IsRunning(handle));
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"first@0", "second@1", "render@1", "render@2"}));
    EXPECT_FALSE(runner.IsRunning(handle));
    EXPECT_EQ(runner.running(), 0u);
}

TEST_F(RoutineRunnerTest, EndOfFrameResumesOnlyAfterRender) {
    auto routine = [](RoutineRunnerTest& t) -> Routine {
        co_await WaitForEndOfFrame{};
        t.Mark("end");
        co_await WaitForEndOfFrame{};  // asked in the end-of-frame pass: the next frame's
        t.Mark("end again");
        co_await NextFrame{};
        t.Mark("next");
        co_await WaitForEndOfFrame{};  // asked in the routine pass: this frame's
        t.Mark("end of that frame");
    };
    // Started from Update in frame 1, so the first wait ends after that frame's render. The second
    // is asked for during the end-of-frame pass and ends in frame 2; the NextFrame then leads to
    // the routine pass of frame 3, whose own end of frame serves the last wait.
    Frame([&] { Start(routine(*this)); });
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"render@1", "end@1", "render@2", "end again@2", "next@3", "render@3",
                                             "end of that frame@3"}));
}

TEST_F(RoutineRunnerTest, WaitsEndAtTheRightFrame) {
    struct Case {
        const char* label;
        float timeScale;
        std::function<Routine(RoutineRunnerTest&)> routine;
        int startFrame;  // 0: before the first frame, else from that frame's Update
        int expectedFrame;
    };
    auto after = [](auto wait) {
        // The wait is read through the lambda object, which the std::function in the table keeps
        // alive while the routine is suspended.
        return [wait](RoutineRunnerTest& t) -> Routine {
            co_await wait;
            t.Mark("done");
        };
    };
    // At 60 frames a second, 0.5 s takes 30 frames, or 60 when game time runs at half speed. A
    // frame of -1 means that the routine must not finish.
    const Case cases[] = {
        {"game seconds", 1.0f, after(WaitForSeconds{0.5f}), 0, 30},
        {"game seconds at half speed", 0.5f, after(WaitForSeconds{0.5f}), 0, 60},
        {"game seconds while paused never end", 0.0f, after(WaitForSeconds{0.1f}), 0, -1},
        {"realtime ignores the scale", 0.25f, after(WaitForSecondsRealtime{0.5f}), 0, 30},
        {"realtime while paused", 0.0f, after(WaitForSecondsRealtime{0.5f}), 0, 30},
        {"zero seconds from Update: this frame's pass", 1.0f, after(WaitForSeconds{0.0f}), 5, 5},
        {"next frame from Update: the next frame's pass", 1.0f, after(NextFrame{}), 5, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Time::Reset();
        Time::timeScale(c.timeScale);
        // Drops a routine the previous case left waiting, such as the paused one, which could
        // otherwise finish under the new time scale and add its mark to this case.
        runner.StopAll();
        log.clear();
        if (c.startFrame == 0) Start(c.routine(*this));
        // Runs past the latest expected frame, 60, so that a wait ending late or not at all is
        // noticed.
        for (int frame = 1; frame <= 90; ++frame)
            Frame([&] {
                if (frame == c.startFrame) Start(c.routine(*this));
            });
        std::vector<std::string> done;
        for (const std::string& line : log)
            if (line.rfind("done", 0) == 0) done.push_back(line);
        EXPECT_EQ(done, c.expectedFrame < 0 ? std::vector<std::string>{}
                                            : std::vector<std::string>{"done@" + std::to_string(c.expectedFrame)});
    }
}

TEST_F(RoutineRunnerTest, WaitUntilIsCheckedOncePerFrame) {
    bool ready = false;
    int checks = 0;
    auto routine = [](RoutineRunnerTest& t, bool& ready, int& checks) -> Routine {
        // The comma operator counts the call and then returns the flag, so the counter shows how
        // often the runner asks.
        co_await WaitUntil{[&] { return ++checks, ready; }};
        t.Mark("ready");
    };
    Start(routine(*this, ready, checks));
    Frames(3);
    // Three frames give three checks, so Start itself made none.
    EXPECT_EQ(checks, 3);
    // Update runs before the routine pass, so the flag is seen in this same frame, ahead of its
    // render.
    Frame([&] { ready = true; });
    EXPECT_EQ(log.back(), "render@4");
    EXPECT_EQ(log[log.size() - 2], "ready@4");
    EXPECT_EQ(checks, 4);
}

// The guard lives in the coroutine frame, so it counts both a normal end and a frame destroyed
// while waiting. With 0 frames the body runs through without suspending.
Routine Child(RoutineRunnerTest& t, int frames) {
    Guard guard{&t.destroyed};
    t.Mark("child in");
    for (int i = 0; i < frames; ++i) co_await NextFrame{};
    t.Mark("child out");
}

Routine Thrower(RoutineRunnerTest& t) {
    Guard guard{&t.destroyed};
    // Waiting first makes the exception arise in a later pass, when the parent is already
    // suspended on this child.
    co_await NextFrame{};
    throw std::runtime_error("child failed");
}

TEST_F(RoutineRunnerTest, NestedRoutinesRunToTheirEndBeforeTheParentGoesOn) {
    auto parent = [](RoutineRunnerTest& t) -> Routine {
        co_await Child(t, 2);
        t.Mark("parent after waiting child");
        co_await Child(t, 0);  // ends at once: the parent goes straight on
        t.Mark("parent after instant child");
        try {
            co_await Thrower(t);
        } catch (const std::runtime_error& error) {
            t.Mark(std::string("caught ") + error.what());
        }
        co_await NextFrame{};
        t.Mark("parent out");
    };
    Start(parent(*this));
    for (int i = 0; i < 5; ++i) Frame();
    // The child's two waits end in frame 2, and the parent goes on in that same pass through the
    // instant child. Thrower starts there too, so its exception reaches the parent in frame 3, and
    // the last wait ends in frame 4.
    EXPECT_EQ(log, (std::vector<std::string>{
                       "child in@0", "render@1", "child out@2", "parent after waiting child@2", "child in@2",
                       "child out@2", "parent after instant child@2", "render@2", "caught child failed@3",
                       "render@3", "parent out@4", "render@4", "render@5"}));
    // Two Child frames and one Thrower frame; the parent has no guard.
    EXPECT_EQ(destroyed, 3);
    EXPECT_EQ(runner.running(), 0u);
}

TEST_F(RoutineRunnerTest, StoppingDestroysTheWholeChainOfFrames) {
    auto parent = [](RoutineRunnerTest& t) -> Routine {
        // Together with the guard in Child, each started chain counts two when it is freed.
        Guard guard{&t.destroyed};
        co_await Child(t, 100);
    };
    const RoutineHandle a = Start(parent(*this));
    Start(parent(*this));
    runner.Stop(a);
    EXPECT_EQ(destroyed, 2);  // outside a pass, at once
    {
        RoutineRunner doomed;
        doomed.Start(&owner, life, parent(*this));
    }
    EXPECT_EQ(destroyed, 4);  // the runner's end frees what it still holds
    // The second chain is still waiting here, untouched by stopping the first. The fixture's
    // runner frees it later, while the counter still exists.
    EXPECT_EQ(runner.running(), 1u);
}

TEST_F(RoutineRunnerTest, StoppingFromInsideARoutineIsSafe) {
    // The routines take these by reference because a handle is assigned only after Start has
    // returned, and Start already runs the body up to its first wait. Reading them after a
    // NextFrame gives the assigned value.
    RoutineHandle self, victim;
    auto stopsItself = [](RoutineRunnerTest& t, RoutineHandle& self) -> Routine {
        co_await NextFrame{};
        // The routine can't be freed while its own code is executing, so it carries on to its next
        // wait and is not resumed from there.
        t.runner.Stop(self);
        t.Mark("runs on to its next wait");
        co_await NextFrame{};
        t.Mark("never");
    };
    auto stopsAnother = [](RoutineRunnerTest& t, RoutineHandle& victim) -> Routine {
        co_await NextFrame{};
        t.runner.Stop(victim);
    };
    auto marks = [](RoutineRunnerTest& t) -> Routine {
        for (;;) {
            co_await NextFrame{};
            t.Mark("victim");
        }
    };
    self = Start(stopsItself(*this, self));
    Start(stopsAnother(*this, victim));
    victim = Start(marks(*this));  // after its killer: the same pass, later
    Frames(2);
    // No "victim" mark even in frame 1: a routine stopped earlier in a pass must be skipped when
    // its turn comes.
    EXPECT_EQ(log, (std::vector<std::string>{"runs on to its next wait@1", "render@1", "render@2"}));
    EXPECT_FALSE(runner.IsRunning(self));
    EXPECT_FALSE(runner.IsRunning(victim));
    EXPECT_EQ(runner.running(), 0u);
}

TEST_F(RoutineRunnerTest, StopAllByOwnerLeavesOtherOwnersAlone) {
    auto forever = [](RoutineRunnerTest& t, std::string tag) -> Routine {
        for (;;) {
            co_await NextFrame{};
            t.Mark(tag);
        }
    };
    int other = 0;
    Start(forever(*this, "mine"));
    // Shares life with the first routine, so only the owner address tells the two apart.
    runner.Start(&other, life, forever(*this, "theirs"));
    runner.StopAll(&owner);
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"theirs@1", "render@1"}));
    runner.StopAll();
    EXPECT_EQ(runner.running(), 0u);
}

TEST_F(RoutineRunnerTest, AnOwnersDeathDropsItsRoutinesUnresumed) {
    auto routine = [](RoutineRunnerTest& t) -> Routine {
        Guard guard{&t.destroyed};
        co_await WaitForEndOfFrame{};
        t.Mark("resumed");
    };
    const RoutineHandle handle = Start(routine(*this));
    // Releases the fixture's only reference. The runner must not keep the owner alive itself, and
    // the handle stops counting as running before any pass takes place.
    life.reset();
    EXPECT_FALSE(runner.IsRunning(handle));
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"render@1"}));
    EXPECT_EQ(destroyed, 1);

    const RoutineHandle late = Start(routine(*this));  // an owner already dead
    EXPECT_FALSE(late.valid());
    EXPECT_EQ(destroyed, 1);  // its body never ran, so never built a guard
    EXPECT_EQ(runner.running(), 0u);
}

TEST_F(RoutineRunnerTest, AnEscapingExceptionEndsOnlyThatRoutine) {
    test::LogCapture captured;
    // With true the exception comes from the condition, thrown while the runner checks it; with
    // false it comes from the resumed body.
    auto throws = [](bool inCondition) -> Routine {
        if (inCondition) co_await WaitUntil{[]() -> bool { throw std::runtime_error("condition failed"); }};
        co_await NextFrame{};
        throw std::runtime_error("body failed");
    };
    auto marks = [](RoutineRunnerTest& t) -> Routine {
        for (int i = 0; i < 2; ++i) {
            co_await NextFrame{};
            t.Mark("still here");
        }
    };
    // Both fail in the pass of frame 1, and the start order fixes the order of the two log lines
    // checked below. The marking routine starts last, so it would miss its turn if an exception
    // cut the pass short.
    const RoutineHandle body = Start(throws(false));
    const RoutineHandle condition = Start(throws(true));
    Start(marks(*this));
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"still here@1", "render@1", "still here@2", "render@2"}));
    EXPECT_FALSE(runner.IsRunning(body));
    EXPECT_FALSE(runner.IsRunning(condition));
    ASSERT_EQ(captured.lines().size(), 2u);
    EXPECT_NE(captured.lines()[0].find("body failed"), std::string::npos);
    EXPECT_NE(captured.lines()[1].find("condition failed"), std::string::npos);
}

TEST_F(RoutineRunnerTest, RoutinesStartedInsideAPassWaitForTheNextOne) {
    auto inner = [](RoutineRunnerTest& t) -> Routine {
        t.Mark("inner starts");
        co_await WaitForSeconds{0.0f};
        t.Mark("inner resumes");
    };
    auto outer = [inner](RoutineRunnerTest& t) -> Routine {
        co_await NextFrame{};
        // The inner routine runs to its first wait inside this call. Its zero-second wait is
        // already due, yet the running pass must not pick it up, so it resumes in frame 2. Started
        // from Update, the same wait would end in the same frame.
        t.runner.Start(&t.owner, t.life, inner(t));
    };
    Start(outer(*this));
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"inner starts@1", "render@1", "inner resumes@2", "render@2"}));
}

}  // namespace
}  // namespace ws

namespace ws {
namespace {

// A condition too big for std::function's small buffer lives on the heap: awaiting it from a
// nested routine, then waiting again in the parent, frees it exactly once.
Routine AwaitBigCondition(RoutineRunnerTest& t, const bool& ready) {
    const bool* a = &ready;
    const bool* b = &ready;
    const bool* c = &ready;
    RoutineRunnerTest* self = &t;
    // The four captured pointers take 32 bytes on a 64-bit platform, more than the 16 that
    // libstdc++ stores inline. Using all of them in the condition keeps them all captured.
    co_await WaitUntil{[a, b, c, self] { return *a && *b && *c && self; }};
    t.Mark("child ready");
}

TEST_F(RoutineRunnerTest, AHeapHeldConditionInANestedRoutineIsFreedOnce) {
    bool ready = false;
    auto parent = [](RoutineRunnerTest& t, const bool& ready) -> Routine {
        co_await AwaitBigCondition(t, ready);
        co_await NextFrame{};
        t.Mark("parent on");
    };
    Start(parent(*this, ready));
    Frames(2);
    // This is frame 3: the child finishes in its pass and the parent asks for the next frame
    // there, hence "parent on@4".
    Frame([&] { ready = true; });
    Frames(2);
    EXPECT_NE(std::find(log.begin(), log.end(), "parent on@4"), log.end());
}

}  // namespace
}  // namespace ws

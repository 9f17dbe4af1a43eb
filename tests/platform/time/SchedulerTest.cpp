/*
 * Drives a Scheduler through simulated frames of 1/60 s and checks which delayed and repeating
 * calls run, on which frame and in what order. Frame() advances the static Time clock, runs
 * optional game code, then hands Time::time() to the scheduler. Callbacks built by Note() append
 * to the fixture's log, which the tests compare with an expected list. Calls are tied to an
 * owner's address plus a weak life token, so a test can cancel by owner or let the owner die. Two
 * tests also call Update() directly, to feed it times that whole frames would not give.
 */
#include <gtest/gtest.h>

#include <cmath>  // std::nextafter
#include <memory>
#include <string>
#include <vector>

#include "support/LogCapture.h"  // what a throwing call logs
#include "platform/time/Scheduler.h"
#include "platform/time/Time.h"

namespace ws {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// An owner as the scene sees it: an address and a life token that dies with it.
struct Owner {
    std::shared_ptr<int> token = std::make_shared<int>(0);
    // Hands out a weak reference, so holding it does not keep the owner alive: once Die() drops
    // the only strong one, it reads as expired.
    std::weak_ptr<const void> life() const { return token; }
    void Die() { token.reset(); }
};

class SchedulerTest : public ::testing::Test {
protected:
    // Time is static state shared by the whole test program, so it is reset on both sides of a
    // test.
    void SetUp() override { Time::Reset(); }
    void TearDown() override { Time::Reset(); }

    // One frame as the loop runs it: advance time, the game's Update, then the due calls.
    void Frame(const std::function<void()>& gameUpdate = {}) {
        Time::Advance(kFrame);
        if (gameUpdate) gameUpdate();
        // The scheduler comes last, so a call made in gameUpdate with no delay left still runs in
        // this frame: "Now", made in frame 30 with delay -1, is logged as Now@30.
        scheduler.Update(Time::time());
    }
    std::function<void()> Note(std::string name) {
        // The name is copied into the callback, which outlives this function. The frame number is
        // read when the callback runs, not when it is made.
        return [this, name] { log.push_back(name + "@" + std::to_string(Time::frameCount())); };
    }

    Scheduler scheduler;
    Owner owner, other;
    std::vector<std::string> log;
};

struct Op {
    // An op in frame n sees the clock already advanced to n/60 s (at scale 1), so its delay counts
    // from there.
    int frame;  // 0: before the first frame, else inside that frame's Update
    enum { Invoke, Repeat, Cancel } kind;
    std::string name;
    float delay = 0;
    // Read for Repeat only. Cancel uses neither delay nor period.
    float period = 0;
};
struct Timeline {
    const char* label;
    float timeScale;
    std::vector<Op> ops;
    std::vector<std::string> expected;  // "name@frame", in the order they ran
};

TEST_F(SchedulerTest, TimelinesRunInDueOrderAtTheRightFrames) {
    // Due frame = game seconds * 60 / timeScale. In the first row B is due at 0.2, 0.7 and 1.2 s,
    // frames 12, 42 and 72; its next, at 1.7 s, would be frame 102, but frame 78 cancels it. At
    // half speed a 0.25 s delay takes 30 frames.
    const Timeline timelines[] = {
        {"one-shot, repeating, cancel by name",
         1.0f,
         {{0, Op::Invoke, "A", 1.0f}, {0, Op::Repeat, "B", 0.2f, 0.5f}, {78, Op::Cancel, "B"}},
         {"B@12", "B@42", "A@60", "B@72"}},
        {"half speed; ties in scheduling order",
         0.5f,
         {{0, Op::Invoke, "A", 0.5f}, {0, Op::Repeat, "B", 0.25f, 0.25f}, {80, Op::Cancel, "B"}},
         {"B@30", "A@60", "B@60"}},
        {"paused time runs nothing", 0.0f, {{0, Op::Invoke, "A", 0.1f}}, {}},
        {"delays count from when the call is made",
         1.0f,
         {{30, Op::Invoke, "A", 0.5f}, {30, Op::Invoke, "Now", -1.0f}},
         {"Now@30", "A@60"}},
        {"a period <= 0 runs once", 1.0f, {{0, Op::Repeat, "A", 0.1f, 0.0f}}, {"A@6"}},
        {"cancel by name takes every call of that name",
         1.0f,
         {{0, Op::Invoke, "A", 0.1f}, {0, Op::Invoke, "A", 0.2f}, {0, Op::Invoke, "B", 0.2f}, {9, Op::Cancel, "A"}},
         {"A@6", "B@12"}},
    };
    for (const Timeline& timeline : timelines) {
        SCOPED_TRACE(timeline.label);
        Time::Reset();
        // Has to follow Time::Reset(), which puts the scale back to 1.
        Time::timeScale(timeline.timeScale);
        // One scheduler serves every row, so calls left from the previous timeline must go before
        // the clock restarts.
        scheduler.CancelAll();
        log.clear();
        for (int frame = 0; frame <= 120; ++frame) {
            auto ops = [&] {
                for (const Op& op : timeline.ops) {
                    if (op.frame != frame) continue;
                    if (op.kind == Op::Invoke) scheduler.Invoke(&owner, owner.life(), op.name, op.delay, Note(op.name));
                    if (op.kind == Op::Repeat)
                        scheduler.InvokeRepeating(&owner, owner.life(), op.name, op.delay, op.period, Note(op.name));
                    if (op.kind == Op::Cancel) scheduler.CancelInvoke(&owner, op.name);
                }
            };
            // Frame 0 makes its calls with the clock still at 0 and runs no Update.
            if (frame == 0)
                ops();
            else
                Frame(ops);
        }
        EXPECT_EQ(log, timeline.expected);
    }
}

TEST_F(SchedulerTest, CancelAndIsInvokingKeepToTheirOwnerAndName) {
    // Two owners share the name "a", so a cancel that matched on the name alone would also remove
    // other's call.
    scheduler.Invoke(&owner, owner.life(), "a", 0.1f, Note("owner.a"));
    scheduler.InvokeRepeating(&owner, owner.life(), "b", 0.1f, 1.0f, Note("owner.b"));
    scheduler.Invoke(&other, other.life(), "a", 0.1f, Note("other.a"));

    scheduler.CancelInvoke(&owner, "a");
    EXPECT_FALSE(scheduler.IsInvoking(&owner, "a"));
    EXPECT_TRUE(scheduler.IsInvoking(&owner, "b"));
    EXPECT_TRUE(scheduler.IsInvoking(&other, "a"));
    // Without a name, IsInvoking asks whether the owner has any call left; "b" still counts.
    EXPECT_TRUE(scheduler.IsInvoking(&owner));

    // Ten frames are about 0.17 s: past the 0.1 s delays, but well before b repeats at 1.1 s.
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"owner.b@6", "other.a@6"}));
    EXPECT_FALSE(scheduler.IsInvoking(&other));  // a one-shot that ran is done
    EXPECT_TRUE(scheduler.IsInvoking(&owner, "b"));

    scheduler.CancelInvoke(&owner);
    EXPECT_FALSE(scheduler.IsInvoking(&owner));
    EXPECT_EQ(scheduler.pending(), 0u);
}

TEST_F(SchedulerTest, DeadOwnersCallsNeverRunAndReleaseTheirCaptures) {
    auto captured = std::make_shared<int>(0);
    // The lambda holds its own reference to captured, so the use count shows later whether the
    // scheduler has let go of the callback.
    scheduler.Invoke(&owner, owner.life(), "a", 0.1f, [this, captured] { log.push_back("dead ran " + std::to_string(*captured)); });
    scheduler.Invoke(&other, other.life(), "a", 0.1f, Note("alive"));
    owner.Die();

    // The same address reused by a new owner doesn't inherit the dead one's calls.
    owner.token = std::make_shared<int>(1);
    // The address matches again, but the call carries the old token, which has expired. Matching
    // on the address alone would report it as pending.
    EXPECT_FALSE(scheduler.IsInvoking(&owner, "a"));
    EXPECT_FALSE(scheduler.IsInvoking(&owner));
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"alive@6"}));
    // Back to the test's own reference: the dead call was destroyed, not just skipped.
    EXPECT_EQ(captured.use_count(), 1);
    EXPECT_EQ(scheduler.pending(), 0u);
}

TEST_F(SchedulerTest, OwnerDyingInsideAnEarlierCallStopsItsLaterOnes) {
    // Both calls are due at the same time and ties run in scheduling order, so "kill" goes first.
    // The victim's life therefore has to be checked just before it runs, not once at the start of
    // the update.
    scheduler.Invoke(&other, other.life(), "kill", 0.1f, [this] { owner.Die(); });
    scheduler.Invoke(&owner, owner.life(), "victim", 0.1f, Note("victim"));
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_TRUE(log.empty());
}

TEST_F(SchedulerTest, CallsMayScheduleAndCancelFromInside) {
    scheduler.Invoke(&owner, owner.life(), "spawner", 0.1f, [this] {
        log.push_back("spawner");
        // Already due when made, yet it must not join the update in progress; otherwise a call
        // that keeps scheduling itself with no delay would never let the update end. Made in frame
        // 6, it runs in frame 7.
        scheduler.Invoke(&owner, owner.life(), "spawned", 0.0f, Note("spawned"));
        EXPECT_FALSE(scheduler.IsInvoking(&owner, "spawner"));  // a one-shot isn't pending once it runs
    });
    scheduler.InvokeRepeating(&owner, owner.life(), "self", 0.1f, kFrame, [this] {
        log.push_back("self");
        EXPECT_TRUE(scheduler.IsInvoking(&owner, "self"));
        // Cancels the repeating call from within its own run, so it must not be put back for
        // another period afterwards.
        scheduler.CancelInvoke(&owner, "self");
        EXPECT_FALSE(scheduler.IsInvoking(&owner, "self"));
    });
    scheduler.Invoke(&owner, owner.life(), "killer", 0.1f, [this] {
        log.push_back("killer");
        // The victim is due in this same update and has not run yet; cancelling must still stop
        // it.
        scheduler.CancelInvoke(&other);
    });
    scheduler.Invoke(&other, other.life(), "victim", 0.1f, Note("victim"));

    for (int i = 0; i < 6; ++i) Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"spawner", "self", "killer"}));  // spawned waits a frame
    Frame();
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"spawner", "self", "killer", "spawned@7"}));

    scheduler.InvokeRepeating(&owner, owner.life(), "all", 0.0f, kFrame, [this] {
        log.push_back("all");
        // Empties the scheduler while it is running a call. "after" is due in the same update and
        // must not run, nor may "all" be queued again.
        scheduler.CancelAll();
    });
    scheduler.Invoke(&other, other.life(), "after", 0.0f, Note("after"));
    Frame();
    Frame();
    EXPECT_EQ(log.back(), "all");
    EXPECT_EQ(scheduler.pending(), 0u);
}

TEST_F(SchedulerTest, ShortPeriodsCatchUpOncePerPeriodButAStallIsBounded) {
    int runs = 0;
    scheduler.InvokeRepeating(&owner, owner.life(), "fast", 0.0f, 0.004f, [&] { ++runs; });
    for (int i = 0; i < 60; ++i) Frame();
    // A frame spans about four periods, so several runs fall in one Update; 1 s / 0.004 s = 250,
    // with one run of slack for rounding.
    EXPECT_NEAR(runs, 250, 1);  // one second of 4 ms periods

    runs = 0;
    // 1000 s would owe 250,000 runs; the update stops at kMaxCatchUp.
    scheduler.Update(Time::time() + 1000.0f);  // a stall far beyond the bound
    EXPECT_EQ(runs, Scheduler::kMaxCatchUp);
    runs = 0;
    scheduler.Update(Time::time() + 1000.0f + 0.02f);  // the skipped periods are gone, not owed
    // Only the 0.02 s since the stall count: 0.02 / 0.004 = 5 runs. Were the skipped periods still
    // owed, this would hit the bound again.
    EXPECT_NEAR(runs, 5, 1);

    runs = 0;
    // Adding 1e-30 to a time of about a second leaves it unchanged, so the due time never passes
    // the clock and only the run limit can end the loop.
    scheduler.InvokeRepeating(&other, other.life(), "vanishing", 0.0f, 1e-30f, [&] { ++runs; });
    scheduler.Update(Time::time() + 2000.0f);  // a period too small to move the due time still ends
    // "fast" is still scheduled and counts into the same variable, so two calls may each use up
    // their limit.
    EXPECT_LE(runs, 2 * Scheduler::kMaxCatchUp);
}

TEST_F(SchedulerTest, ACallDueAtOneSecondRunsOnAFrameReadingAHairUnder) {
    scheduler.Invoke(&owner, owner.life(), "a", 1.0f, Note("a"));
    // The largest float below 1. Frame times are rounded sums, so a strict comparison could make a
    // call one frame late.
    scheduler.Update(std::nextafter(1.0f, 0.0f));
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(SchedulerTest, AThrowingCallIsLoggedAndDroppedAndOthersStillRun) {
    test::LogCapture captured;
    // Due at the same time as "good" and scheduled before it, so the exception is thrown first and
    // must not end the update.
    scheduler.InvokeRepeating(&owner, owner.life(), "bad", 0.0f, kFrame, [] { throw std::runtime_error("boom"); });
    scheduler.Invoke(&owner, owner.life(), "good", 0.0f, Note("good"));
    Frame();
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"good@1"}));
    // One line after two frames shows that the repeating call was dropped at its first throw. The
    // assert also guards the index below.
    ASSERT_EQ(captured.lines().size(), 1u);
    EXPECT_NE(captured.lines()[0].find("boom"), std::string::npos);
    EXPECT_FALSE(scheduler.IsInvoking(&owner, "bad"));
}

}  // namespace
}  // namespace ws

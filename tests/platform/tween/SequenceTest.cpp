/*
 * Checks how a sequence places tweens, intervals and callbacks on one timeline and plays them.
 * Tests build a sequence, move the clock with Step() and compare the target's value with positions
 * worked out by hand. Note() records a callback's name and the game time at which it fired, so
 * both order and timing can be checked. The remaining tests cover looping, killing by target,
 * destroyed targets, nesting and the steps a sequence refuses.
 */
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "TweenFixture.h"
#include "platform/system/Log.h"

namespace ws {
namespace {

using test::Near;
using test::TweenTest;

class SequenceTest : public TweenTest {
protected:
    using Fired = std::vector<std::pair<std::string, float>>;

    // The callback writes to the fixture's list, so it must not run after the fixture is gone.
    // Calls fired in one step get the same time, since the clock moves once per step.
    TweenCallback Note(std::string name) {
        return [this, name] { fired.emplace_back(name, Time::time()); };
    }
    // For tests where one large step fires several callbacks and the recorded times say nothing.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& f : fired) names.push_back(f.first);
        return names;
    }

    /// x 0 → 1 with y 0 → 2 alongside, a pause, then x → 3; callbacks along the way.
    ws::Sequence Build() {
        // The resulting timeline: x 0 → 1 from 0 to 1 s, y from 0 to 0.5 s, "after first" at 1 s,
        // a pause to 1.5 s, x → 3 until 2.5 s, then "end". Inserted callbacks sit at absolute
        // times and don't move where the next Append goes.
        ws::Sequence s = Tween::Sequence();
        s.Append(Tween::MoveX(transform, 1.0f, 1.0f).ease(Ease::Linear))
            .Join(Tween::MoveY(transform, 2.0f, 0.5f).ease(Ease::Linear))
            .AppendCallback(Note("after first"))
            .AppendInterval(0.5f)
            .Append(Tween::MoveX(transform, 3.0f, 1.0f).ease(Ease::Linear))
            .InsertCallback(2.0f, Note("inserted late"))
            .InsertCallback(0.25f, Note("inserted early"))
            .AppendCallback(Note("end"));
        return s;
    }

    Fired fired;
};

TEST_F(SequenceTest, StepsAndCallbacksAtTheirTimes) {
    ws::Sequence s = Build();
    EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
    struct Sample {
        float time;
        Vec3 position;
    };
    // 1.25 s falls in the pause, so x holds at 1. At 2 s the second move is halfway from 1 to 3.
    const Sample samples[] = {{0.25f, {0.25f, 1, 0}}, {0.5f, {0.5f, 2, 0}}, {1.25f, {1, 2, 0}},
                              {2.0f, {2, 2, 0}},      {2.5f, {3, 2, 0}}};
    for (const Sample& sample : samples) {
        while (Time::time() < sample.time) Step(0.125f);
        EXPECT_TRUE(Near(transform.position(), sample.position)) << "at " << sample.time;
    }
    // Times are compared exactly, which works because steps of 0.125 s add up without rounding in
    // binary.
    EXPECT_EQ(fired, (Fired{{"inserted early", 0.25f}, {"after first", 1.0f}, {"inserted late", 2.0f}, {"end", 2.5f}}));
    EXPECT_FALSE(s.isActive());
}

TEST_F(SequenceTest, ABigStepFiresEveryCallbackOnceInTimeOrder) {
    bool completed = false;
    Build().onComplete([&] { completed = true; });
    Step(10.0f);
    // Names only: all four fired in the same step and carry the same time.
    EXPECT_EQ(Names(), (std::vector<std::string>{"inserted early", "after first", "inserted late", "end"}));
    EXPECT_TRUE(Near(transform.position(), {3, 2, 0}));
    EXPECT_TRUE(completed);

    // The second sequence starts from {3, 2, 0}, but its moves have absolute targets and so end in
    // the same place.
    fired.clear();
    ws::Sequence s = Build();
    Step(0.5f);
    // The first half second has passed only "inserted early"; Complete() has to fire the other
    // three, in order and without repeating the first.
    s.Complete();
    EXPECT_EQ(Names(), (std::vector<std::string>{"inserted early", "after first", "inserted late", "end"}))
        << "Complete passes the rest as if time ran out";
    EXPECT_TRUE(Near(transform.position(), {3, 2, 0}));
}

TEST_F(SequenceTest, NestedTweensCaptureTheirStartWhenReached) {
    Tween::Sequence()
        .AppendInterval(1.0f)
        .Append(Tween::MoveX(transform, 5.0f, 1.0f).ease(Ease::Linear))
        .Append(Tween::MoveX(transform, 1.0f, 1.0f).relative().ease(Ease::Linear));
    Step(0.5f);
    transform.position({2, 0, 0});  // after the sequence started, before it reaches the move
    Step(1.0f);
    // At 1.5 s the move is halfway from 2 to 5, so 3.5. A start captured when the sequence was
    // built would be 0 and give 2.5.
    EXPECT_TRUE(Near(transform.position(), {3.5f, 0, 0}));
    Step(1.0f);
    // At 2.5 s the relative move is half done: 5 + 0.5.
    EXPECT_TRUE(Near(transform.position(), {5.5f, 0, 0})) << "the relative step starts where the first ended";
    EXPECT_EQ(Tween::activeCount(), 1u) << "nested tweens don't run on their own";
}

TEST_F(SequenceTest, LoopsRestartAndYoyo) {
    // A pause, then 0 -> 1, then on to 3: 2.5 s a pass. Samples land on the turn at 2.5 too.
    const float times[] = {0.25f, 1.0f, 2.0f, 2.5f, 2.75f, 3.5f, 6.0f};
    struct Case {
        LoopType type;
        std::vector<float> samples;
    };
    // At 2.75 s Restart is 0.25 s into its second pass, still in the pause, so 0. Yoyo is 0.25 s
    // back from the end, at 1 + 2 * 0.75 = 2.5. At 6 s both have finished: Restart at 3, Yoyo back
    // at 0.
    const Case cases[] = {
        {LoopType::Restart, {0, 0.5f, 2, 0, 0, 0.5f, 3}},  // restarting shows the first step's start, not the second's
        {LoopType::Yoyo, {0, 0.5f, 2, 3, 2.5f, 1, 0}},
    };
    for (const Case& c : cases) {
        Tween::KillAll();
        Time::Reset();
        // Comes after Reset(), which restores the 1/3 s maximum; the longest step here, from 3.5
        // to 6 s, would otherwise be cut short.
        Time::maximumDeltaTime(100.0f);
        fired.clear();
        float value = 0;
        int passes = 0;
        auto get = [&] { return value; };
        auto set = [&](float v) { value = v; };
        Tween::Sequence()
            .AppendInterval(0.5f)
            .Append(Tween::To(get, set, 1.0f, 1.0f).ease(Ease::Linear))
            .Append(Tween::To(get, set, 3.0f, 1.0f).ease(Ease::Linear))
            .InsertCallback(1.75f, Note("mid"))
            .loops(2, c.type)
            .onStepComplete([&] { ++passes; });
        std::vector<float> seen;
        for (const float time : times) {
            // Steps by the difference, so each sample lands on its absolute time, including the
            // turn at 2.5 s.
            Step(time - Time::time());
            seen.push_back(value);
        }
        EXPECT_EQ(seen, c.samples) << static_cast<int>(c.type);
        EXPECT_EQ(passes, 2);
        // "mid" is at 1.75 s of a pass. Going back, Yoyo crosses it at 5 - 1.75 = 3.25 s, and that
        // crossing must count once too.
        EXPECT_EQ(Names(), (std::vector<std::string>{"mid", "mid"})) << "once per pass, both ways";
    }
}

TEST_F(SequenceTest, PrependShiftsEverythingLater) {
    float value = 0;
    ws::Sequence s = Tween::Sequence();
    // Each prepend goes in front of everything so far, so the calls read in reverse of the playing
    // order: tween to -1 (0 to 0.5 s), interval (to 1 s), "first" at 1 s, then the appended tween
    // until 2 s.
    s.Append(Tween::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f).ease(Ease::Linear))
        .PrependCallback(Note("first"))
        .PrependInterval(0.5f)
        .Prepend(Tween::To([&] { return value; }, [&](float v) { value = v; }, -1.0f, 0.5f).ease(Ease::Linear));
    EXPECT_FLOAT_EQ(s.Duration(), 2.0f);
    Step(0.25f);
    EXPECT_FLOAT_EQ(value, -0.5f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(value, -1.0f) << "holding through the interval";
    EXPECT_EQ(fired.size(), 0u);
    Step(0.5f);
    // A quarter of the way from -1 to 1 is -0.5.
    EXPECT_FLOAT_EQ(value, -0.5f) << "the appended step, now starting at 1 s, from where the first ended";
    EXPECT_EQ(Names(), std::vector<std::string>{"first"});
}

TEST_F(SequenceTest, KillByTargetReachesIntoSequences) {
    Transform& other = scene.CreateObject("other").transform();
    ws::Sequence s = Tween::Sequence();
    s.Append(Tween::Move(transform, {4, 0, 0}, 1.0f).ease(Ease::Linear))
        .Join(Tween::Move(other, {4, 0, 0}, 1.0f).ease(Ease::Linear))
        .Append(Tween::Scale(transform, 3.0f, 1.0f));
    Step(0.25f);
    // Kill by target must look inside sequences: it takes this transform's move and its later
    // scale, but leaves the joined move of the other object.
    Tween::Kill(transform);
    EXPECT_FALSE(Tween::IsTweening(transform));
    Step(2.0f);
    // Killed at 0.25 s of a linear move to 4, hence x = 1.
    EXPECT_TRUE(Near(transform.position(), {1, 0, 0})) << "stopped where it was killed";
    EXPECT_TRUE(Near(transform.localScale(), {1, 1, 1})) << "its later step is gone too";
    EXPECT_TRUE(Near(other.position(), {4, 0, 0})) << "the rest of the sequence plays on";

    other.position({0, 0, 0});
    Tween::Sequence().AppendInterval(0.5f).Append(Tween::Move(other, {2, 0, 0}, 1.0f));
    Step(0.1f);
    // With true the tween is brought to its end value first, even though the sequence is still in
    // its opening interval.
    Tween::Kill(other, true);
    EXPECT_TRUE(Near(other.position(), {2, 0, 0})) << "completed before it was killed, though not yet reached";
}

TEST_F(SequenceTest, DestroyedTargetInsideASequenceIsSkipped) {
    GameObject& doomed = scene.CreateObject("doomed");
    ws::Sequence s = Tween::Sequence();
    s.Append(Tween::Move(doomed.transform(), {1, 0, 0}, 1.0f)).Append(Tween::Move(transform, {1, 0, 0}, 1.0f));
    Step(0.5f);
    // Destroyed halfway through its own move. The sequence must not touch it again, yet the next
    // move still starts at 1 s and is done by 2 s.
    scene.DestroyImmediate(doomed);
    Step(2.0f);
    EXPECT_TRUE(Near(transform.position(), {1, 0, 0}));
    EXPECT_FALSE(s.isActive());
}

TEST_F(SequenceTest, StepsJoinOnlyBeforeTheSequenceStarts) {
    // Keeps messages below Error off stderr while the refusals are provoked; the level is a static
    // setting, so the last line puts it to Info for the tests that follow.
    Log::stderrLevel(Log::Level::Error);
    float value = 0;
    TweenHandle running = Tween::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f);
    Step(0.1f);
    ws::Sequence s = Tween::Sequence().Append(running);  // refused: the tween has started
    // A refused step adds no time, so the sequence stays empty.
    EXPECT_FLOAT_EQ(s.Duration(), 0.0f);
    Step(0.1f);
    s.Append(Tween::MoveX(transform, 1.0f, 1.0f));  // refused: the sequence has started
    EXPECT_FLOAT_EQ(s.Duration(), 0.0f);
    EXPECT_TRUE(running.isPlaying()) << "still runs on its own";

    ws::Sequence outer = Tween::Sequence();
    ws::Sequence inner = Tween::Sequence();
    outer.AppendInterval(1.0f).Append(inner);
    // Inner already belongs to outer; accepting this would make each contain the other, and
    // playing or measuring them would never end.
    inner.Append(outer);  // a loop of sequences is refused
    Step(0.1f);
    EXPECT_TRUE(outer.isPlaying()) << "outer still runs on its own";
    Log::stderrLevel(Log::Level::Info);
}

TEST_F(SequenceTest, NestedSequencesAndTheirOwnCallbacks) {
    ws::Sequence inner = Tween::Sequence();
    inner.Append(Tween::MoveX(transform, 1.0f, 1.0f).ease(Ease::Linear).onComplete(Note("move done")))
        .AppendCallback(Note("inner end"));
    Tween::Sequence().AppendCallback(Note("outer start")).Append(inner).AppendCallback(Note("outer end"));
    Step(0.5f);
    EXPECT_TRUE(Near(transform.position(), {0.5f, 0, 0}));
    Step(1.0f);
    // Three of these fall due at the same moment, 1 s. The inner sequence finishes its own
    // callbacks before the outer one goes on to the callback after it.
    EXPECT_EQ(Names(), (std::vector<std::string>{"outer start", "move done", "inner end", "outer end"}));
}

// A join starts with the last step added before it, whatever that step was and however it came.
TEST_F(SequenceTest, AJoinStartsWithTheStepAddedLast) {
    float value = 0;
    // A tween of `seconds` that notes the time the sequence reaches it.
    auto step = [&](const std::string& name, float seconds) {
        // onStart fires when the sequence reaches the tween, so Note() records the start time
        // actually used.
        return Tween::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, seconds).onStart(Note(name));
    };
    struct Case {
        const char* what;
        std::function<void(ws::Sequence&)> build;
        // In the order the steps start, which after a prepend differs from the order they were
        // added in.
        Fired starts;
    };
    // Take "after an interval": a runs 0 to 1 s and the interval 1 to 1.5 s. The join starts b
    // with the interval, at 1 s, and b lasts until 2 s. Append goes after whatever ends last, so c
    // starts at 2 s, not at 1.5.
    const Case cases[] = {
        {"after a tween", [&](ws::Sequence& s) { s.Append(step("a", 1)).Join(step("b", 0.5f)).Append(step("c", 0.5f)); },
         {{"a", 0}, {"b", 0}, {"c", 1}}},
        {"after a callback",
         [&](ws::Sequence& s) { s.Append(step("a", 1)).AppendCallback([] {}).Join(step("b", 0.5f)).Join(step("c", 0.5f)); },
         {{"a", 0}, {"b", 1}, {"c", 1}}},
        {"after an inserted callback",
         [&](ws::Sequence& s) { s.Append(step("a", 1)).InsertCallback(0.25f, [] {}).Join(step("b", 0.5f)); },
         {{"a", 0}, {"b", 0.25f}}},
        {"after an interval",
         [&](ws::Sequence& s) { s.Append(step("a", 1)).AppendInterval(0.5f).Join(step("b", 1)).Append(step("c", 0.25f)); },
         {{"a", 0}, {"b", 1}, {"c", 2}}},
        {"after an insert",
         [&](ws::Sequence& s) { s.Append(step("a", 1)).Insert(0.25f, step("b", 1)).Join(step("c", 0.5f)); },
         {{"a", 0}, {"b", 0.25f}, {"c", 0.25f}}},
        {"after a prepend",
         [&](ws::Sequence& s) { s.Append(step("a", 1)).Prepend(step("b", 0.5f)).Join(step("c", 0.25f)); },
         {{"b", 0}, {"c", 0}, {"a", 0.5f}}},
        {"after a prepended interval",
         [&](ws::Sequence& s) { s.Append(step("a", 1)).PrependInterval(0.5f).Join(step("b", 0.25f)); },
         {{"b", 0}, {"a", 0.5f}}},
    };
    for (const Case& c : cases) {
        // Clears tweens and clock left by the previous case, since expected starts count from 0.
        Tween::KillAll();
        Time::Reset();
        fired.clear();
        ws::Sequence s = Tween::Sequence();
        c.build(s);
        // 200 / 64 = 3.125 s, longer than any sequence in the table.
        Steps(200, 1.0f / 64);
        // Asserted rather than expected, because the loop below indexes both lists by the same
        // counter.
        ASSERT_EQ(fired.size(), c.starts.size()) << c.what;
        for (std::size_t i = 0; i < fired.size(); ++i) {
            EXPECT_EQ(fired[i].first, c.starts[i].first) << c.what;
            // Noted in the frame that reaches the step: within one 1/64 s frame of its start.
            EXPECT_NEAR(fired[i].second, c.starts[i].second, 1.0f / 64 + 1e-4f) << c.what << ", " << fired[i].first;
        }
    }
}

}  // namespace
}  // namespace ws

/*
 * Checks keyframe tracks, clips, and an animator that plays a controller's states on a scene
 * object. The first two tests work on tracks and clips alone; the rest share a fixture whose
 * object carries an animator and a listener that records events. A test adds states to the
 * controller, hands it to the animator, then moves time with direct steps, or in the last test
 * through the scene's update. It reads results from the object's pose and the recorded event
 * names. Time is global, so the fixture resets it before and after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/animation/AnimationEventListener.h"
#include "platform/animation/Animator.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "support/LogCapture.h"
#include "support/MathExpect.h"

namespace ws {
namespace {

using test::Near;

TEST(AnimationTrack, InterpolatesBetweenKeys) {
    // Keys are spaced unevenly, 1 s and then 2 s, so a time must be scaled by its own segment's
    // length: 2.0 lies halfway between keys 1 and 3 and gives y = 10.
    AnimationTrack line{"", AnimatedProperty::LocalPosition, KeyInterpolation::Linear,
                        {{0, {0, 0, 0}}, {1, {10, 0, 0}}, {3, {10, 20, 0}}}};
    AnimationTrack smooth = line;
    smooth.interpolation = KeyInterpolation::Smooth;
    // Evenly spaced keys on a straight line give a middle tangent of (2 - 0) / 2 = 1 per second.
    // With flat ends, the curve still leaves the line by 0.125 at the middle of each segment,
    // below it in the first and above it in the second.
    AnimationTrack straight{"", AnimatedProperty::LocalPosition, KeyInterpolation::Smooth,
                            {{0, {0, 0, 0}}, {1, {1, 0, 0}}, {2, {2, 0, 0}}}};
    struct Case {
        const AnimationTrack& track;
        float time;
        Vec3 expected;
    };
    const Case cases[] = {
        {line, -1.0f, {0, 0, 0}},    // before the first key: its value
        {line, 0.25f, {2.5f, 0, 0}},
        {line, 2.0f, {10, 10, 0}},
        {line, 5.0f, {10, 20, 0}},   // after the last key: its value
        {smooth, 0.0f, {0, 0, 0}},
        {smooth, 1.0f, {10, 0, 0}},  // passes through every key
        // First segment: flat start, the middle key's tangent (10, 20) / 3 per second.
        {smooth, 0.5f, {5.0f - 0.125f * 10.0f / 3.0f, -0.125f * 20.0f / 3.0f, 0}},
        {straight, 1.5f, {1.5f + 0.125f, 0, 0}},  // the middle tangent follows the line, the end is flat
        {straight, 0.5f, {0.5f - 0.125f, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Near(c.track.Evaluate(c.time), c.expected, 1e-4f)) << "at " << c.time;

    // With two flat ends the curve is 3t² - 2t³, so at 0.25 it gives 0.1875 - 0.03125 = 0.15625
    // where a straight line would give 0.25.
    AnimationTrack two{"", AnimatedProperty::LocalPosition, KeyInterpolation::Smooth, {{0, {0, 0, 0}}, {1, {1, 0, 0}}}};
    EXPECT_NEAR(two.Evaluate(0.25f).x, 0.15625f, 1e-5f) << "two keys with flat tangents ease in and out";
    // A track without keys has nothing to interpolate and yields zero.
    EXPECT_TRUE(Near(AnimationTrack{}.Evaluate(1), Vec3::zero()));
}

TEST(AnimationClip, KeepsKeysAndEventsInTimeOrder) {
    AnimationClip clip("c", 2);
    // The keys are passed in reverse on purpose; the clip has to sort them, since evaluation looks
    // for the keys on either side of a time.
    const auto& track = clip.AddTrack("", AnimatedProperty::LocalScale, {{1, {1, 1, 1}}, {0, {0, 0, 0}}});
    EXPECT_EQ(track.keys.front().time, 0);
    // Two events share the time 1.0. They must keep the order they were added in, b before c,
    // while the earlier "a" moves ahead of both.
    clip.AddEvent(1.0f, "b");
    clip.AddEvent(0.5f, "a");
    clip.AddEvent(1.0f, "c");
    ASSERT_EQ(clip.events().size(), 3u);
    EXPECT_EQ(clip.events()[0].name, "a");
    EXPECT_EQ(clip.events()[1].name, "b");
    EXPECT_EQ(clip.events()[2].name, "c");
    test::LogCapture log;
    // A negative length is raised to 0 and leaves a log line that mentions the length.
    clip.length(-1);
    EXPECT_EQ(clip.length(), 0);
    EXPECT_TRUE(log.Logged("length"));
}

// Writes down every event it hears, with the state and time the animator was at.
class Recorder : public Behaviour<Recorder>, public AnimationEventListener {
public:
    std::vector<std::string> heard;
    std::string playOn;     // an event that sends the animator to `playState`
    std::string playState;
    void OnAnimationEvent(const std::string& name) override {
        heard.push_back(name);
        // This calls back into the animator while it is still delivering events, which is the
        // re-entrant case the listener test needs. `playOn` starts empty, and the event names made
        // by `Clip` all begin with "e", so by default nothing is played.
        if (name == playOn) GetComponent<Animator>()->Play(playState);
    }
};

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override { Time::Reset(); }
    void TearDown() override { Time::Reset(); }

    /// A clip moving the object along x from 0 to its length, with events "e<time>".
    static std::shared_ptr<AnimationClip> Clip(std::string name, float length, bool loop, std::vector<float> events) {
        auto clip = AnimationClip::Create(std::move(name), length, loop);
        // The object covers one unit per clip second, so x reads directly as the time within the
        // clip.
        clip->AddTrack("", AnimatedProperty::LocalPosition, {{0, {0, 0, 0}}, {length, {length, 0, 0}}},
                       KeyInterpolation::Linear);
        // The name holds the time in tenths, cut to a whole number: 0.5 becomes "e5" and 1.0
        // becomes "e10". Use times in whole tenths, or two events may share a name.
        for (float t : events) clip->AddEvent(t, "e" + std::to_string(static_cast<int>(t * 10)));
        return clip;
    }

    // Drives the animator directly, without the scene or the global clock, so the step sizes are
    // exactly those the test gives.
    void Steps(int frames, float seconds) {
        for (int i = 0; i < frames; ++i) animator.Advance(seconds);
    }
    float x() const { return object.transform().localPosition().x; }

    Scene scene;
    // The members below depend on their order: the scene must exist before the object, and the
    // object before its components.
    GameObject& object = scene.CreateObject("hero");
    Recorder& recorder = object.AddComponent<Recorder>();
    Animator& animator = object.AddComponent<Animator>();
    std::shared_ptr<AnimatorController> controller = AnimatorController::Create();
};

TEST_F(AnimatorTest, FiresEachEventOncePerCrossingInTimeOrder) {
    // The events are given out of time order, so the expected names also show that the clip sorts
    // them.
    controller->AddState("once", Clip("once", 1.0f, false, {0.0f, 0.5f, 0.3f, 1.0f}));
    animator.controller(controller);
    EXPECT_EQ(animator.currentState(), "once");
    EXPECT_TRUE(recorder.heard.empty()) << "events wait for the first advance";

    Steps(1, 0.0f);
    EXPECT_EQ(recorder.heard, (std::vector<std::string>{"e0"})) << "a state's start fires its events at 0";
    Steps(3, 0.1f);  // 0.3 reached exactly
    EXPECT_EQ(recorder.heard, (std::vector<std::string>{"e0", "e3"}));
    // Standing still on 0.3 must not fire "e3" a second time: an event belongs to the step that
    // reaches it, not to the next one that starts there.
    Steps(1, 0.0f);
    Steps(1, 5.0f);  // one long frame crosses the rest, in order, and stops at the end
    EXPECT_EQ(recorder.heard, (std::vector<std::string>{"e0", "e3", "e5", "e10"}));
    EXPECT_FLOAT_EQ(x(), 1.0f);
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 1.0f);
    EXPECT_FALSE(animator.IsPlaying());
    Steps(3, 1.0f);
    EXPECT_EQ(recorder.heard.size(), 4u) << "a finished clip fires nothing more";
}

TEST_F(AnimatorTest, LoopsWrapThePoseAndFireEveryCycle) {
    controller->AddState("spin", Clip("spin", 1.0f, true, {0.0f, 0.5f}));
    animator.controller(controller);
    // This first step also fires the event at 0, which accounts for the first "e0" in the list
    // below.
    Steps(1, 0.25f);
    EXPECT_FLOAT_EQ(x(), 0.25f);
    Steps(1, 1.0f);  // to 1.25: crosses 0.5, the wrap (0 again), stops past it
    EXPECT_EQ(recorder.heard, (std::vector<std::string>{"e0", "e5", "e0"}));
    EXPECT_NEAR(x(), 0.25f, 1e-5f);
    EXPECT_NEAR(animator.normalizedTime(), 0.25f, 1e-5f);
    recorder.heard.clear();
    // Time goes from 1.25 to 4.25 and passes 1.5, 2, 2.5, 3, 3.5 and 4, so each cycle gives "e5"
    // and then the wrap's "e0".
    Steps(1, 3.0f);  // three whole cycles in one frame
    EXPECT_EQ(recorder.heard, (std::vector<std::string>{"e5", "e0", "e5", "e0", "e5", "e0"}));
    EXPECT_TRUE(animator.IsPlaying());
}

TEST_F(AnimatorTest, ChainsToTheNextStateCarryingTheTimeOver) {
    // The last two arguments are the state's speed and the state that follows when its clip ends.
    controller->AddState("intro", Clip("intro", 1.0f, false, {1.0f}), 2.0f, "idle");
    controller->AddState("idle", Clip("idle", 4.0f, true, {0.0f}));
    animator.controller(controller);
    EXPECT_TRUE(animator.IsPlaying());
    Steps(1, 0.25f);  // twice as fast: halfway
    EXPECT_FLOAT_EQ(x(), 0.5f);
    // Half a clip second is left, which takes 0.25 s at double speed. The remainder is carried
    // over in real seconds and played at idle's own speed of 1, so x ends at 0.25 and not 0.5.
    Steps(1, 0.5f);  // the intro ends after 0.25 s; the other 0.25 s play in idle
    EXPECT_EQ(animator.currentState(), "idle");
    EXPECT_EQ(recorder.heard, (std::vector<std::string>{"e10", "e0"}));
    EXPECT_NEAR(x(), 0.25f, 1e-5f);
}

TEST_F(AnimatorTest, PlayRestartsAndUnknownStatesAreIgnored) {
    controller->AddState("a", Clip("a", 2.0f, false, {0.0f}));
    controller->AddState("b", Clip("b", 4.0f, false, {}));
    animator.controller(controller);
    Steps(1, 1.0f);
    animator.Play("a");
    EXPECT_FLOAT_EQ(x(), 0.0f) << "Play sets the pose at once";
    // Play itself sets only the pose; the event at 0 waits for an advance, even one of zero
    // length.
    Steps(1, 0.0f);
    EXPECT_EQ(recorder.heard, (std::vector<std::string>{"e0", "e0"})) << "the same state starts afresh";

    // The start is a fraction of the clip, not seconds: 0.5 of 4 s puts x at 2.
    animator.Play("b", 0.5f);
    EXPECT_FLOAT_EQ(x(), 2.0f);
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 0.5f);

    test::LogCapture log;
    animator.Play("missing");
    // The second request repeats the same name to show that a call made every frame would not
    // flood the log. The current state stays as it was.
    animator.Play("missing");
    EXPECT_EQ(animator.currentState(), "b");
    EXPECT_EQ(log.lines().size(), 1u) << "an unknown state is logged once";
    EXPECT_TRUE(log.Logged("missing"));
}

TEST_F(AnimatorTest, AListenerThatPlaysAnotherStateEndsTheOldOnesEvents) {
    controller->AddState("a", Clip("a", 1.0f, false, {0.2f, 0.4f}));
    controller->AddState("b", Clip("b", 1.0f, false, {0.0f}));
    recorder.playOn = "e2";
    recorder.playState = "b";
    animator.controller(controller);
    // The step would cross both 0.2 and 0.4. The switch at "e2" drops "e4", and b's own event at 0
    // is held back until the next advance.
    Steps(1, 0.5f);
    EXPECT_EQ(recorder.heard, (std::vector<std::string>{"e2"}));
    EXPECT_EQ(animator.currentState(), "b");
    Steps(1, 0.1f);
    EXPECT_EQ(recorder.heard, (std::vector<std::string>{"e2", "e0"}));
}

TEST_F(AnimatorTest, FindsTargetsLazilyAndOutlivesThem) {
    auto clip = AnimationClip::Create("ui", 1.0f);
    // Track paths are relative to the animator's object: names joined by slashes lead down to
    // descendants, and the empty path means the object itself.
    clip->AddTrack("arm/hand", AnimatedProperty::LocalEulerAngles, {{0, {0, 0, 0}}, {1, {0, 0, 90}}},
                   KeyInterpolation::Linear);
    clip->AddTrack("badge", AnimatedProperty::AnchoredPosition, {{0, {0, 0, 0}}, {1, {10, 20, 0}}},
                   KeyInterpolation::Linear);
    clip->AddTrack("", AnimatedProperty::LocalScale, {{0, {1, 1, 1}}, {1, {2, 2, 2}}}, KeyInterpolation::Linear);
    controller->AddState("s", clip);
    animator.controller(controller);  // before the children exist

    GameObject& arm = scene.CreateObject("arm", &object.transform());
    GameObject& hand = scene.CreateObject("hand", &arm.transform());
    GameObject& badge = scene.CreateUIObject("badge", &object.transform());
    Steps(1, 0.5f);
    EXPECT_TRUE(Near(hand.transform().localEulerAngles(), {0, 0, 45}, 1e-3f));
    // The anchored position takes only x and y of the keyed value, here half of (10, 20).
    EXPECT_EQ(badge.rectTransform()->anchoredPosition(), Vec2(5, 10));

    // This destroys the hand along with its parent, so the first track loses its target. The
    // advance must skip that track and still apply the scale, 1.75 at 0.75 s.
    scene.DestroyImmediate(arm);
    Steps(1, 0.25f);
    EXPECT_TRUE(Near(object.transform().localScale(), Vec3(1.75f, 1.75f, 1.75f)));
}

TEST_F(AnimatorTest, CopiesDeliverEventsToTheirOwnListeners) {
    controller->AddState("s", Clip("s", 1.0f, false, {0.5f}));
    animator.controller(controller);
    GameObject& copy = scene.Instantiate(object);
    // Only the copy is advanced. If it still held the original's listener or transform, the
    // recorder of the original would hear "e5".
    copy.GetComponent<Animator>()->Advance(0.75f);
    EXPECT_EQ(copy.GetComponent<Recorder>()->heard, (std::vector<std::string>{"e5"}));
    EXPECT_TRUE(recorder.heard.empty());
    EXPECT_FLOAT_EQ(copy.transform().localPosition().x, 0.75f);
}

TEST_F(AnimatorTest, UpdateFollowsGameTimeOrUnscaledTime) {
    controller->AddState("s", Clip("s", 10.0f, false, {}));
    animator.controller(controller);
    animator.speed(2.0f);
    Time::timeScale(0.5f);
    Time::Advance(0.2f);
    // Start runs before the first Update, the order in which the frame loop calls them.
    scene.RunStart();
    scene.RunUpdate();
    EXPECT_NEAR(x(), 0.2f, 1e-5f);  // 0.2 s x 0.5 scale x 2 speed
    animator.useUnscaledTime(true);
    Time::timeScale(0.0f);
    // Game time stands still at scale 0, yet the animator moves on by 0.2 s x 2 speed = 0.4, from
    // 0.2 to 0.6.
    Time::Advance(0.2f);
    scene.RunUpdate();
    EXPECT_NEAR(x(), 0.6f, 1e-5f);
}

}  // namespace
}  // namespace ws

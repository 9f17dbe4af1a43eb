/*
 * Checks that an audio source and the output it plays through agree on what is sounding, for how
 * long, and how loudly. The fixture installs a silent output that remembers each voice it makes,
 * and then runs frames by hand: the clock moves first, then components start and update, then
 * destroyed objects are flushed. Tests compare the source's own view, its time and playing state,
 * with the voices in the output. The last test exercises the silent output without a source. The
 * clock and the current output are global, so both are put back after use.
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioOutput.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "support/LogCapture.h"

namespace ws {
namespace {

constexpr int kRate = AudioClip::kDefaultSampleRate;

std::shared_ptr<AudioClip> Clip(float seconds) {
    // The sample count is cut to a whole number, and the constant 0.25 lies within the allowed
    // range, so creating the clip logs no warning that could disturb a test's log checks.
    return AudioClip::Create("test", std::vector<float>(static_cast<size_t>(seconds * kRate), 0.25f));
}

// The null output, remembering every voice it made so tests can look at them.
class WatchedOutput : public NullAudioOutput {
public:
    VoiceId CreateVoice(std::shared_ptr<const AudioClip> clip) override {
        // The clip is moved into the base call, so it must not be used after this line.
        const VoiceId voice = NullAudioOutput::CreateVoice(std::move(clip));
        made.push_back(voice);
        return voice;
    }
    int playingCount() const {
        int playing = 0;
        // Handles stay in the list after their voices are destroyed. That works because the output
        // reports a dead handle as not playing.
        for (const VoiceId voice : made) playing += isPlaying(voice) ? 1 : 0;
        return playing;
    }
    std::vector<VoiceId> made;
};

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        auto watched = std::make_unique<WatchedOutput>();
        // The raw pointer must be taken before the move; from then on `AudioOutput` owns the
        // object and the fixture only borrows it.
        output = watched.get();
        AudioOutput::use(std::move(watched));
    }
    void TearDown() override {
        // This runs before the fixture's members are destroyed, so the scene and its sources still
        // exist when the output is reset.
        AudioOutput::Reset();
        Time::Reset();
    }

    // Frames as the frame loop runs them, as far as sound cares: time, Start, Update, the destroy queue.
    void Run(float seconds, float frame = 0.1f) {
        // The small margin absorbs rounding in the summed frame times, so that 0.4 s at 0.1 s a
        // frame gives four frames and never a fifth.
        for (float run = 0.0f; run < seconds - 1e-4f; run += frame) {
            Time::Advance(frame);
            scene.RunStart();
            scene.RunUpdate();
            scene.FlushDestroyed(Time::time());
        }
    }

    // The scene owns the object and its source; the reference holds until that object is
    // destroyed.
    AudioSource& MakeSource(float clipSeconds = 0.5f) {
        return scene.CreateObject("speaker").AddComponent<AudioSource>(Clip(clipSeconds));
    }

    WatchedOutput* output = nullptr;
    Scene scene;
};

TEST_F(AudioSourceTest, PlaysUntilTheClipRunsOutThenStopsAndFreesItsVoice) {
    AudioSource& source = MakeSource(0.5f);
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    Run(0.4f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.4f, 1e-4f);
    EXPECT_EQ(output->playingCount(), 1) << "the output keeps the same time";
    // This brings the total to 0.6 s, past the end of the 0.5 s clip. The source notices in its
    // update, rewinds to 0 and gives the voice back.
    Run(0.2f);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.0f);
    EXPECT_EQ(output->voiceCount(), 0);
}

// Plays its neighbour from its own Update, as game code does, before the source's Update runs.
class Starter : public Behaviour<Starter> {
protected:
    void Update() override {
        // The exchange clears the flag as it reads it, so Play is called in the first update only.
        if (std::exchange(pending_, false)) GetComponent<AudioSource>()->Play();
    }

private:
    bool pending_ = true;
};

TEST_F(AudioSourceTest, AClipStartedDuringAFrameCountsFromTheNext) {
    GameObject& object = scene.CreateObject("speaker");
    // The starter is added before the source so that it updates first. The source then updates in
    // the very frame it was started in, after the clock has already moved, and must not count that
    // frame's 0.1 s.
    object.AddComponent<Starter>();
    AudioSource& source = object.AddComponent<AudioSource>(Clip(0.5f));
    Run(0.1f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.0f);
    Run(0.1f);
    EXPECT_NEAR(source.time(), 0.1f, 1e-4f);
    EXPECT_NEAR(output->position(output->made[0]), 0.1 * kRate, 1.0) << "in step with the output";
}

TEST_F(AudioSourceTest, ALoopKeepsPlayingAndItsTimeWraps) {
    AudioSource& source = MakeSource(0.5f);
    source.loop(true);
    source.Play();
    // 1.2 s is two full passes of 0.5 s plus 0.2 s.
    Run(1.2f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.2f, 1e-3f);
    EXPECT_EQ(output->playingCount(), 1);
}

TEST_F(AudioSourceTest, PauseHoldsTheTimeAndUnPauseGoesOnFromThere) {
    AudioSource& source = MakeSource(0.5f);
    source.Play();
    Run(0.2f);
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    // The wait is twice the clip's length, so a clock that kept running during the pause would
    // show.
    Run(1.0f);
    EXPECT_NEAR(source.time(), 0.2f, 1e-4f);
    EXPECT_EQ(output->playingCount(), 0);

    source.UnPause();
    EXPECT_TRUE(source.isPlaying());
    Run(0.2f);
    EXPECT_NEAR(source.time(), 0.4f, 1e-4f);
    EXPECT_EQ(output->playingCount(), 1);
    // Played time is now 0.2 + 0.2 + 0.2 = 0.6 s, over the clip's 0.5 s, with the paused second
    // left out.
    Run(0.2f);
    EXPECT_FALSE(source.isPlaying()) << "the pause did not lengthen the clip";
}

TEST_F(AudioSourceTest, PlayRestartsAndStopRewinds) {
    AudioSource& source = MakeSource(0.5f);
    source.Play();
    Run(0.3f);
    source.Play();
    EXPECT_FLOAT_EQ(source.time(), 0.0f);
    Run(0.3f);
    EXPECT_TRUE(source.isPlaying()) << "restarted at 0, so 0.3 s in";
    // A restart must not leave the earlier voice behind, or the sound would be heard twice.
    EXPECT_EQ(output->voiceCount(), 1);

    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.0f);
    source.UnPause();
    EXPECT_FALSE(source.isPlaying()) << "a stopped source does not unpause";
    EXPECT_EQ(output->voiceCount(), 0);
}

TEST_F(AudioSourceTest, TheClockRunsInRealTimeAtThePitch) {
    struct Case {
        float timeScale, pitch, run;
        bool playing;
    };
    // What counts is run x pitch against the 0.5 s clip, whatever the time scale: 0.3 s at pitch 2
    // is 0.6 and has ended, while 0.9 s at pitch 0.5 is 0.45 and still plays. The scales 0 and 0.2
    // end just as scale 1 does.
    const Case cases[] = {
        {1.0f, 1.0f, 0.4f, true},  {1.0f, 1.0f, 0.6f, false}, {0.0f, 1.0f, 0.6f, false},
        {0.2f, 1.0f, 0.6f, false}, {1.0f, 2.0f, 0.3f, false}, {1.0f, 0.5f, 0.9f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("time scale " + std::to_string(c.timeScale) + ", pitch " + std::to_string(c.pitch));
        AudioSource& source = MakeSource(0.5f);
        Time::timeScale(c.timeScale);
        source.pitch(c.pitch);
        source.Play();
        Run(c.run);
        EXPECT_EQ(source.isPlaying(), c.playing);
        EXPECT_EQ(output->isPlaying(output->made.back()), c.playing) << "the output agrees";
        // Each case makes its own source, so the old one goes before the next begins.
        scene.DestroyImmediate(source.gameObject());
        Time::timeScale(1.0f);
    }
}

TEST_F(AudioSourceTest, OneShotsOverlapOnTheirOwnVoicesAndLeaveTheClipAlone) {
    AudioSource& source = MakeSource(0.5f);
    const auto shot = Clip(0.25f);
    source.PlayOneShot(shot);
    source.PlayOneShot(shot, 0.5f);
    // The playing state speaks for the source's main clip only, so two sounding one-shots leave it
    // false.
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(output->playingCount(), 2);

    source.Play();
    source.PlayOneShot(shot);
    EXPECT_TRUE(source.isPlaying());
    // Two earlier one-shots, the clip and a third one-shot make four voices.
    EXPECT_EQ(output->playingCount(), 4);
    // After 0.3 s the 0.25 s one-shots are over, while the clip has 0.2 s left.
    Run(0.3f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(output->voiceCount(), 1) << "finished one-shots give their voices back";

    source.PlayOneShot(shot);
    source.Stop();
    EXPECT_EQ(output->voiceCount(), 0) << "Stop silences one-shots too";
}

TEST_F(AudioSourceTest, VolumeMuteAndOneShotScaleReachTheOutput) {
    AudioSource& source = MakeSource(0.5f);
    source.volume(0.5f);
    source.Play();
    source.PlayOneShot(Clip(0.25f), 0.5f);
    // Voices are listed in the order they were made, so the clip comes first because Play was
    // called first.
    const VoiceId clip = output->made[0], shot = output->made[1];
    EXPECT_FLOAT_EQ(output->volume(clip), 0.5f);
    // A one-shot's loudness is its own scale times the source's volume, 0.5 x 0.5.
    EXPECT_FLOAT_EQ(output->volume(shot), 0.25f);
    source.mute(true);
    EXPECT_FLOAT_EQ(output->volume(clip), 0.0f);
    EXPECT_FLOAT_EQ(output->volume(shot), 0.0f);
    // 0.2 s is short enough for the 0.25 s one-shot to be alive still, so unmuting can be checked
    // on it.
    Run(0.2f);
    EXPECT_TRUE(source.isPlaying()) << "muted, not stopped";
    source.mute(false);
    EXPECT_FLOAT_EQ(output->volume(shot), 0.25f);
    // Volume is limited to 1 at the top.
    source.volume(3.0f);
    EXPECT_FLOAT_EQ(source.volume(), 1.0f);
}

TEST_F(AudioSourceTest, DisablingPausesEverythingAndEnablingGoesOn) {
    AudioSource& source = MakeSource(0.5f);
    GameObject& object = source.gameObject();
    source.Play();
    source.PlayOneShot(Clip(0.25f));
    Run(0.1f);
    object.SetActive(false);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(output->playingCount(), 0);
    // This outlasts both sounds, which had 0.4 s and 0.15 s left, so they survive only if being
    // inactive halts their time.
    Run(1.0f);
    object.SetActive(true);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.1f, 1e-4f);
    EXPECT_EQ(output->playingCount(), 2) << "the one-shot goes on too";

    source.enabled(false);
    EXPECT_FALSE(source.isPlaying());
    source.enabled(true);
    EXPECT_TRUE(source.isPlaying());

    // Two reasons for silence overlap here. Enabling lifts only the pause that disabling caused,
    // not the one asked for by the caller.
    source.Pause();
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_FALSE(source.isPlaying()) << "paused by hand stays paused";
}

TEST_F(AudioSourceTest, DestroyingSilencesAndFreesEveryVoice) {
    AudioSource& source = MakeSource(0.5f);
    source.loop(true);
    source.Play();
    source.PlayOneShot(Clip(0.25f));
    // The object is only queued here; the flush at the end of the frame in `Run` removes it. The
    // clip loops, so it could not have ended by itself.
    scene.Destroy(source.gameObject());
    Run(0.1f);
    EXPECT_EQ(output->voiceCount(), 0);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenFirstEnabled) {
    GameObject& object = scene.CreateObject("speaker");
    // Adding the source to an inactive object leaves time to set the flag before it is first
    // enabled. Playback then starts within the activation, without waiting for a frame.
    object.SetActive(false);
    AudioSource& source = object.AddComponent<AudioSource>(Clip(0.5f));
    source.playOnAwake(true);
    EXPECT_FALSE(source.isPlaying());
    object.SetActive(true);
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioSourceTest, CopiesTakeTheSettingsAndNotThePlayback) {
    AudioSource& source = MakeSource(0.5f);
    source.volume(0.3f);
    source.pitch(1.5f);
    source.loop(true);
    source.mute(true);
    source.Play();
    Run(0.2f);
    AudioSource& copy = scene.Instantiate(source);
    // The clip is shared between the two sources, not duplicated.
    EXPECT_EQ(copy.clip(), source.clip());
    EXPECT_FLOAT_EQ(copy.volume(), 0.3f);
    EXPECT_FLOAT_EQ(copy.pitch(), 1.5f);
    EXPECT_TRUE(copy.loop());
    EXPECT_TRUE(copy.mute());
    EXPECT_FALSE(copy.isPlaying());
    EXPECT_FLOAT_EQ(copy.time(), 0.0f);
    copy.Stop();
    EXPECT_TRUE(source.isPlaying()) << "the copy shares no voice with the original";
}

TEST_F(AudioSourceTest, RefusesToPlayWithoutAClipOrWhileDisabled) {
    test::LogCapture log;
    AudioSource& none = scene.CreateObject("silent").AddComponent<AudioSource>();
    none.Play();
    EXPECT_FALSE(none.isPlaying());
    EXPECT_TRUE(log.Logged("'silent' cannot play: it has no clip"));

    // An empty clip is refused separately from a missing one: it has a clip object but nothing to
    // play.
    AudioSource& empty = scene.CreateObject("empty").AddComponent<AudioSource>(AudioClip::Create("nothing", {}));
    empty.Play();
    EXPECT_FALSE(empty.isPlaying());
    EXPECT_TRUE(log.Logged("its clip is empty"));

    AudioSource& disabled = MakeSource();
    disabled.enabled(false);
    disabled.Play();
    EXPECT_FALSE(disabled.isPlaying());
    EXPECT_TRUE(log.Logged("disabled"));
    // None of the three refusals may leave a voice behind in the output.
    EXPECT_EQ(output->voiceCount(), 0);
}

TEST_F(AudioSourceTest, ANewOutputTakesOverAPlayingClipWhereItWas) {
    AudioSource& source = MakeSource(0.5f);
    source.Play();
    Run(0.2f);
    auto replacement = std::make_unique<WatchedOutput>();
    WatchedOutput& next = *replacement;
    // From here on the test looks at `next`, since `output` still refers to the former output.
    AudioOutput::use(std::move(replacement));
    // The source finds the new output during its update and starts a voice there at its current
    // place. The clock has already moved by then, so the position still reads 0.2 s at the end of
    // the frame.
    Run(0.1f);
    EXPECT_TRUE(source.isPlaying());
    ASSERT_EQ(next.made.size(), 1u);
    EXPECT_NEAR(next.position(next.made[0]), 0.2 * kRate, 1.0) << "restarted at 0.2 s, in the frame the change was seen";
    Run(0.3f);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(next.voiceCount(), 0);
}

TEST(NullAudioOutput, KeepsTimeOnTheUnscaledClock) {
    // This test has no fixture, so it resets the shared clock itself, here and at the end.
    Time::Reset();
    NullAudioOutput output;
    const VoiceId voice = output.CreateVoice(Clip(0.5f));
    ASSERT_NE(voice, VoiceId::None);
    EXPECT_FALSE(output.isPlaying(voice)) << "a new voice waits";
    // The start is given in samples: a quarter of a second in, so 0.2 s later the position is 0.45
    // s.
    output.Play(voice, kRate / 4);
    Time::timeScale(0.0f);
    Time::Advance(0.2f);
    EXPECT_TRUE(output.isPlaying(voice));
    EXPECT_NEAR(output.position(voice), 0.45 * kRate, 1.0);
    output.Pause(voice);
    Time::Advance(0.2f);
    EXPECT_FALSE(output.isPlaying(voice));
    EXPECT_NEAR(output.position(voice), 0.45 * kRate, 1.0);
    output.UnPause(voice);
    // 0.45 + 0.1 = 0.55 s passes the 0.5 s end, with the 0.2 s spent paused not counted.
    Time::Advance(0.1f);
    EXPECT_FALSE(output.isPlaying(voice)) << "ran out from a quarter in";

    // The voice ran out but was not destroyed, so it can be set up anew and played again.
    output.loop(voice, true);
    output.pitch(voice, 2.0f);
    output.Play(voice, 0);
    Time::Advance(0.3f);
    EXPECT_TRUE(output.isPlaying(voice));
    EXPECT_NEAR(output.position(voice), 0.1 * kRate, 1.0) << "0.6 s at double speed, wrapped";

    output.Stop(voice);
    EXPECT_FALSE(output.isPlaying(voice));
    output.DestroyVoice(voice);
    output.Play(voice, 0);  // a dead handle is ignored
    EXPECT_FALSE(output.isPlaying(voice));
    // Without a clip there is nothing to play, so no voice is made.
    EXPECT_EQ(output.CreateVoice(nullptr), VoiceId::None);
    Time::Reset();
}

}  // namespace
}  // namespace ws

/*
 * Calls the operations of Effect and checks what is heard, felt and shown: audio sources and
 * voices, recorded haptic pulses, and particle systems. Time moves only when a test steps the
 * frame loop or advances the clock, so delays can be measured to the frame. Clock, tweens,
 * storage, haptics and audio output are global; the fixture resets them at both ends, and the
 * seeded random generator keeps the drawn values repeatable.
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "content/looks/GameSounds.h"
#include "content/scene/EffectRig.h"
#include "core/Data.h"
#include "effects/Effect.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/NullAudioOutput.h"
#include "platform/engine/FrameLoop.h"
#include "platform/haptics/HapticRecorder.h"
#include "platform/haptics/Haptics.h"
#include "platform/scene/Scene.h"
#include "platform/storage/Storage.h"
#include "platform/system/Random.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "support/MathExpect.h"

namespace ws {
namespace {

// Remembers the voices made, so one-shots can be counted and their volumes read.
class VoiceLog : public NullAudioOutput {
public:
    // The base class gets its own copy of the shared pointer first, and the parameter is moved
    // into the record afterwards. In the other order the base would receive an empty clip.
    VoiceId CreateVoice(std::shared_ptr<const AudioClip> clip) override {
        const VoiceId voice = NullAudioOutput::CreateVoice(clip);
        made.push_back({voice, std::move(clip)});
        return voice;
    }
    struct Made {
        VoiceId voice;
        std::shared_ptr<const AudioClip> clip;
    };
    std::vector<Made> made;
};

class EffectTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Tween::KillAll();
        Storage::Reset();
        Haptics::Reset();
        Random::seed(7);
        auto output = std::make_unique<VoiceLog>();
        // Taken before ownership passes to AudioOutput. The pointer does not own the log and is
        // valid only while that output stays installed.
        voices = output.get();
        AudioOutput::use(std::move(output));
        effect = &EffectRig::Create(scene);
    }
    void TearDown() override {
        scene.Build();  // ends every object while the output they play on is still installed
        AudioOutput::Reset();
        Haptics::Reset();
        Storage::Reset();
        Tween::KillAll();
        Time::Reset();
    }

    // Casting to a reference throws if the installed device is not a recorder, so a wrong setup
    // fails at once.
    HapticRecorder& pulses() { return dynamic_cast<HapticRecorder&>(Haptics::device()); }
    void Frames(int count) {
        // Going by the times noted in the tests, a step is a sixtieth of a second: 3 frames make
        // 0.05 s and 290 make 4.83 s.
        for (int i = 0; i < count; ++i) loop.Step(FrameLoop::kHeadlessFrameTime);
    }

    Scene scene;
    // Built from the scene, so it has to be declared after it.
    FrameLoop loop{scene};
    VoiceLog* voices = nullptr;
    Effect* effect = nullptr;
};

TEST_F(EffectTest, ComesToRestOutOfViewWithItsSystemsWarmedUpAndIsTheActiveOne) {
    EXPECT_TRUE(test::Near(effect->transform().position(), {0, 0, -10}));
    // The shared systems hold one particle left from warming up. The cut system is a template that
    // gets copied, and a particle in it would be out of place.
    for (ParticleSystem* warmed : {effect->grind.get(), effect->frontal.get(), effect->sharpen.get(), effect->unlock.get()})
        EXPECT_EQ(warmed->particleCount(), 1) << warmed->gameObject().name();
    EXPECT_EQ(effect->cut->particleCount(), 0) << "templates stay empty";
    EXPECT_EQ(Effect::active(), effect);

    scene.DestroyImmediate(effect->gameObject());
    EXPECT_EQ(Effect::active(), nullptr);
    // The null result above must not be final: the next request has to find the newly created
    // effect.
    Effect& next = EffectRig::Create(scene);
    EXPECT_EQ(Effect::active(), &next) << "a destroyed effect is forgotten and the scene searched again";
}

TEST_F(EffectTest, TheRigWiresEverySystemAndEverySoundToItsClip) {
    for (const Ref<ParticleSystem>* system : {&effect->grind, &effect->frontal, &effect->sharpen, &effect->cut,
                                              &effect->liquid, &effect->unlock, &effect->handleSparks})
        EXPECT_TRUE(*system);
    // Pointers to members name a field without an object; the effect is supplied where the loop
    // applies them.
    const std::pair<Ref<AudioSource> Effect::*, const char*> sounds[] = {
        {&Effect::grindSound, "grind"},     {&Effect::sharpenSound, "sharpen"}, {&Effect::slashSound, "swish"},
        {&Effect::cutSound, "slice"},       {&Effect::handleSound, "clank"},    {&Effect::clickSound, "click"},
        {&Effect::closeSound, "close"},     {&Effect::lockedSound, "locked"},   {&Effect::rewardSound, "coin"},
        {&Effect::moneySound, "coins"},     {&Effect::victorySound, "fanfare"}, {&Effect::failSound, "fail"},
        {&Effect::moneyTextSound, "jingle"}, {&Effect::unlockSound, "chime"},
    };
    for (const auto& [field, clip] : sounds) {
        SCOPED_TRACE(clip);
        const Ref<AudioSource>& source = effect->*field;
        // Stops here when a source is missing, because the next line dereferences it.
        ASSERT_TRUE(source);
        EXPECT_EQ(source->clip(), GameSounds::Get(clip));
    }
    EXPECT_TRUE(effect->grindSound->loop()) << "the grinding runs as long as the contact";
}

TEST_F(EffectTest, EveryOperationPlaysItsSoundAndPulseUnderTheSettings) {
    using Source = Ref<AudioSource> Effect::*;
    struct Case {
        const char* name;
        void (*call)(Effect&);
        Source sound;  // null: no sound
        int pattern;   // -1: no haptic
    };
    // Patterns are held as plain integers so that -1 can stand for no haptic in the table.
    constexpr int kLight = static_cast<int>(HapticPattern::LightImpact);
    constexpr int kHeavy = static_cast<int>(HapticPattern::HeavyImpact);
    constexpr int kFailure = static_cast<int>(HapticPattern::Failure);
    // Lambdas without captures convert to the plain function pointer of the struct. Liquid shares
    // the sound of Cut. Grind, Money and Vibrating are absent because they follow other rules,
    // tested separately below.
    const Case cases[] = {
        {"Slash", [](Effect& e) { e.Slash(); }, &Effect::slashSound, -1},
        {"Click", [](Effect& e) { e.Click(); }, &Effect::clickSound, kLight},
        {"LightVibro", [](Effect& e) { e.LightVibro(); }, nullptr, kLight},
        {"Locked", [](Effect& e) { e.Locked(); }, &Effect::lockedSound, kFailure},
        {"Closed", [](Effect& e) { e.Closed(); }, &Effect::closeSound, kLight},
        {"Reward", [](Effect& e) { e.Reward(); }, &Effect::rewardSound, -1},
        {"Victory", [](Effect& e) { e.Victory(); }, &Effect::victorySound, kHeavy},
        {"HeavyVibro", [](Effect& e) { e.HeavyVibro(); }, nullptr, kHeavy},
        {"Fail", [](Effect& e) { e.Fail(); }, &Effect::failSound, kHeavy},
        {"MoneyText", [](Effect& e) { e.MoneyText(); }, &Effect::moneyTextSound, kLight},
        {"Sharpen", [](Effect& e) { e.Sharpen({0, 0.4f, 0}, {1, 0, 0}, 5); }, &Effect::sharpenSound, -1},
        {"Cut", [](Effect& e) { e.Cut({}, Vec3::up(), 1, nullptr, nullptr); }, &Effect::cutSound, kHeavy},
        {"Liquid", [](Effect& e) { e.Liquid({}, Vec3::up(), 1, Color::red(), nullptr); }, &Effect::cutSound, kHeavy},
        {"Unlock", [](Effect& e) { e.Unlock({}, 1); }, &Effect::unlockSound, kHeavy},
        {"Handle", [](Effect& e) { e.Handle({}); }, &Effect::handleSound, kHeavy},
    };
    struct Settings {
        bool sound, vibro;
    };
    // Both settings on, then one off at a time, which shows that switching off sound leaves the
    // pulses alone and the reverse.
    for (const Settings settings : {Settings{true, true}, Settings{false, true}, Settings{true, false}}) {
        Data::sound(settings.sound);
        Data::vibro(settings.vibro);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " sound " << settings.sound << " vibro " << settings.vibro);
            pulses().Clear();
            // No frames pass between cases, so a sound from the previous one would still be
            // playing and count against this one.
            for (AudioSource* source : effect->gameObject().GetComponents<AudioSource>()) source->Stop();

            c.call(*effect);

            for (AudioSource* source : effect->gameObject().GetComponents<AudioSource>()) {
                // The null test must come before the member pointer is applied, since applying a
                // null one is undefined. Going through all sources also catches an operation that
                // starts a second, unwanted sound.
                const bool expected = settings.sound && c.sound && source == (effect->*c.sound).get();
                EXPECT_EQ(source->isPlaying(), expected) << source->clip()->name();
            }
            if (c.pattern < 0 || !settings.vibro) {
                EXPECT_TRUE(pulses().pulses().empty());
            } else {
                // Exactly one pulse: an operation that fires twice fails just as one that stays
                // silent. The assertion also guards the index below.
                ASSERT_EQ(pulses().pulses().size(), 1u);
                EXPECT_EQ(static_cast<int>(pulses().pulses()[0].pattern), c.pattern);
            }
        }
    }
}

TEST_F(EffectTest, PlaysRestartsASoundWhileStartsLeavesAPlayingOneAlone) {
    effect->Slash();
    effect->Sharpen({}, Vec3::up(), 1);
    Frames(6);
    const float slashed = effect->slashSound->time(), sharpened = effect->sharpenSound->time();
    // Six frames bring both sounds to about 0.1 s. Without this check, a position of zero after
    // the second Slash could mean that the sound never moved.
    ASSERT_GT(slashed, 0.05f);
    effect->Slash();
    effect->Sharpen({}, Vec3::up(), 1);
    EXPECT_FLOAT_EQ(effect->slashSound->time(), 0.0f);
    EXPECT_FLOAT_EQ(effect->sharpenSound->time(), sharpened);
}

TEST_F(EffectTest, ADeviceWithoutHapticsGetsNoPulseEvenWithVibrationOn) {
    auto owned = std::make_unique<HapticRecorder>(false);
    // Haptics owns the device after the move; this reference stays usable because the device is
    // not replaced before the checks.
    const HapticRecorder& phone = *owned;
    Haptics::use(std::move(owned));
    effect->Victory();
    effect->Click();
    EXPECT_TRUE(phone.pulses().empty());
}

TEST_F(EffectTest, VibratingPulsesAtMostOncePerRate) {
    struct Case {
        float gap;
        size_t pulses;
    };
    // A second call 0.03 s after the first is dropped, while one after 0.05 s gets through, so the
    // shortest allowed gap lies above 0.03 s and at most at 0.05 s.
    for (const Case c : {Case{0.03f, 1}, Case{0.05f, 2}, Case{0.2f, 2}}) {
        SCOPED_TRACE(c.gap);
        Time::Reset();
        // A new effect for each gap, because the clock was just set back and a pulse time
        // remembered from the previous case would lie in the future.
        Effect& fresh = EffectRig::Create(scene);
        pulses().Clear();
        Time::Advance(0.3f);  // game time of a frame a while into play
        fresh.Vibrating();
        Time::Advance(c.gap);
        fresh.Vibrating();
        ASSERT_EQ(pulses().pulses().size(), c.pulses);
        EXPECT_EQ(pulses().Count(HapticPattern::LightImpact), static_cast<int>(c.pulses));
        scene.DestroyImmediate(fresh.gameObject());
    }
}

TEST_F(EffectTest, GrindEmitsItsCountAndAForwardThirdInAboutThreeCallsOfTen) {
    ParticleSystem& sparks = *effect->grind;
    ParticleSystem& frontal = *effect->frontal;
    int forwardCalls = 0;
    constexpr int kCalls = 400;
    for (int i = 0; i < kCalls; ++i) {
        // Particles would add up from call to call, as no frame passes to age them; clearing makes
        // the counts belong to this call.
        sparks.Clear();
        frontal.Clear();
        effect->Grind({0.4f, 1.2f, 0.0f}, 10);
        ASSERT_EQ(sparks.particleCount(), 10);
        // A third of ten is 3 in whole particles, and the forward burst either happens in full or
        // not at all.
        ASSERT_TRUE(frontal.particleCount() == 0 || frontal.particleCount() == 3) << frontal.particleCount();
        if (frontal.particleCount() == 3) ++forwardCalls;
    }
    // About 120 of the 400 calls should send sparks forward; the tolerance accepts roughly 96 to
    // 144. The fixed seed makes the outcome the same on each run.
    EXPECT_NEAR(forwardCalls / static_cast<float>(kCalls), 0.3f, 0.06f);
    EXPECT_TRUE(test::Near(sparks.transform().position(), {0.4f, 1.2f, 0.0f}));
    EXPECT_TRUE(test::Near(frontal.transform().position(), {0.4f, 1.2f, 0.0f}));
}

TEST_F(EffectTest, TheGrindingSoundRunsOnThroughContactAndPausesATenthAfterTheLast) {
    AudioSource& sound = *effect->grindSound;
    // Contact lasts about five times as long as the tenth of a second before the pause, so the
    // sound survives the loop only if each call puts the pause off again.
    for (int i = 0; i < 30; ++i) {  // half a second of contact, a sample every frame
        effect->Grind({}, 2);
        Frames(1);
        ASSERT_TRUE(sound.isPlaying()) << "frame " << i;
    }
    Frames(4);  // 0.067 s after the last sample
    EXPECT_TRUE(sound.isPlaying());
    Frames(3);  // 0.117 s
    EXPECT_FALSE(sound.isPlaying());
    // A paused source keeps its position, which the resumed sound must match exactly below.
    const float heldAt = sound.time();
    EXPECT_GT(heldAt, 0.4f) << "paused where it was, not stopped";

    effect->Grind({}, 2);
    EXPECT_TRUE(sound.isPlaying());
    EXPECT_FLOAT_EQ(sound.time(), heldAt) << "grinding again goes on from the pause";
}

TEST_F(EffectTest, WithSoundOffGrindShowsSparksButLeavesAnEarlierPauseWhereItWas) {
    AudioSource& sound = *effect->grindSound;
    effect->Grind({}, 4);
    ASSERT_TRUE(sound.isPlaying());
    Frames(3);  // 0.05 s
    Data::sound(false);
    // Removes the first call's sparks so that the count of 4 is the second call's alone.
    effect->grind->Clear();
    effect->Grind({}, 4);
    EXPECT_EQ(effect->grind->particleCount(), 4);
    // The first call set the pause for 0.1 s. Had the second, made at 0.05 s, moved it, it would
    // be due at 0.15 s and the sound would still be running here.
    Frames(4);  // 0.117 s after the first call, 0.067 s after the second
    EXPECT_FALSE(sound.isPlaying()) << "the pause of the first call was not pushed on";

    Frames(30);
    effect->Grind({}, 4);
    EXPECT_FALSE(sound.isPlaying()) << "with sound off nothing starts it";
    // With sound off, Grind must not leave a pause waiting either. The method is looked up by its
    // name as text, so renaming it means changing this string too.
    EXPECT_FALSE(effect->IsInvoking("StopGrind"));
}

TEST_F(EffectTest, MoneyOverlapsItsCoinsAtAQuieterRandomVolume) {
    // Drops whatever was recorded earlier, so the list holds just the voices of the calls below.
    voices->made.clear();
    for (int i = 0; i < 4; ++i) effect->Money();
    EXPECT_FALSE(effect->moneySound->isPlaying()) << "one-shots on top, the source itself untouched";
    ASSERT_EQ(voices->made.size(), 4u);
    for (const VoiceLog::Made& made : voices->made) {
        EXPECT_EQ(made.clip, effect->moneySound->clip());
        // Looks the voices up in the output because the source does not report one-shots as
        // playing.
        EXPECT_TRUE(voices->isPlaying(made.voice)) << "none cut short by the next";
        EXPECT_GE(voices->volume(made.voice), 0.4f);
        EXPECT_LE(voices->volume(made.voice), 0.6f);
    }
    Data::sound(false);
    effect->Money();
    EXPECT_EQ(voices->made.size(), 4u);
}

TEST_F(EffectTest, CutLeavesACopyUnderThePieceThatLivesFiveSeconds) {
    GameObject& piece = scene.CreateObject("piece");
    // Away from the origin on purpose: the burst is asked for in world space, and a position taken
    // as local to the piece would end up at (3, 1, 0).
    piece.transform().position({2, 0, 0});
    auto stone = Material::Create("Lit");
    const Color grit{0.6f, 0.58f, 0.55f, 1.0f};
    stone->SetColor(Effect::kDebrisColor, grit);
    effect->Cut({1, 1, 0}, {1, 0, 0}, 0.5f, stone, &piece.transform());

    auto copies = piece.GetComponentsInChildren<ParticleSystem>();
    ASSERT_EQ(copies.size(), 1u);
    ParticleSystem& copy = *copies[0];
    // Turns false once the component is destroyed. The plain reference beside it would dangle, so
    // the lifetime checks below go through this one.
    Ref<ParticleSystem> alive = &copy;
    EXPECT_NE(&copy, effect->cut.get());
    EXPECT_TRUE(test::Near(copy.transform().position(), {1, 1, 0}));
    EXPECT_TRUE(test::Near(copy.transform().up(), {1, 0, 0}));
    EXPECT_TRUE(test::Near(copy.transform().localScale(), {0.5f, 0.5f, 0.5f}));
    // Chips in the stone's colour, drawn in the template's chip shapes rather than the cut face's picture.
    ASSERT_NE(copy.material(), nullptr);
    // The copy needs a material of its own: taking over the stone's would bring the cut face's
    // picture with it.
    EXPECT_NE(copy.material(), stone);
    EXPECT_EQ(copy.material()->mainTexture(), effect->cut->material()->mainTexture());
    EXPECT_EQ(copy.startColor(), grit);
    EXPECT_EQ(effect->cut->startColor(), Color::white()) << "the template keeps its own";
    EXPECT_EQ(copy.particleCount(), 50);
    for (const ParticleSystem::Particle& chip : copy.particles()) EXPECT_EQ(chip.color, grit);

    // 290 frames are 4.83 s and 12 more make 5.03 s, which brackets the five seconds closely from
    // both sides.
    Frames(290);  // 4.83 s
    EXPECT_TRUE(alive);
    Frames(12);  // 5.03 s
    EXPECT_FALSE(alive);

    // A material without a debris colour gives its tint.
    auto wax = Material::Create("Lit");
    wax->color(Color::red());
    effect->Cut({}, Vec3::up(), 1.0f, wax, &piece.transform());
    // One system under the piece again: the first copy is gone and this is the second.
    ASSERT_EQ(piece.GetComponentsInChildren<ParticleSystem>().size(), 1u);
    EXPECT_EQ(piece.GetComponentsInChildren<ParticleSystem>()[0]->startColor(), Color::red());
}

TEST_F(EffectTest, LiquidTintsItsOwnCopyAndRoundsTheDropsToEightBits) {
    GameObject& piece = scene.CreateObject("fruit");
    const Color juice{0.9f, 0.301f, 0.1f, 1.0f};
    // Read before the splash, so a tint that leaked into the shared template material would be
    // noticed.
    const Color templateTrail = effect->liquid->trailMaterial()->color();
    effect->Liquid({0, 1, 0}, Vec3::up(), 1.0f, juice, &piece.transform());

    auto copies = piece.GetComponentsInChildren<ParticleSystem>();
    ASSERT_EQ(copies.size(), 1u);
    const ParticleSystem& copy = *copies[0];
    EXPECT_EQ(copy.particleCount(), 50);
    EXPECT_EQ(copy.trailMaterial()->color(), juice);
    EXPECT_EQ(effect->liquid->trailMaterial()->color(), templateTrail) << "one splash tinted alone";
    // 0.301 * 255 is 76.755, which rounds to 77. The result, about 0.30196, is far enough from
    // 0.301 for the tolerance to reject an unrounded value, and cutting down to 76 would fail as
    // well. The trail above keeps the exact colour.
    EXPECT_NEAR(copy.startColor().g, 77.0f / 255.0f, 1e-6f);
    for (const ParticleSystem::Particle& drop : copy.particles()) EXPECT_EQ(drop.color, copy.startColor());
}

TEST_F(EffectTest, UnlockAndHandleBurstWhereAsked) {
    effect->Unlock({0.5f, 2, 0}, 2.0f);
    effect->Handle({-0.3f, 0.1f, 0});
    // These two bursts move the shared systems themselves, unlike Cut and Liquid, which leave a
    // copy under the piece.
    EXPECT_TRUE(test::Near(effect->unlock->transform().position(), {0.5f, 2, 0}));
    EXPECT_TRUE(test::Near(effect->unlock->transform().localScale(), {2, 2, 2}));
    EXPECT_TRUE(test::Near(effect->handleSparks->transform().position(), {-0.3f, 0.1f, 0}));
    Frames(2);
    // More than ten rules out a lone particle left from warming up and shows a real burst.
    EXPECT_GT(effect->unlock->particleCount(), 10);
    EXPECT_GT(effect->handleSparks->particleCount(), 10);
}

}  // namespace
}  // namespace ws

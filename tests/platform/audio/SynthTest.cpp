/*
 * Checks the synthesiser by measuring the sample buffers it returns: zero crossings give pitch,
 * lag-one correlation gives noise colour, RMS ratios give filter gain, and single samples give
 * envelopes and mixing. The helpers at the top do the measuring, while Peak, Mean, Rms and Db come
 * from Synth itself. Shaping, filtering, mixing and fading change the buffer passed in, whereas
 * Tone, Noise, Loop and Bell return a new one. Cases that look at single samples mostly build the
 * synth at 1000 Hz, so that an index reads as milliseconds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/audio/Synth.h"
#include "support/LogCapture.h"

namespace ws {
namespace {

using Signal = Synth::Signal;
using Wave = Synth::Wave;
using Filter = Synth::Filter;

constexpr int kRate = 44100;

// Compares neighbours inside [from, to), so a change between from - 1 and from is not counted.
// Zero counts as positive: the run -0.1, 0, 0.1 gives one change, not two.
int SignChanges(const Signal& s, size_t from, size_t to) {
    int changes = 0;
    for (size_t i = from + 1; i < to; ++i)
        if ((s[i - 1] < 0.0f) != (s[i] < 0.0f)) ++changes;
    return changes;
}

// Near 0 when neighbouring samples are unrelated and near 1 when each sample resembles the one
// before. The signal needs some energy after its first sample, or the division is zero by zero.
float LagOneCorrelation(const Signal& s) {
    double same = 0.0, energy = 0.0;
    for (size_t i = 1; i < s.size(); ++i) {
        same += double(s[i]) * s[i - 1];
        energy += double(s[i]) * s[i];
    }
    return static_cast<float>(same / energy);
}

// Copies the half-open range [from, to). Both ends must lie within the signal, because the
// iterator arithmetic checks nothing.
Signal Slice(const Signal& s, size_t from, size_t to) { return Signal(s.begin() + from, s.begin() + to); }

TEST(Synth, TonesHaveTheirFrequencyFullScaleAndNoOffset) {
    const Synth synth;
    for (const Wave wave : {Wave::Sine, Wave::Square, Wave::Saw, Wave::Triangle}) {
        SCOPED_TRACE(static_cast<int>(wave));
        const Signal tone = synth.Tone(wave, 1.0f, 440.0f);
        ASSERT_EQ(tone.size(), size_t(kRate));
        // A cycle crosses zero twice, so 440 cycles in one second give 880. The slack of 2 covers
        // crossings that fall at the two ends.
        EXPECT_NEAR(SignChanges(tone, 0, tone.size()), 880, 2);
        EXPECT_NEAR(Synth::Peak(tone), 1.0f, 0.05f);
        EXPECT_NEAR(Synth::Mean(tone), 0.0f, 0.01f);
    }
}

TEST(Synth, AGlideMovesExponentiallyFromStartToEnd) {
    const Synth synth;
    const Signal glide = synth.Tone(Wave::Sine, 1.0f, 200.0f, 800.0f);
    // Over a tenth of a second around t, a sine crosses zero about 2 * f(t) / 10 times; f(t) = 200 * 4^t.
    EXPECT_NEAR(SignChanges(glide, 0, kRate / 10), 2 * 200 * std::pow(4.0, 0.05) / 10, 3);
    // 4^0.95 is about 3.73, so the last window expects about 149 crossings. A linear glide would
    // be near 770 Hz there and give about 154, outside the tolerance of 3.
    EXPECT_NEAR(SignChanges(glide, kRate * 9 / 10, kRate), 2 * 200 * std::pow(4.0, 0.95) / 10, 3);
}

TEST(Synth, NoiseColoursDifferInSmoothnessAndRepeatWithTheSeed) {
    Synth synth(kRate, 7);
    const Signal white = synth.Noise(Synth::NoiseColor::White, 0.5f);
    const Signal pink = synth.Noise(Synth::NoiseColor::Pink, 0.5f);
    const Signal brown = synth.Noise(Synth::NoiseColor::Brown, 0.5f);
    for (const Signal* noise : {&white, &pink, &brown}) {
        EXPECT_FLOAT_EQ(Synth::Peak(*noise), 1.0f);
        EXPECT_NEAR(Synth::Mean(*noise), 0.0f, 1e-5f);
    }
    // Half a second is 22050 samples, so chance alone moves the correlation of independent samples
    // by roughly 1 / sqrt(22050), about 0.007. The limit of 0.05 leaves ample room.
    EXPECT_NEAR(LagOneCorrelation(white), 0.0f, 0.05f);
    EXPECT_GT(LagOneCorrelation(pink), 0.3f);
    EXPECT_GT(LagOneCorrelation(brown), 0.95f);

    // A fresh synth with the same seed has to ask for white first, as the first synth did, so that
    // both draw from the start of their random sequence.
    Synth again(kRate, 7);
    EXPECT_EQ(again.Noise(Synth::NoiseColor::White, 0.5f), white);
    Synth other(kRate, 8);
    EXPECT_NE(other.Noise(Synth::NoiseColor::White, 0.5f), white);
}

TEST(Synth, EnvelopesShapeALevel) {
    const Synth synth(1000);
    Signal flat(1000, 1.0f);
    // The values act as attack, decay, sustain level and release. At 1000 Hz the attack fills
    // samples 0 to 100, the decay runs from 1 to 0.5 over 100 to 300, and the release takes the
    // last 200 samples.
    synth.Shape(flat, {0.1f, 0.2f, 0.5f, 0.2f});
    EXPECT_FLOAT_EQ(flat[0], 0.0f);
    EXPECT_FLOAT_EQ(flat[50], 0.5f) << "halfway up the attack";
    EXPECT_FLOAT_EQ(flat[100], 1.0f) << "the attack's top";
    EXPECT_FLOAT_EQ(flat[200], 0.75f) << "halfway down the decay";
    EXPECT_FLOAT_EQ(flat[500], 0.5f) << "sustained";
    // The release runs from about sample 800 to 999, so its midpoint falls between two samples and
    // an exact match cannot be asked for.
    EXPECT_NEAR(flat[899], 0.25f, 0.01f) << "halfway through the release";
    EXPECT_FLOAT_EQ(flat[999], 0.0f);

    Signal decaying(2000, 1.0f);
    synth.Decay(decaying, 1.5f);
    // -60 dB is 10^(-60/20) = 0.001. The buffer lasts 2 s, longer than t60, which shows that the
    // decay follows time and not the buffer's length.
    EXPECT_NEAR(decaying[1500], 0.001f, 1e-5f) << "60 dB down at t60";
}

// One filter setting and one sine, with the range allowed for output RMS divided by input RMS.
struct FilterCase {
    const char* name;
    bool onePole;
    Filter filter;
    float cornerHz;
    float toneHz;
    float minGain, maxGain;
};

TEST(Synth, FiltersPassTheirBandAndCutTheRest) {
    // The limits follow the filters' slopes. A second-order low pass at 1000 Hz leaves about
    // (1000/8000)^2 = 0.016 of an 8000 Hz tone, under 0.03, while a one-pole leaves about 0.1 of a
    // 10000 Hz tone, under 0.15.
    const FilterCase cases[] = {
        {"biquad low passes low", false, Filter::LowPass, 1000, 200, 0.95f, 1.05f},
        {"biquad low cuts high", false, Filter::LowPass, 1000, 8000, 0.0f, 0.03f},
        {"biquad high cuts low", false, Filter::HighPass, 1000, 200, 0.0f, 0.06f},
        {"biquad high passes high", false, Filter::HighPass, 1000, 8000, 0.95f, 1.05f},
        {"biquad band passes its centre", false, Filter::BandPass, 1000, 1000, 0.95f, 1.05f},
        {"biquad band cuts below", false, Filter::BandPass, 1000, 150, 0.0f, 0.25f},
        {"biquad band cuts above", false, Filter::BandPass, 1000, 7000, 0.0f, 0.25f},
        {"one pole low passes low", true, Filter::LowPass, 1000, 100, 0.95f, 1.01f},
        {"one pole low cuts high", true, Filter::LowPass, 1000, 10000, 0.0f, 0.15f},
        {"one pole high cuts low", true, Filter::HighPass, 1000, 100, 0.0f, 0.15f},
        {"one pole high passes high", true, Filter::HighPass, 1000, 10000, 0.95f, 1.05f},
    };
    const Synth synth;
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Signal tone = synth.Tone(Wave::Sine, 0.5f, c.toneHz);
        // The filters work in place, so the untouched tone is kept as the reference for the gain.
        Signal out = tone;
        if (c.onePole)
            synth.OnePole(out, c.filter, c.cornerHz);
        else
            synth.Biquad(out, c.filter, c.cornerHz, 0.707f);
        // The second half, past the filter's settling.
        const float gain = Synth::Rms(Slice(out, out.size() / 2, out.size())) / Synth::Rms(Slice(tone, tone.size() / 2, tone.size()));
        EXPECT_GE(gain, c.minGain);
        EXPECT_LE(gain, c.maxGain);
    }
}

TEST(Synth, ASweptFilterOpensOverTheSignal) {
    const Synth synth;
    Signal tone = synth.Tone(Wave::Sine, 1.0f, 3000.0f);
    synth.Biquad(tone, Filter::LowPass, 200.0f, 12000.0f, 0.707f);
    // Measures from one eighth to one quarter of the sweep, where the corner must still be far
    // below the 3000 Hz tone. By the last quarter the tone should be almost whole: a full-scale
    // sine has an RMS of 0.707.
    const size_t quarter = tone.size() / 4;
    EXPECT_LT(Synth::Rms(Slice(tone, quarter / 2, quarter)), 0.05f);
    EXPECT_GT(Synth::Rms(Slice(tone, 3 * quarter, tone.size())), 0.65f);
}

TEST(Synth, MixPlacesAtItsOffsetAndLengthens) {
    const Synth synth(1000);
    Signal into(100, 1.0f);
    // 0.08 s is sample 80, so 50 samples end at 130 and the target grows from 100. Samples 80 to
    // 99 hold 1 + 0.5, and those after 99 hold the added 0.5 alone.
    synth.Mix(into, Signal(50, 1.0f), 0.08f, 0.5f);
    ASSERT_EQ(into.size(), 130u);
    EXPECT_FLOAT_EQ(into[79], 1.0f);
    EXPECT_FLOAT_EQ(into[80], 1.5f);
    EXPECT_FLOAT_EQ(into[99], 1.5f);
    EXPECT_FLOAT_EQ(into[100], 0.5f);
}

TEST(Synth, NormalizeAndFadesLevelAndSoftenTheEnds) {
    const Synth synth(1000);
    Signal s(1000, 0.2f);
    // The largest magnitude is negative, so a peak taken without the absolute value would give the
    // wrong gain.
    s[500] = -0.4f;
    Synth::Normalize(s, -6.0f);
    EXPECT_NEAR(Synth::Db(Synth::Peak(s)), -6.0f, 1e-4f);
    synth.FadeIn(s, 0.1f);
    synth.FadeOut(s, 0.1f);
    EXPECT_FLOAT_EQ(s.front(), 0.0f);
    EXPECT_FLOAT_EQ(s.back(), 0.0f);
    EXPECT_LT(s[50], s[99]);
    // Samples 100 and 899 are the innermost ones next to the two fades of 100 samples.
    EXPECT_FLOAT_EQ(s[100], s[899]) << "the middle is left alone";

    Signal silence(10, 0.0f);
    // Silence has a peak of zero and no gain can raise it, so it must come back unchanged.
    Synth::Normalize(silence, 0.0f);
    EXPECT_EQ(silence, Signal(10, 0.0f));
}

TEST(Synth, ALoopJoinsItsEndToItsStartWithoutAJumpOrADip) {
    Synth synth(kRate, 3);
    // A slow sine whose ends differ, so a plain cut jumps where a seamless loop must not.
    const Signal slow = synth.Tone(Wave::Sine, 1.2f, 2.3f);
    // The crossfade uses up its own length: 1.2 s less 0.2 s leaves one second.
    const Signal loop = synth.Loop(slow, 0.2f);
    ASSERT_EQ(loop.size(), size_t(kRate));
    float largestStep = 0.0f;
    for (size_t i = 1; i < loop.size(); ++i) largestStep = std::max(largestStep, std::abs(loop[i] - loop[i - 1]));
    EXPECT_LE(std::abs(loop.front() - loop.back()), largestStep);
    // A 2.3 Hz sine moves at most 2 * pi * 2.3 / 44100, about 0.00033, per sample. The rest of the
    // limit is room for the crossfade's own gain changes.
    EXPECT_LT(largestStep, 1e-3f);
    EXPECT_GT(std::abs(slow.front() - slow[loop.size() - 1]), 0.5f) << "the fixture would show a plain cut";

    // Equal power: noise keeps its level through the crossfade.
    const Signal white = synth.Noise(Synth::NoiseColor::White, 1.2f);
    const Signal whiteLoop = synth.Loop(white, 0.2f);
    // The blended part is the first 0.2 s of the loop. A linear crossfade of unrelated noise would
    // lose about 1.8 dB on average over it, well beyond the 0.5 dB allowed.
    const float fadeRms = Synth::Rms(Slice(whiteLoop, 0, size_t(kRate / 5)));
    const float restRms = Synth::Rms(Slice(whiteLoop, size_t(kRate / 5), whiteLoop.size()));
    EXPECT_NEAR(Synth::Db(fadeRms), Synth::Db(restRms), 0.5f);
}

TEST(Synth, ALoopCrossfadeIsAtMostHalfTheSound) {
    test::LogCapture log;
    const Synth synth(1000);
    // A fade of 1000 samples is asked of a sound with 100. Held to half, it takes 50 and leaves
    // 50, and the log says so.
    EXPECT_EQ(synth.Loop(Signal(100, 0.5f), 1.0f).size(), 50u);
    EXPECT_TRUE(log.Logged("crossfade"));
}

TEST(Synth, BellsRingAndDie) {
    const Synth synth;
    const Signal bell = synth.Bell(1.0f, 880.0f, 1.4f, 2.0f, 0.5f);
    EXPECT_LE(Synth::Peak(bell), 1.0f);
    const float head = Synth::Rms(Slice(bell, 0, kRate / 10));
    const float tail = Synth::Rms(Slice(bell, kRate * 9 / 10, kRate));
    EXPECT_GT(head, 0.3f);
    EXPECT_LT(tail, head * 0.01f);
}

}  // namespace
}  // namespace ws

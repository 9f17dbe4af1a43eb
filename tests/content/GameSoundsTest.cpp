/*
 * Checks the game's synthesised sounds by measuring them, with no recordings to compare against.
 * Levels, lengths and ends are read from the samples; character is read from the spectrum, which
 * Spectrum builds from Fft frames and which Centroid, Flatness and Dominant reduce to one number
 * for brightness, noisiness or pitch. GameSounds::Get hands out one shared clip for each name, so
 * a clip may have been made by an earlier test, while GameSounds::Make gives a fresh one. The
 * SoundPreparer test puts a counter in place of the real maker and runs headless frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "content/looks/GameSounds.h"
#include "content/looks/SoundPreparer.h"
#include "platform/audio/Synth.h"
#include "platform/engine/FrameLoop.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "support/LogCapture.h"

namespace ws {
namespace {

using Signal = std::vector<float>;

// Radix-2 FFT in place; the size must be a power of two.
void Fft(std::vector<std::complex<double>>& a) {
    // Works in two steps: reorder the input by reversed index bits, then merge ever longer
    // transforms in place.
    const size_t n = a.size();
    for (size_t i = 1, j = 0; i < n; ++i) {
        // Adds one to j from the top bit down, which keeps j the bit reversal of i. With 8 values,
        // index 1 (001) pairs with 4 (100).
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        // Swaps a pair only from its lower index; the second visit would undo it.
        if (i < j) std::swap(a[i], a[j]);
    }
    // Each pass joins two transforms of half the length into one, so 2048 values take 11 passes.
    for (size_t length = 2; length <= n; length <<= 1) {
        const double angle = -2.0 * 3.14159265358979323846 / double(length);
        const std::complex<double> step(std::cos(angle), std::sin(angle));
        for (size_t i = 0; i < n; i += length) {
            std::complex<double> w(1.0);
            for (size_t k = 0; k < length / 2; ++k) {
                // Both values are copied before either slot is overwritten.
                const auto u = a[i + k], v = a[i + k + length / 2] * w;
                a[i + k] = u + v;
                a[i + k + length / 2] = u - v;
                w *= step;
            }
        }
    }
}

// A power of two, as Fft requires. It also sets the resolution: at 48000 samples a second a bin is
// about 23 Hz wide.
constexpr size_t kFrame = 2048;

// The power spectrum of [from, to), as the sum of Hann-windowed frames half overlapping.
std::vector<double> Spectrum(const Signal& s, size_t from, size_t to) {
    // Half the bins are enough, because the spectrum of a real signal mirrors itself in the other
    // half.
    std::vector<double> power(kFrame / 2, 0.0);
    for (size_t start = from; start < to; start += kFrame / 2) {
        std::vector<std::complex<double>> frame(kFrame);
        for (size_t i = 0; i < kFrame; ++i) {
            const double window = 0.5 - 0.5 * std::cos(2.0 * 3.14159265358979323846 * double(i) / double(kFrame));
            // Past the end of the range the frame is filled with zeros, so a range shorter than a
            // frame still gives a spectrum.
            frame[i] = start + i < to ? s[start + i] * window : 0.0;
        }
        Fft(frame);
        for (size_t k = 0; k < kFrame / 2; ++k) power[k] += std::norm(frame[k]);
    }
    return power;
}

double BinHz(size_t bin, int rate) { return double(bin) * rate / double(kFrame); }

double Centroid(const std::vector<double>& power, int rate) {
    double weighted = 0.0, total = 0.0;
    // Bin 0 is the constant offset and not a pitch, so it is left out. The signal must not be
    // silent, since a total of 0 has no centroid.
    for (size_t k = 1; k < power.size(); ++k) {
        weighted += BinHz(k, rate) * power[k];
        total += power[k];
    }
    return weighted / total;
}

// Geometric over arithmetic mean of the power: near 1 for noise, near 0 for tones.
double Flatness(const std::vector<double>& power) {
    double logs = 0.0, sum = 0.0;
    for (size_t k = 1; k < power.size(); ++k) {
        // The tiny addend keeps an empty bin from giving minus infinity, which would pull the
        // whole result to 0.
        logs += std::log(power[k] + 1e-30);
        sum += power[k];
    }
    const double n = double(power.size() - 1);
    // Powers of 1 and 1 give 1; powers of 1 and 100 give 10 / 50.5, about 0.2.
    return std::exp(logs / n) / (sum / n);
}

// The strongest frequency of [from, to), the lowest bins left out.
double Dominant(const Signal& s, size_t from, size_t to, int rate) {
    const auto power = Spectrum(s, from, to);
    size_t best = 2;
    for (size_t k = 2; k < power.size(); ++k)
        if (power[k] > power[best]) best = k;
    return BinHz(best, rate);
}

TEST(GameSounds, HasEveryNamedSound) {
    const std::vector<std::string> asked = {"grind", "sharpen", "swish",  "slice", "clank",   "click", "close",
                                            "locked", "coin",   "coins", "jingle", "fanfare", "fail",  "chime", "chest shake", "chest open"};
    // The order is compared too, not just the set of names.
    EXPECT_EQ(GameSounds::names(), asked);
    for (const auto& name : asked) EXPECT_NE(GameSounds::Get(name), nullptr) << name;
    EXPECT_EQ(GameSounds::Get("grind"), GameSounds::Get("grind")) << "built once and shared";
}

// Made late, early or afresh, a sound is the same: its length is known before any sample is.
TEST(GameSounds, AClipKnowsItsLengthFirstAndSoundsTheSameWhenEverItIsMade) {
    for (const GameSounds::Sound& sound : GameSounds::table()) {
        SCOPED_TRACE(std::string(sound.name));
        const auto fresh = GameSounds::Make(sound.name);
        ASSERT_NE(fresh, nullptr);
        EXPECT_FALSE(fresh->loaded());
        // A clip has a whole number of samples, so its length may miss the table's by up to one
        // sample.
        EXPECT_NEAR(fresh->length(), sound.seconds, 1.0f / float(fresh->sampleRate()));
        const auto kept = GameSounds::Get(sound.name);
        EXPECT_NE(fresh, kept) << "a fresh clip is not the kept one";
        // Compared sample by sample without tolerance, so the synthesis must be repeatable, its
        // noise included.
        EXPECT_EQ(fresh->samples(), kept->samples());
    }
    // The work happens in the condition: each call makes one sound until none is left.
    while (GameSounds::LoadNext()) {
    }
    EXPECT_EQ(GameSounds::unmade(), 0);
    for (const std::string& name : GameSounds::names()) EXPECT_TRUE(GameSounds::Get(name)->loaded()) << name;
}

// The preparer leaves the first frame alone, then makes at least one sound a frame, more while
// its budget lasts, and rests once there is nothing left.
TEST(SoundPreparer, WorksFromTheSecondFrameWithinItsBudgetUntilNothingIsLeft) {
    // The clock is shared by the whole program, so it is reset here and again at the end.
    Time::Reset();
    int left = 5;
    std::vector<int> madeByFrame;
    Scene scene;
    SoundPreparer* preparer = nullptr;
    // The builder runs inside Build, so the pointer stays null until then.
    scene.builder([&](Scene& built) {
        preparer = &built.CreateObject("Sound Preparer").AddComponent<SoundPreparer>();
        preparer->budget = 0.0f;  // one sound a frame
        // The stub holds references to locals declared before the scene, which therefore outlive
        // it. Returning false is what tells the preparer that nothing is left.
        preparer->makeNext = [&left, &madeByFrame] {
            if (left == 0) return false;
            --left;
            ++madeByFrame.back();
            return true;
        };
    });
    scene.Build();
    FrameLoop loop(scene);
    for (int frame = 0; frame < 8; ++frame) {
        // The stub counts into the last entry, so the entry has to exist before the frame runs.
        madeByFrame.push_back(0);
        loop.RunHeadless(1);
    }
    // One idle frame, five sounds at one a frame, then a frame that finds nothing left and one at
    // rest.
    EXPECT_EQ(madeByFrame, (std::vector<int>{0, 1, 1, 1, 1, 1, 0, 0}));
    EXPECT_FALSE(preparer->enabled());

    left = 3;
    madeByFrame = {0};
    preparer->budget = 10.0f;
    // Switched on again, the preparer works in the very next frame; the idle frame belongs to its
    // start only.
    preparer->enabled(true);
    loop.RunHeadless(1);
    EXPECT_EQ(madeByFrame.front(), 3) << "a generous budget makes everything in one frame";
    Time::Reset();
}

TEST(GameSounds, AnUnknownNameIsNullWithALogLine) {
    test::LogCapture log;
    EXPECT_EQ(GameSounds::Get("kazoo"), nullptr);
    EXPECT_EQ(GameSounds::Make("kazoo"), nullptr);
    EXPECT_TRUE(log.Logged("no sound named 'kazoo'"));
}

TEST(GameSounds, EveryClipHasItsLengthAndLevelAndCleanEnds) {
    for (const GameSounds::Sound& sound : GameSounds::table()) {
        SCOPED_TRACE(std::string(sound.name));
        const auto clip = GameSounds::Get(sound.name);
        ASSERT_NE(clip, nullptr);
        const Signal& s = clip->samples();
        EXPECT_NEAR(clip->length(), sound.seconds, 1.0f / float(clip->sampleRate()));
        // Half a decibel is about 6 percent in amplitude.
        EXPECT_NEAR(Synth::Db(Synth::Peak(s)), sound.peakDb, 0.5f);
        EXPECT_LE(Synth::Peak(s), 1.0f) << "never clips";
        EXPECT_NEAR(Synth::Mean(s), 0.0f, 1e-3f) << "no DC offset";
        EXPECT_LT(Synth::Rms(s), Synth::Peak(s)) << "not silent, not a square block";
        EXPECT_GT(Synth::Rms(s), Synth::Peak(s) * 0.05f) << "not a lone spike in silence";
        // A loop does not start or end in silence; the next test checks its joint instead.
        if (sound.loops) continue;
        // No click: each end rises from (or falls to) silence over its first and last half millisecond.
        const size_t edge = static_cast<size_t>(clip->sampleRate() / 2000);
        const Signal head(s.begin(), s.begin() + edge), tail(s.end() - edge, s.end());
        EXPECT_LT(std::abs(s.front()), 1e-3f);
        EXPECT_LT(std::abs(s.back()), 1e-3f);
        EXPECT_LT(Synth::Peak(head), 0.1f * Synth::Peak(s));
        EXPECT_LT(Synth::Peak(tail), 0.1f * Synth::Peak(s));
    }
}

TEST(GameSounds, TheGrindLoopJoinsItsEndToItsStart) {
    const auto clip = GameSounds::Get("grind");
    // Relies on the loop being the first row of the table.
    ASSERT_TRUE(GameSounds::table().front().loops);
    const Signal& s = clip->samples();
    // The wrap is a step no bigger than the ones inside the loop...
    std::vector<float> steps;
    for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
    // Puts the 99th percentile in its place without a full sort. Measuring against it rather than
    // the largest step keeps one rare jump from excusing a bad joint.
    std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
    EXPECT_LE(std::abs(s.front() - s.back()), steps[steps.size() * 99 / 100]);
    // ...and the level around it is one the loop has elsewhere: no dip, no bump.
    const size_t window = static_cast<size_t>(clip->sampleRate() / 20);
    // Half a window from the end followed by half from the start, 50 ms in all, just as playback
    // runs across the wrap.
    Signal seam(s.end() - window / 2, s.end());
    seam.insert(seam.end(), s.begin(), s.begin() + window / 2);
    float quietest = 1.0f, loudest = 0.0f;
    // The windows overlap by three quarters and begin one window in, so the first samples after
    // the wrap do not enter the reference.
    for (size_t at = window; at + window < s.size(); at += window / 4) {
        const float rms = Synth::Rms(Signal(s.begin() + at, s.begin() + at + window));
        quietest = std::min(quietest, rms);
        loudest = std::max(loudest, rms);
    }
    EXPECT_GE(Synth::Rms(seam), quietest * 0.95f);
    EXPECT_LE(Synth::Rms(seam), loudest * 1.05f);
}

TEST(GameSounds, EachSoundsLikeWhatItIs) {
    const auto whole = [](const char* name) {
        const auto clip = GameSounds::Get(name);
        return Spectrum(clip->samples(), 0, clip->samples().size());
    };
    // One rate serves all the measurements below, so the clips must share it.
    const int rate = GameSounds::Get("grind")->sampleRate();

    EXPECT_GT(Centroid(whole("grind"), rate), 3000.0) << "a hiss is high";
    EXPECT_GT(Flatness(whole("grind")), 0.2) << "and noisy";
    EXPECT_GT(Flatness(whole("swish")), Flatness(whole("coin"))) << "air is noise, a coin is a tone";
    for (const char* bright : {"sharpen", "coin", "coins", "chime"}) EXPECT_GT(Centroid(whole(bright), rate), 1500.0) << bright;
    EXPECT_LT(Centroid(whole("close"), rate), Centroid(whole("click"), rate)) << "close is the lower click";
    EXPECT_LT(Centroid(whole("locked"), rate), 600.0) << "a dull thunk";
    EXPECT_LT(Centroid(whole("fanfare"), rate), Centroid(whole("chime"), rate)) << "brass sits below bells";

    // The fail sting falls and the unlock arpeggio climbs.
    const Signal& fail = GameSounds::Get("fail")->samples();
    // The last quarter must lie at least a tenth below the opening fifth.
    EXPECT_LT(Dominant(fail, fail.size() * 3 / 4, fail.size(), rate), Dominant(fail, 0, fail.size() / 5, rate) * 0.9);
    const Signal& jingle = GameSounds::Get("jingle")->samples();
    // A factor of 1.5 is a musical fifth, well beyond the error of one bin.
    EXPECT_GT(Dominant(jingle, jingle.size() / 2, jingle.size(), rate), Dominant(jingle, 0, jingle.size() / 8, rate) * 1.5);
    // The swish sweeps up through its band.
    const Signal& swish = GameSounds::Get("swish")->samples();
    // The first third against the second half; the gap between them makes the rise clearer.
    EXPECT_GT(Centroid(Spectrum(swish, swish.size() / 2, swish.size()), rate),
              Centroid(Spectrum(swish, 0, swish.size() / 3), rate));
}

}  // namespace
}  // namespace ws

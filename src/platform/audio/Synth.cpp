/*
 * Makes sound as plain arrays of floats: sources return a new signal, shapers change one in place,
 * Mix adds one into another, and Clip wraps the result with the sample rate. Small helpers do the
 * inner work: SineWalk and WaveAt supply waves, Glide moves a frequency, and Cookbook gives Biquad
 * its coefficients. The noise generator's state is the one thing that changes between calls, so
 * the order of Noise calls decides their samples. Levels are not limited on the way, so a sum can
 * pass 1 until Normalize scales it.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/system/Log.h"

namespace ws {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr std::uint64_t kPcgMultiplier = 6364136223846793005ULL;
constexpr std::uint64_t kPcgIncrement = 1442695040888963407ULL;
constexpr double kLn1000 = 6.907755278982137;  // a fall of 60 dB, as a natural log

// The two-sample polynomial correction that takes the alias out of a unit step at phase 0.
double PolyBlep(double phase, double step) {
    // Within one step after the wrap, t runs from 0 to 1 and the correction from -1 up to 0;
    // within one step before it, the second branch rises from 0 to 1. At phase 0.01 with step
    // 0.04, t is 0.25 and the result -0.5625.
    if (phase < step) {
        const double t = phase / step;
        return t + t - t * t - 1.0;
    }
    if (phase > 1.0 - step) {
        const double t = (phase - 1.0) / step;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// The nearest whole number, without the library call std::floor is on a plain x86-64 build.
inline double Nearest(double x) {
    const double up = x + 0.5;
    // The cast cuts towards zero, which is one too high for a negative fraction: for x = -0.7, up
    // is -0.2 and whole is 0, so 1 is taken off to reach -1.
    const double whole = static_cast<double>(static_cast<std::int64_t>(up));
    return whole > up ? whole - 1.0 : whole;
}

// sin(2π turns), to within 1e-9: far finer than any sample, at a fraction of std::sin's cost.
inline double SinTurns(double turns) {
    double x = turns - Nearest(turns);  // [-0.5, 0.5]
    // Folds the outer quarters back, as sin(π - a) = sin(a): 0.4 of a turn becomes 0.1. The series
    // below is accurate near 0 and would drift towards half a turn.
    if (x > 0.25) x = 0.5 - x;
    else if (x < -0.25) x = -0.5 - x;
    const double t = 2.0 * kPi * x;  // [-π/2, π/2]
    const double t2 = t * t;
    return t * (1.0 + t2 * (-1.0 / 6 + t2 * (1.0 / 120 + t2 * (-1.0 / 5040 + t2 * (1.0 / 362880 +
                t2 * (-1.0 / 39916800 + t2 * (1.0 / 6227020800.0)))))));
}

// sin(2π turns × i) for i = 0, 1, 2 …: a rotation by one sample's angle, two multiply-adds a
// sample, aimed afresh every block so that no rounding builds up.
class SineWalk {
public:
    explicit SineWalk(double turnsPerSample)
        : turns_(turnsPerSample), cos_(SinTurns(turnsPerSample + 0.25)), sin_(SinTurns(turnsPerSample)) {}
    double Next() {
        // left_ starts at 0, so the first call aims too. The angle comes from the sample count,
        // which drops the error gathered over the last 256 rotations.
        if (left_ == 0) {
            const double at = turns_ * double(done_);
            y_ = SinTurns(at);
            x_ = SinTurns(at + 0.25);
            left_ = kBlock;
        }
        const double value = y_;
        // Held in a local because the next line still needs the old x_.
        const double x = x_ * cos_ - y_ * sin_;
        y_ = y_ * cos_ + x_ * sin_;
        x_ = x;
        --left_;
        ++done_;
        return value;
    }

private:
    static constexpr int kBlock = 256;
    double turns_, cos_, sin_;
    double x_ = 1.0, y_ = 0.0;
    int left_ = 0;
    size_t done_ = 0;
};

// `phase` is in [0, 1).
inline double WaveAt(Synth::Wave wave, double phase, double step) {
    switch (wave) {
        case Synth::Wave::Sine: return SinTurns(phase);
        case Synth::Wave::Square: {
            // A square has two edges. The rising one is at phase 0; half is the phase measured
            // from the falling one at 0.5, whose correction has the opposite sign.
            const double naive = phase < 0.5 ? 1.0 : -1.0;
            const double half = phase < 0.5 ? phase + 0.5 : phase - 0.5;
            return naive + PolyBlep(phase, step) - PolyBlep(half, step);
        }
        case Synth::Wave::Saw: return 2.0 * phase - 1.0 - PolyBlep(phase, step);
        case Synth::Wave::Triangle: {
            // Shifted by a quarter cycle so the wave starts at 0 and rises: phase 0 gives 0, phase
            // 0.25 gives 1. It has corners but no jumps, so PolyBlep is not applied.
            const double shifted = phase < 0.25 ? phase + 0.75 : phase - 0.25;
            return 2.0 * std::abs(2.0 * shifted - 1.0) - 1.0;
        }
    }
    return 0.0;
}

// Exponential glide between two frequencies, both kept audible-positive, walked `stride` samples
// at a time over `samples`: a multiplication per step where a power would cost twenty.
class Glide {
public:
    // The factor is chosen so that the last sample lands on the end frequency: 100 to 400 Hz over
    // 3 samples gives 4^(1/2) = 2, so 100, 200, 400. The lower clamp keeps b / a positive, and the
    // test on samples avoids dividing by zero.
    Glide(float startHz, float endHz, double limit, size_t samples, size_t stride = 1) {
        const double a = std::clamp(double(startHz), 1e-3, limit);
        const double b = std::clamp(double(endHz), 1e-3, limit);
        hz_ = a;
        factor_ = samples > 1 && a != b ? std::pow(b / a, double(stride) / double(samples - 1)) : 1.0;
    }
    double hz() const { return hz_; }
    bool constant() const { return factor_ == 1.0; }
    void Advance() { hz_ *= factor_; }

private:
    double hz_;
    double factor_;
};

struct Coefficients {
    double b0, b1, b2, a1, a2;  // normalised by a0
};

// q must be above 0 and hz below half the rate. A larger q makes alpha smaller and a2 nearer 1, so
// the filter rings longer around hz.
Coefficients Cookbook(Synth::Filter filter, double hz, double q, double rate) {
    const double w0 = 2.0 * kPi * hz / rate;
    const double cosW = std::cos(w0);
    const double alpha = std::sin(w0) / (2.0 * q);
    const double a0 = 1.0 + alpha;
    double b0 = 0.0, b1 = 0.0, b2 = 0.0;
    switch (filter) {
        case Synth::Filter::LowPass:
            b0 = b2 = (1.0 - cosW) / 2.0;
            b1 = 1.0 - cosW;
            break;
        case Synth::Filter::HighPass:
            b0 = b2 = (1.0 + cosW) / 2.0;
            b1 = -(1.0 + cosW);
            break;
        case Synth::Filter::BandPass:
            b0 = alpha;
            b2 = -alpha;
            break;
    }
    return {b0 / a0, b1 / a0, b2 / a0, -2.0 * cosW / a0, (1.0 - alpha) / a0};
}

}  // namespace

Synth::Synth(int sampleRate, std::uint64_t seed) : sampleRate_(sampleRate > 0 ? sampleRate : AudioClip::kDefaultSampleRate) {
    if (sampleRate <= 0) Log::Warning("synth: sample rate " + std::to_string(sampleRate) + " is not positive; using the default");
    state_ = seed + kPcgIncrement;
    // NextWhite takes its output from the state before stepping it, so the first draw would show
    // the seed barely mixed; it is thrown away here.
    NextWhite();
}

int Synth::SampleCount(float seconds) const {
    // Negated so that NaN gives 0 as well. Halves round away from zero below: 0.25 s at 22050 Hz
    // is 5512.5, so 5513 samples.
    if (!(seconds > 0.0f)) return 0;
    return static_cast<int>(std::lround(double(seconds) * sampleRate_));
}

std::shared_ptr<AudioClip> Synth::Clip(std::string name, Signal signal) const {
    return AudioClip::Create(std::move(name), std::move(signal), sampleRate_);
}

Synth::Signal Synth::Silence(float seconds) const { return Signal(SampleCount(seconds), 0.0f); }

Synth::Signal Synth::Tone(Wave wave, float seconds, float startHz, float endHz) const {
    Signal out(SampleCount(seconds));
    // Half the sample rate as the limit keeps the step at or below 0.5, so one subtraction is
    // enough to bring the phase back below 1.
    Glide glide(startHz, endHz, 0.5 * sampleRate_, out.size());
    const double perSample = 1.0 / sampleRate_;
    if (wave == Wave::Sine && glide.constant()) {
        SineWalk sine(glide.hz() * perSample);
        for (float& sample : out) sample = static_cast<float>(sine.Next());
        return out;
    }
    double phase = 0.0;
    for (float& sample : out) {
        const double step = glide.hz() * perSample;
        sample = static_cast<float>(WaveAt(wave, phase, step));
        phase += step;
        if (phase >= 1.0) phase -= 1.0;  // a step is below half a cycle
        glide.Advance();
    }
    return out;
}

float Synth::NextWhite() {
    // PCG32 (XSH RR), as the game's own generator, on a state of its own.
    const std::uint64_t old = state_;
    state_ = old * kPcgMultiplier + kPcgIncrement;
    const auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<std::uint32_t>(old >> 59u);
    // Rotates right by the top five bits of the old state. The mask covers a rotation of 0, where
    // a shift by 32 would be undefined.
    const std::uint32_t bits = (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
    return static_cast<float>(double(bits) / 4294967295.0 * 2.0 - 1.0);
}

// Each colour draws one white value per sample, so a call advances the generator by the signal's
// length whichever colour is asked for.
Synth::Signal Synth::Noise(NoiseColor color, float seconds) {
    Signal out(SampleCount(seconds));
    switch (color) {
        case NoiseColor::White:
            for (float& s : out) s = NextWhite();
            break;
        case NoiseColor::Pink: {
            // Paul Kellet's weighted sum of leaky integrators: -3 dB per octave across the audible band.
            double b[7] = {};
            for (float& s : out) {
                const double w = NextWhite();
                b[0] = 0.99886 * b[0] + w * 0.0555179;
                b[1] = 0.99332 * b[1] + w * 0.0750759;
                b[2] = 0.96900 * b[2] + w * 0.1538520;
                b[3] = 0.86650 * b[3] + w * 0.3104856;
                b[4] = 0.55000 * b[4] + w * 0.5329522;
                b[5] = -0.7616 * b[5] - w * 0.0168980;
                // b[6] is read before it is set, so it adds the previous sample's white value.
                s = static_cast<float>(b[0] + b[1] + b[2] + b[3] + b[4] + b[5] + b[6] + w * 0.5362);
                b[6] = w * 0.115926;
            }
            break;
        }
        case NoiseColor::Brown: {
            // A leaky integrator: -6 dB per octave, without wandering off to a large offset.
            double y = 0.0;
            for (float& s : out) {
                y = (y + 0.02 * NextWhite()) / 1.02;
                s = static_cast<float>(y);
            }
            break;
        }
    }
    // The mean goes first: subtracting it moves the peak, so scaling beforehand would not leave a
    // peak of 1.
    RemoveDc(out);
    Normalize(out, 0.0f);
    return out;
}

Synth::Signal Synth::Bell(float seconds, float hz, float ratio, float index, float t60) const {
    Signal out(SampleCount(seconds));
    const double rate = sampleRate_;
    // After t60 * rate samples the product is exp(-ln 1000) = 0.001, or -60 dB. A t60 of 0 or less
    // means no decay.
    const double perSample = t60 > 0.0f ? std::exp(-kLn1000 / (double(t60) * rate)) : 1.0;
    const double carrierTurns = double(hz) / rate;
    const double modulatorTurns = carrierTurns * ratio;
    const double depth = index / (2.0 * kPi);  // radians of phase as turns
    SineWalk modulator(modulatorTurns);
    double envelope = 1.0;
    for (size_t i = 0; i < out.size(); ++i) {
        // The envelope scales loudness and modulation depth alike, so the tone grows purer as it
        // fades. Using i rather than a running sum keeps rounding from building up.
        out[i] = static_cast<float>(envelope * SinTurns(carrierTurns * double(i) + depth * envelope * modulator.Next()));
        envelope *= perSample;
    }
    return out;
}

void Synth::Shape(Signal& signal, const Envelope& e) const {
    const double attack = std::max(SampleCount(e.attack), 0);
    const double decay = std::max(SampleCount(e.decay), 0);
    const double release = std::max(SampleCount(e.release), 0);
    const double sustain = std::clamp(double(e.sustain), 0.0, 1.0);
    const double n = double(signal.size());
    for (size_t i = 0; i < signal.size(); ++i) {
        const double at = double(i);
        double level = sustain;
        if (at < attack)
            level = at / attack;
        else if (at < attack + decay)
            level = 1.0 + (sustain - 1.0) * (at - attack) / decay;
        // Multiplied in, so a release that overlaps the attack or decay lowers it too. With 100
        // samples and a release of 10, sample 89 has factor 1, sample 94 has 0.5 and sample 99 has
        // 0.
        if (release > 0.0) level *= std::min(1.0, (n - 1.0 - at) / release);
        signal[i] = static_cast<float>(signal[i] * level);
    }
}

void Synth::Decay(Signal& signal, float t60) const {
    if (!(t60 > 0.0f)) return;
    const double perSample = std::exp(-kLn1000 / (double(t60) * sampleRate_));
    double level = 1.0;
    for (float& s : signal) {
        s = static_cast<float>(s * level);
        level *= perSample;
    }
}

void Synth::OnePole(Signal& signal, Filter filter, float cutoffHz) const {
    // Each pass takes 3 dB off at the corner, so this band pass peaks at about -6 dB, where the
    // Biquad one peaks at 0 dB.
    if (filter == Filter::BandPass) {
        OnePole(signal, Filter::HighPass, cutoffHz);
        OnePole(signal, Filter::LowPass, cutoffHz);
        return;
    }
    // First order through the bilinear transform: -3 dB exactly at the corner, and full gain
    // (or none) at both ends of the band.
    const double hz = std::clamp(double(cutoffHz), 1.0, 0.49 * sampleRate_);
    const double k = std::tan(kPi * hz / sampleRate_);
    const double b0 = filter == Filter::LowPass ? k / (1.0 + k) : 1.0 / (1.0 + k);
    const double b1 = filter == Filter::LowPass ? b0 : -b0;
    const double a1 = (k - 1.0) / (k + 1.0);
    // The history starts as silence on each call, so filter a signal whole: two halves done apart
    // would not join up.
    double x1 = 0.0, y1 = 0.0;
    for (float& s : signal) {
        const double y = b0 * s + b1 * x1 - a1 * y1;
        x1 = s;
        y1 = y;
        s = static_cast<float>(y);
    }
}

void Synth::Biquad(Signal& signal, Filter filter, float hz, float q) const { Biquad(signal, filter, hz, hz, q); }

void Synth::Biquad(Signal& signal, Filter filter, float startHz, float endHz, float q) const {
    // Coefficients are refreshed every few samples: a glide is smooth at that grain, and cheaper.
    constexpr size_t kRefresh = 16;
    // The glide is counted in refreshes: with 1601 samples the exponent per advance is 16/1600,
    // and the 100 advances made before sample 1600 bring it to the end frequency.
    Glide glide(startHz, endHz, 0.45 * sampleRate_, signal.size(), kRefresh);
    const bool gliding = !glide.constant();
    const double resonance = std::max(double(q), 0.05);
    double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
    Coefficients c = Cookbook(filter, glide.hz(), resonance, sampleRate_);
    for (size_t i = 0; i < signal.size(); ++i) {
        if (gliding && i % kRefresh == 0) {
            c = Cookbook(filter, glide.hz(), resonance, sampleRate_);
            glide.Advance();
        }
        const double x = signal[i];
        const double y = c.b0 * x + c.b1 * x1 + c.b2 * x2 - c.a1 * y1 - c.a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        signal[i] = static_cast<float>(y);
    }
}

void Synth::Gain(Signal& signal, float gain) {
    for (float& s : signal) s *= gain;
}

void Synth::Mix(Signal& into, const Signal& add, float atSeconds, float gain) const {
    const size_t offset = static_cast<size_t>(SampleCount(atSeconds));
    if (into.size() < offset + add.size()) into.resize(offset + add.size(), 0.0f);
    for (size_t i = 0; i < add.size(); ++i) into[offset + i] += add[i] * gain;
}

void Synth::FadeIn(Signal& signal, float seconds) const {
    const size_t n = std::min(static_cast<size_t>(SampleCount(seconds)), signal.size());
    // With n = 4 the gains are 0, 0.146, 0.5 and 0.854; full gain falls on the first sample after
    // the fade. When n is 0 the loop is skipped.
    for (size_t i = 0; i < n; ++i) signal[i] = static_cast<float>(signal[i] * (0.5 - 0.5 * std::cos(kPi * double(i) / double(n))));
}

void Synth::FadeOut(Signal& signal, float seconds) const {
    const size_t n = std::min(static_cast<size_t>(SampleCount(seconds)), signal.size());
    for (size_t i = 0; i < n; ++i) {
        float& s = signal[signal.size() - 1 - i];
        s = static_cast<float>(s * (0.5 - 0.5 * std::cos(kPi * double(i) / double(n))));
    }
}

void Synth::RemoveDc(Signal& signal) {
    const float mean = Mean(signal);
    for (float& s : signal) s -= mean;
}

void Synth::Normalize(Signal& signal, float peakDb) {
    const float peak = Peak(signal);
    if (peak > 0.0f) Gain(signal, Amplitude(peakDb) / peak);
}

Synth::Signal Synth::Loop(const Signal& signal, float crossfadeSeconds) const {
    size_t fade = static_cast<size_t>(SampleCount(crossfadeSeconds));
    // The head is written over the first fade samples of out, which holds size - fade, so a longer
    // fade would run past its end.
    if (fade > signal.size() / 2) {
        Log::Warning("synth: a loop's crossfade cannot be longer than half the sound; shortened");
        fade = signal.size() / 2;
    }
    // With 1000 samples and a fade of 200 the loop is 800 long: out[799] is signal[799] and out[0]
    // is signal[800], its old neighbour.
    const size_t length = signal.size() - fade;
    Signal out(signal.begin(), signal.begin() + static_cast<std::ptrdiff_t>(length));
    // At i = 0 the head is all tail (signal[length]), so the loop's end runs into it unbroken.
    for (size_t i = 0; i < fade; ++i) {
        const double t = 0.5 * kPi * double(i) / double(fade);
        out[i] = static_cast<float>(signal[i] * std::sin(t) + signal[length + i] * std::cos(t));
    }
    return out;
}

float Synth::Peak(const Signal& signal) {
    float peak = 0.0f;
    for (float s : signal) peak = std::max(peak, std::abs(s));
    return peak;
}

float Synth::Rms(const Signal& signal) {
    if (signal.empty()) return 0.0f;
    double sum = 0.0;
    for (float s : signal) sum += double(s) * s;
    return static_cast<float>(std::sqrt(sum / double(signal.size())));
}

float Synth::Mean(const Signal& signal) {
    if (signal.empty()) return 0.0f;
    return static_cast<float>(std::accumulate(signal.begin(), signal.end(), 0.0) / double(signal.size()));
}

// The floor turns 0, and negative input, into -240 dB instead of minus infinity or NaN.
float Synth::Db(float amplitude) { return 20.0f * std::log10(std::max(amplitude, 1e-12f)); }

float Synth::Amplitude(float db) { return std::pow(10.0f, db / 20.0f); }

}  // namespace ws

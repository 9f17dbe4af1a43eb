#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace ws {

/// Building blocks for making clips from nothing: sources (tones, noise, bells), shapers
/// (envelopes, filters, fades) that work in place, and mixing. Times are in seconds,
/// frequencies in hertz, levels in dBFS where named so, else plain amplitude. Deterministic:
/// noise comes from the synth's own generator, so the same seed gives the same samples.
class Synth {
public:
    using Signal = std::vector<float>;

    enum class Wave { Sine, Square, Saw, Triangle };
    enum class NoiseColor { White, Pink, Brown };
    enum class Filter { LowPass, HighPass, BandPass };

    /// Attack and decay from the start, release at the end; sustain is a level in [0, 1].
    struct Envelope {
        float attack = 0.005f;
        float decay = 0.0f;
        float sustain = 1.0f;
        float release = 0.005f;
    };

    explicit Synth(int sampleRate = AudioClip::kDefaultSampleRate, std::uint64_t seed = 1);

    int sampleRate() const { return sampleRate_; }
    /// Seconds as a whole number of samples (rounded, never negative).
    int SampleCount(float seconds) const;
    /// A clip of `signal` at this synth's rate.
    std::shared_ptr<AudioClip> Clip(std::string name, Signal signal) const;

    Signal Silence(float seconds) const;
    /// A wave at amplitude 1 gliding exponentially from `startHz` to `endHz` (square and saw
    /// band-limited); it starts at phase 0, where a sine and a triangle are 0.
    Signal Tone(Wave wave, float seconds, float startHz, float endHz) const;
    Signal Tone(Wave wave, float seconds, float hz) const { return Tone(wave, seconds, hz, hz); }
    /// Noise with peak 1 and no DC; advances the generator.
    Signal Noise(NoiseColor color, float seconds);
    /// A frequency-modulated bell: carrier `hz`, modulator `hz * ratio` (non-integer ratios ring
    /// inharmonically), its depth `index` dying away with the amplitude, which falls 60 dB in `t60`.
    Signal Bell(float seconds, float hz, float ratio, float index, float t60) const;

    /// Multiplies by the envelope: linear attack from 0, linear decay to sustain, linear release to 0 at the last sample.
    void Shape(Signal& signal, const Envelope& envelope) const;
    /// Multiplies by an exponential decay that falls 60 dB in `t60`.
    void Decay(Signal& signal, float t60) const;
    /// A gentle 6 dB/octave filter; its band pass is a high pass and a low pass at the same corner.
    void OnePole(Signal& signal, Filter filter, float cutoffHz) const;
    /// A 12 dB/octave resonant filter (the cookbook biquad; band pass peaks at 0 dB); `q` 0.707 is flat.
    void Biquad(Signal& signal, Filter filter, float hz, float q) const;
    /// The same with its frequency gliding exponentially from `startHz` to `endHz` over the signal.
    void Biquad(Signal& signal, Filter filter, float startHz, float endHz, float q) const;

    static void Gain(Signal& signal, float gain);
    /// Adds `add * gain` from `atSeconds` on, lengthening `into` when it is shorter.
    void Mix(Signal& into, const Signal& add, float atSeconds, float gain = 1.0f) const;
    /// Raised-cosine fades: the first (or last) sample becomes exactly 0.
    void FadeIn(Signal& signal, float seconds) const;
    void FadeOut(Signal& signal, float seconds) const;
    /// Subtracts the mean.
    static void RemoveDc(Signal& signal);
    /// Scales so the peak sits at `peakDb` dBFS; silence stays silent.
    static void Normalize(Signal& signal, float peakDb);
    /// A seamless loop `crossfadeSeconds` shorter than `signal`: its tail is faded into its head
    /// (equal power, which suits noise; add strictly periodic parts after looping). Its last
    /// sample runs into its first as two neighbouring samples of the input do.
    Signal Loop(const Signal& signal, float crossfadeSeconds) const;

    static float Peak(const Signal& signal);
    static float Rms(const Signal& signal);
    static float Mean(const Signal& signal);
    static float Db(float amplitude);
    static float Amplitude(float db);

private:
    float NextWhite();  // uniform in [-1, 1]

    int sampleRate_;
    std::uint64_t state_;
};

}  // namespace ws

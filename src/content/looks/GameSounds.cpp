/*
 * Synthesises the game's clips from the recipes in one table. Get hands out a shared clip whose
 * samples are deferred; when they are needed, the closure set up in Make seeds a Synth and calls
 * Build, which runs the recipe function and then trims, filters, fades and normalises the result.
 * A recipe therefore decides only the balance between its layers, as the final peak is set
 * afterwards. The kept clips live in a function-local map, so unmade and LoadNext see only clips
 * that Get has stored.
 */
#include "content/looks/GameSounds.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <map>
#include <tuple>  // the partial lists

#include "platform/audio/Synth.h"
#include "platform/system/Log.h"

namespace ws {
namespace {

using Signal = Synth::Signal;
using Wave = Synth::Wave;
using Noise = Synth::NoiseColor;
using Filter = Synth::Filter;

// Notes used below, in hertz.
constexpr float kC4 = 261.63f, kE4 = 329.63f, kF4 = 349.23f, kFs4 = 369.99f, kG4 = 392.00f, kB4 = 493.88f;
constexpr float kC5 = 523.25f, kD5 = 587.33f, kE5 = 659.26f, kG5 = 783.99f;
constexpr float kC6 = 1046.50f, kE6 = 1318.51f, kG6 = 1567.98f, kGs6 = 1661.22f, kB6 = 1975.53f, kC7 = 2093.00f;
constexpr float kE7 = 2637.02f;

// A sine whose frequency is moved to a whole number of cycles in `seconds`, so it repeats exactly in a loop that long.
Signal LoopSine(const Synth& s, float seconds, float hz) {
    // At 0.5 s, 7 Hz would be 3.5 cycles, which rounds to 4 and is played at 8 Hz. The floor of
    // one cycle keeps a very low pitch from becoming 0 Hz.
    const float cycles = std::max(1.0f, std::round(hz * seconds));
    return s.Tone(Wave::Sine, seconds, cycles / seconds);
}

// A decaying sine partial.
Signal Partial(const Synth& s, float seconds, float hz, float t60) {
    Signal tone = s.Tone(Wave::Sine, seconds, hz);
    s.Decay(tone, t60);
    return tone;
}

// Filtered noise shaped by an envelope.
Signal NoiseBurst(Synth& s, Noise color, float seconds, Filter filter, float startHz, float endHz, float q,
                  const Synth::Envelope& envelope) {
    // The envelope comes after the filter, so it also shapes whatever the filter does at the start
    // and end of the noise. Equal start and end frequencies hold the filter still.
    Signal noise = s.Noise(color, seconds);
    s.Biquad(noise, filter, startHz, endHz, q);
    s.Shape(noise, envelope);
    return noise;
}

// Layers three bands of noise for the hiss and lays a faint periodic whine over it. The noise is
// made a crossfade longer than asked, as Loop needs that extra stretch to blend the seam.
Signal Grind(Synth& s, float seconds) {
    constexpr float kCrossfade = 0.25f;
    const float made = seconds + kCrossfade;
    Signal hiss = s.Noise(Noise::White, made);
    s.Biquad(hiss, Filter::BandPass, 4200.0f, 0.7f);
    Signal air = s.Noise(Noise::White, made);
    s.Biquad(air, Filter::HighPass, 7000.0f, 0.707f);
    Signal body = s.Noise(Noise::Pink, made);
    s.Biquad(body, Filter::BandPass, 1100.0f, 1.5f);
    s.Mix(hiss, air, 0.0f, 0.2f);
    s.Mix(hiss, body, 0.0f, 0.45f);
    Signal loop = s.Loop(hiss, kCrossfade);
    // Bringing the noise to full scale first makes the 0.09 given to the whine below a fixed share
    // of it, however much level the filters took away.
    Synth::Normalize(loop, 0.0f);

    // The wheel's turn as a wobble, and the blade's whine as inharmonic partials: both periodic in the loop.
    const Signal wobble = LoopSine(s, seconds, 7.0f);
    Signal whine = LoopSine(s, seconds, 2637.0f);
    s.Mix(whine, LoopSine(s, seconds, 3951.0f), 0.0f, 0.6f);
    s.Mix(whine, LoopSine(s, seconds, 5587.0f), 0.0f, 0.35f);
    const Signal whineWobble = LoopSine(s, seconds, 3.0f);
    // The wobble moves the noise gain between 0.64 and 1, and the whine's own wobble moves its
    // factor between 0.5 and 1. The sines are indexed by the loop's length, so the loop must not
    // come out longer than `seconds`.
    for (size_t i = 0; i < loop.size(); ++i)
        loop[i] = loop[i] * (0.82f + 0.18f * wobble[i]) + 0.09f * whine[i] * (0.75f + 0.25f * whineWobble[i]);
    return loop;
}

// A short scrape of high noise, then a ring that starts 20 ms in. The ring is made 20 ms shorter
// than the clip, so its layers end together with it: 0.78 s of 0.8 s.
Signal Sharpen(Synth& s, float seconds) {
    Signal out = NoiseBurst(s, Noise::White, 0.12f, Filter::HighPass, 3500.0f, 3500.0f, 0.707f, {0.004f, 0.10f, 0.0f, 0.01f});
    Synth::Gain(out, 0.2f);
    const float ring = seconds - 0.02f;
    s.Mix(out, s.Bell(ring, 1760.0f, 1.41f, 1.6f, 0.75f), 0.02f, 0.6f);
    // Only the first entry names std::tuple: the list takes its element type from it, and the bare
    // braces after it convert to that type.
    for (const auto& [hz, t60, gain] : {std::tuple{2794.0f, 0.6f, 0.45f}, {4186.0f, 0.45f, 0.3f}, {5274.0f, 0.3f, 0.2f}})
        s.Mix(out, Partial(s, ring, hz, t60), 0.02f, gain);
    return out;
}

// Both noise layers sweep upwards. Their main envelope times are fractions of the length, so a
// longer swish keeps the same swell and only the last 0.02 s stays fixed.
Signal Swish(Synth& s, float seconds) {
    Signal out = NoiseBurst(s, Noise::White, seconds, Filter::BandPass, 450.0f, 3800.0f, 1.1f,
                            {seconds * 0.45f, seconds * 0.5f, 0.0f, 0.02f});
    s.Mix(out, NoiseBurst(s, Noise::Pink, seconds, Filter::BandPass, 300.0f, 1200.0f, 0.707f,
                          {seconds * 0.4f, seconds * 0.5f, 0.0f, 0.02f}),
          0.0f, 0.4f);
    return out;
}

// Three layers a few milliseconds apart: a high tick at once, a low thump at 4 ms and the falling
// noise at 8 ms. The noise is 10 ms shorter than the clip, so at 0.3 s it ends at 0.298 s.
Signal Slice(Synth& s, float seconds) {
    Signal out = NoiseBurst(s, Noise::White, 0.035f, Filter::HighPass, 5000.0f, 5000.0f, 0.707f, {0.001f, 0.03f, 0.0f, 0.004f});
    Synth::Gain(out, 0.5f);
    s.Mix(out, NoiseBurst(s, Noise::Pink, seconds - 0.01f, Filter::BandPass, 2600.0f, 450.0f, 2.2f, {0.004f, 0.2f, 0.0f, 0.03f}),
          0.008f, 1.2f);
    Signal thump = s.Tone(Wave::Sine, 0.2f, 170.0f, 55.0f);
    s.Decay(thump, 0.16f);
    s.FadeIn(thump, 0.002f);
    s.Mix(out, thump, 0.004f, 0.5f);
    return out;
}

Signal Clank(Synth& s, float seconds) {
    Signal out = NoiseBurst(s, Noise::White, 0.015f, Filter::HighPass, 2000.0f, 2000.0f, 0.707f, {0.0005f, 0.012f, 0.0f, 0.002f});
    Synth::Gain(out, 0.35f);
    // The partials are not whole multiples of the lowest (1187 / 523 is about 2.27), which makes
    // the ring sound like struck metal rather than a note. Higher ones are quieter and die sooner.
    for (const auto& [hz, t60, gain] : {std::tuple{523.0f, 0.48f, 1.0f}, {1187.0f, 0.38f, 0.8f}, {1873.0f, 0.3f, 0.6f},
                                        {2693.0f, 0.22f, 0.4f}, {3541.0f, 0.15f, 0.3f}}) {
        Signal partial = Partial(s, seconds - 0.002f, hz, t60);
        s.FadeIn(partial, 0.001f);
        s.Mix(out, partial, 0.002f, gain * 0.45f);
    }
    Signal thud = s.Tone(Wave::Sine, 0.12f, 130.0f, 70.0f);
    s.Decay(thud, 0.1f);
    s.FadeIn(thud, 0.002f);
    s.Mix(out, thud, 0.0f, 0.5f);
    return out;
}

// Shared by Click and Close. The noise is high-passed at one and a half times the pitch, 3600 Hz
// for Click and 1650 Hz for Close; the low pass runs last, so it dulls the tone and the noise
// alike.
Signal Tick(Synth& s, float seconds, float hz, float lowPassHz) {
    Signal out = Partial(s, seconds, hz, seconds * 0.45f);
    s.FadeIn(out, 0.0008f);
    s.Mix(out, NoiseBurst(s, Noise::White, 0.006f, Filter::HighPass, hz * 1.5f, hz * 1.5f, 0.707f, {0.0003f, 0.005f, 0.0f, 0.0005f}),
          0.0f, 0.3f);
    s.OnePole(out, Filter::LowPass, lowPassHz);
    return out;
}

Signal Click(Synth& s, float seconds) { return Tick(s, seconds, 2400.0f, 12000.0f); }

Signal Close(Synth& s, float seconds) { return Tick(s, seconds, 1100.0f, 2500.0f); }

// Low but not too low: a phone's speaker gives little below 300 Hz.
Signal Locked(Synth& s, float seconds) {
    // The sine below starts and ends at half these frequencies, so it stays an octave under the
    // triangle throughout the slide.
    Signal out = s.Tone(Wave::Triangle, seconds, 230.0f, 150.0f);
    s.Mix(out, s.Tone(Wave::Sine, seconds, 115.0f, 75.0f), 0.0f, 0.5f);
    s.Biquad(out, Filter::LowPass, 1100.0f, 0.707f);
    // Shaped before the knock and the noise are added, so that those two keep their own sharper
    // envelopes.
    s.Shape(out, {0.003f, seconds * 0.85f, 0.0f, 0.03f});
    Signal knock = Partial(s, 0.08f, 420.0f, 0.05f);
    s.FadeIn(knock, 0.001f);
    s.Mix(out, knock, 0.0f, 0.5f);
    s.Mix(out, NoiseBurst(s, Noise::Brown, 0.06f, Filter::BandPass, 500.0f, 500.0f, 0.9f, {0.002f, 0.05f, 0.0f, 0.005f}), 0.0f, 0.4f);
    return out;
}

// One coin: a short low partial cut by a longer high one, both bright with a second harmonic.
Signal CoinPing(Synth& s, float seconds, float hz) {
    // The low partial lasts 70 ms and fades out over its last 10 ms, just as the high one enters
    // at 60 ms, so the pitch changes without a gap. For kE7 the low partial is about 1978 Hz, a
    // fourth below. `seconds` has to exceed kStep, or the high partial has no length.
    constexpr float kStep = 0.06f;
    Signal out = s.Bell(kStep + 0.01f, hz * 0.75f, 2.0f, 0.6f, 0.3f);
    s.FadeOut(out, 0.01f);
    s.FadeIn(out, 0.0008f);
    Signal high = s.Bell(seconds - kStep, hz, 2.0f, 0.6f, (seconds - kStep) * 0.9f);
    s.FadeIn(high, 0.0008f);
    s.Mix(out, high, kStep);
    return out;
}

Signal Coin(Synth& s, float seconds) { return CoinPing(s, seconds, kE7); }

Signal Coins(Synth& s, float seconds) {
    Signal out;
    const float at[] = {0.0f, 0.07f, 0.15f, 0.22f, 0.30f};
    const float bend[] = {1.0f, 1.06f, 0.95f, 1.12f, 1.0f};
    const float gain[] = {1.0f, 0.8f, 0.9f, 0.7f, 0.8f};
    // Each ping lasts 0.3 s or whatever the clip has left. The last starts at 0.30 s and needs
    // more than CoinPing's 0.06 s step, so the clip must be longer than 0.36 s.
    for (int i = 0; i < 5; ++i) s.Mix(out, CoinPing(s, std::min(0.3f, seconds - at[i]), kE7 * bend[i]), at[i], gain[i]);
    return out;
}

Signal Jingle(Synth& s, float seconds) {
    Signal out;
    const float notes[] = {kC6, kE6, kG6, kC7};
    constexpr float kStep = 0.09f;
    for (int i = 0; i < 4; ++i) {
        const float at = kStep * static_cast<float>(i);
        // Notes start every 0.09 s but sound for 0.35 s, so they overlap; the last takes the rest
        // of the clip, 0.43 s of 0.7 s.
        const float length = i == 3 ? seconds - at : 0.35f;
        Signal note = s.Bell(length, notes[i], 1.0f, 1.2f, length * 1.1f);
        Signal body = s.Tone(Wave::Triangle, length, notes[i]);
        s.Decay(body, length * 0.8f);
        s.Mix(note, body, 0.0f, 0.4f);
        s.FadeIn(note, 0.002f);
        // The bell's decay time is longer than the note, so it is still sounding where the note is
        // cut; the fade hides that edge.
        s.FadeOut(note, 0.02f);
        s.Mix(out, note, at, 0.8f);
    }
    return out;
}

// A brass-ish chord: detuned saws whose low pass opens as the note speaks.
Signal BrassChord(Synth& s, float seconds, std::initializer_list<float> notes, float release) {
    // Two saws 0.3 % either side of each note beat slowly against each other: for kG4 they lie
    // about 2.4 Hz apart.
    Signal out;
    for (const float hz : notes)
        for (const float detune : {0.997f, 1.003f}) s.Mix(out, s.Tone(Wave::Saw, seconds, hz * detune), 0.0f, 0.5f);
    // The filter is linear: once on the chord sounds as once on every voice, at a tenth of the cost.
    s.Biquad(out, Filter::LowPass, 700.0f, 3200.0f, 0.9f);
    s.Shape(out, {0.025f, 0.08f, 0.75f, release});
    return out;
}

// Two short chords, 0.14 s each with a 20 ms gap after them, lead to a fuller one that holds for
// the rest: 1.18 s of 1.5 s.
Signal Fanfare(Synth& s, float seconds) {
    Signal out = BrassChord(s, 0.14f, {kG4, kB4, kD5}, 0.03f);
    s.Mix(out, BrassChord(s, 0.14f, {kG4, kB4, kD5}, 0.03f), 0.16f);
    s.Mix(out, BrassChord(s, seconds - 0.32f, {kC4, kC5, kE5, kG5}, 0.45f), 0.32f, 1.1f);
    return out;
}

Signal Fail(Synth& s, float seconds) {
    Signal out;
    const float notes[] = {kG4, kFs4, kF4, kE4};
    constexpr float kStep = 0.24f;
    for (int i = 0; i < 4; ++i) {
        const float at = kStep * static_cast<float>(i);
        const bool last = i == 3;
        // The first three notes follow one another without overlap; the last gets what remains,
        // 0.48 s of 1.2 s, which leaves room for its 0.35 s release.
        const float length = last ? seconds - at : kStep;
        // Each note sags a little; the last one droops a whole tone as it dies.
        Signal note = s.Tone(Wave::Triangle, length, notes[i], notes[i] * (last ? 0.89f : 0.985f));
        // The reed glides exactly as the triangle does, so the two stay in unison while the pitch
        // sags.
        Signal reed = s.Tone(Wave::Square, length, notes[i], notes[i] * (last ? 0.89f : 0.985f));
        s.Biquad(reed, Filter::LowPass, 900.0f, 0.707f);
        s.Mix(note, reed, 0.0f, 0.25f);
        s.Shape(note, {0.012f, 0.06f, 0.8f, last ? 0.35f : 0.04f});
        s.Mix(out, note, at);
    }
    return out;
}

Signal Chime(Synth& s, float seconds) {
    Signal out;
    const float notes[] = {kE6, kGs6, kB6};
    for (int i = 0; i < 3; ++i) {
        const float at = 0.1f * static_cast<float>(i);
        const float length = seconds - at;
        Signal note = s.Bell(length, notes[i], 1.0f, 1.4f, length * 0.95f);
        s.Mix(note, Partial(s, length, notes[i] * 2.0f, length * 0.5f), 0.0f, 0.25f);
        s.FadeIn(note, 0.002f);
        s.Mix(out, note, at, 0.7f);
    }
    return out;
}

// Wood knocking on wood: low, hollow thumps, a little apart and each a little different.
Signal ChestShake(Synth& s, float seconds) {
    Signal out;
    const float at[] = {0.0f, 0.07f, 0.14f, 0.21f, 0.28f, 0.36f};
    const float pitch[] = {190.0f, 240.0f, 175.0f, 225.0f, 200.0f, 160.0f};
    const float gain[] = {1.0f, 0.8f, 0.9f, 0.65f, 0.55f, 0.4f};
    for (int i = 0; i < 6; ++i) {
        const float length = std::min(0.12f, seconds - at[i]);
        // The band falls from 2.5 to 1.5 times the knock's pitch, 475 to 285 Hz for the first, and
        // so stays above the sine body that carries the pitch itself.
        Signal knock = NoiseBurst(s, Noise::Brown, length, Filter::BandPass, pitch[i] * 2.5f, pitch[i] * 1.5f, 2.5f,
                                  {0.002f, 0.05f, 0.0f, 0.02f});
        Signal body = Partial(s, length, pitch[i], 0.06f);
        s.Mix(knock, body, 0.0f, 0.7f);
        s.Mix(out, knock, at[i], gain[i]);
    }
    return out;
}

// A hinge that creaks as the lid swings up, then the lid's knock against its stop and a glint of coins.
Signal ChestOpen(Synth& s, float seconds) {
    constexpr float kCreak = 0.5f;
    Signal creak = s.Tone(Wave::Saw, kCreak, 95.0f, 150.0f);
    s.Biquad(creak, Filter::BandPass, 900.0f, 1600.0f, 6.0f);
    Signal grain = s.Tone(Wave::Square, kCreak, 31.0f, 44.0f);  // the stick-slip of the hinge
    // The square wave switches the creak's gain between about 0.1 and 1, chopping it into grains
    // that quicken from 31 to 44 a second.
    for (size_t i = 0; i < creak.size() && i < grain.size(); ++i) creak[i] *= 0.55f + 0.45f * grain[i];
    s.Shape(creak, {0.05f, 0.0f, 1.0f, 0.12f});
    Signal out;
    s.Mix(out, creak, 0.0f, 0.6f);
    Signal thud = NoiseBurst(s, Noise::Brown, 0.15f, Filter::LowPass, 500.0f, 250.0f, 0.9f, {0.002f, 0.08f, 0.0f, 0.03f});
    s.Mix(thud, Partial(s, 0.15f, 120.0f, 0.09f), 0.0f, 0.8f);
    s.Mix(out, thud, kCreak);
    // With 1.2 s this is 0.65 s. The second bell starts 0.08 s later and is that much shorter, so
    // both end with the clip.
    const float sparkle = seconds - kCreak - 0.05f;
    s.Mix(out, s.Bell(sparkle, kE6, 1.0f, 1.4f, sparkle * 0.8f), kCreak + 0.05f, 0.35f);
    s.Mix(out, s.Bell(sparkle - 0.08f, kB6, 1.0f, 1.2f, sparkle * 0.7f), kCreak + 0.13f, 0.25f);
    return out;
}

// The length passed to `make` comes from `sound.seconds`, so a clip's duration is changed in the
// table and not in its function.
struct Recipe {
    GameSounds::Sound sound;
    Signal (*make)(Synth&, float seconds);
};

// The one table: every sound's name, length, peak level, and how it is made.
const std::vector<Recipe>& recipes() {
    // Row order matters: a row's index goes into its noise seed, so a row inserted in the middle
    // changes the noise of those after it. It is also the order in which LoadNext works. The table
    // is never modified, so references to its rows stay valid.
    static const std::vector<Recipe> table = {
        {{"grind", 1.0f, -3.0f, true}, Grind},
        {{"sharpen", 0.8f, -1.0f, false}, Sharpen},
        {{"swish", 0.35f, -1.0f, false}, Swish},
        {{"slice", 0.3f, -1.0f, false}, Slice},
        {{"clank", 0.5f, -1.0f, false}, Clank},
        {{"click", 0.05f, -9.0f, false}, Click},
        {{"close", 0.05f, -12.0f, false}, Close},
        {{"locked", 0.3f, -6.0f, false}, Locked},
        {{"coin", 0.3f, -3.0f, false}, Coin},
        {{"coins", 0.6f, -3.0f, false}, Coins},
        {{"jingle", 0.7f, -1.0f, false}, Jingle},
        {{"fanfare", 1.5f, -1.0f, false}, Fanfare},
        {{"fail", 1.2f, -3.0f, false}, Fail},  // dense and steady: quieter peaks sound as loud
        {{"chime", 1.0f, -1.0f, false}, Chime},
        {{"chest shake", 0.5f, -3.0f, false}, ChestShake},
        {{"chest open", 1.2f, -3.0f, false}, ChestOpen},
    };
    return table;
}

// Makes every clip to its declaration: exact length, no offset, soft ends (loops excepted), the declared peak.
Signal Build(Synth& synth, const Recipe& recipe) {
    const GameSounds::Sound& sound = recipe.sound;
    Signal signal = recipe.make(synth, sound.seconds);
    // Recipes may run slightly short or long. The clip was declared with this sample count in
    // Make, so the signal is cut or padded with silence to match it.
    signal.resize(static_cast<size_t>(synth.SampleCount(sound.seconds)), 0.0f);
    if (!sound.loops) {
        // Nothing below hearing: it only eats headroom (a loop's seam would feel the filter start).
        synth.Biquad(signal, Synth::Filter::HighPass, 30.0f, 0.707f);
    }
    Synth::RemoveDc(signal);
    if (!sound.loops) {
        synth.FadeIn(signal, 0.0025f);  // long enough that no noise seed can start on a click
        // The fade is at most a fifth of the clip: 10 ms for a click of 0.05 s, 20 ms for anything
        // from 0.1 s up.
        synth.FadeOut(signal, std::min(0.02f, sound.seconds * 0.2f));
    }
    // This has to come last, since the filter, the offset removal and the fades all change the
    // peak.
    Synth::Normalize(signal, sound.peakDb);
    return signal;
}

// The transparent comparator lets a string_view be looked up without building a std::string. The
// map is created on first use.
std::map<std::string, std::shared_ptr<AudioClip>, std::less<>>& made() {
    static std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips;
    return clips;
}

}  // namespace

// Each clip is made from a noise seed of its own, so what a clip sounds like never depends on
// which others were made first.
std::shared_ptr<AudioClip> GameSounds::Make(std::string_view name) {
    const std::vector<Recipe>& all = recipes();
    for (size_t i = 0; i < all.size(); ++i) {
        if (all[i].sound.name != name) continue;
        const Recipe& recipe = all[i];
        // This Synth only converts seconds to a sample count, so that the clip knows its length
        // before any sound is made.
        const int samples = Synth(AudioClip::kDefaultSampleRate).SampleCount(recipe.sound.seconds);
        // The recipe is captured by reference, which holds because the static table outlives the
        // call; the seed is copied.
        return AudioClip::CreateDeferred(std::string(name), samples, [&recipe, seed = 0x5eed + i] {
            Synth synth(AudioClip::kDefaultSampleRate, seed);
            return Build(synth, recipe);
        });
    }
    Log::Error("sounds: no sound named '" + std::string(name) + "'");
    return nullptr;
}

// Callers asking for the same name share one clip. A failed lookup is not stored, so each request
// for an unknown name logs again.
std::shared_ptr<AudioClip> GameSounds::Get(std::string_view name) {
    auto& clips = made();
    if (const auto found = clips.find(name); found != clips.end()) return found->second;
    std::shared_ptr<AudioClip> clip = Make(name);
    if (!clip) return nullptr;
    return clips.emplace(std::string(name), std::move(clip)).first->second;
}

int GameSounds::unmade() {
    int count = 0;
    for (const auto& [name, clip] : made()) count += !clip->loaded();
    return count;
}

// Makes at most one clip per call, so a caller can spread the work out. True means that a clip was
// made, not that more are waiting; clips nobody requested are skipped.
bool GameSounds::LoadNext() {
    for (const Recipe& recipe : recipes()) {
        const auto found = made().find(recipe.sound.name);
        if (found == made().end() || found->second->loaded()) continue;
        found->second->Load();
        return true;
    }
    return false;
}

std::vector<std::string> GameSounds::names() {
    std::vector<std::string> names;
    for (const Recipe& recipe : recipes()) names.emplace_back(recipe.sound.name);
    return names;
}

// Copies the declarations out of the recipes once, on the first call, leaving the function
// pointers private to the recipes.
const std::vector<GameSounds::Sound>& GameSounds::table() {
    static const std::vector<Sound> sounds = [] {
        std::vector<Sound> declared;
        for (const Recipe& recipe : recipes()) declared.push_back(recipe.sound);
        return declared;
    }();
    return sounds;
}

}  // namespace ws

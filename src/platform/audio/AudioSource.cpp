/*
 * Turns the requests made of one source into calls on the active output, while its own `state_`
 * and `time_` decide what it reports. A handle means something only to the output that made it, so
 * `outputSerial_` is compared with the active output's serial before the voices are used.
 * `StartVoice` makes the main voice with the current settings, and `PlayOneShot` adds independent
 * ones. `Update` then moves the clock, restarts the clip on a replaced output and frees one-shots
 * that have finished.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/system/Log.h"
#include "platform/time/Time.h"

namespace ws {

// The playback members are left out and so take their defaults: the copy is stopped, owns no
// voices, and `playOnAwake_` can act again on its first enabling.
AudioSource::AudioSource(const AudioSource& other)
    : Behaviour<AudioSource>(other),
      clip_(other.clip_),
      volume_(other.volume_),
      pitch_(other.pitch_),
      loop_(other.loop_),
      playOnAwake_(other.playOnAwake_),
      mute_(other.mute_) {}

AudioSource::~AudioSource() {
    // Normally OnDestroy has already silenced everything; this covers a source ended some other way.
    if (voice_ != VoiceId::None || !oneShots_.empty()) {
        ReleaseVoice();
        ReleaseOneShots();
    }
}

void AudioSource::clip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    // Stops before the swap, so the clock is never measured against another clip's length. This
    // ends the one-shots as well.
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::volume(float volume) {
    // `std::clamp` would let NaN through, since it fails every comparison; it is taken as silence.
    volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    if (!OutputIsCurrent()) return;
    AudioOutput& output = AudioOutput::active();
    output.volume(voice_, EffectiveVolume(1.0f));
    // Each one-shot keeps its own scale so its volume can be worked out again: at volume 0.5, a
    // scale of 0.8 gives 0.4.
    for (const OneShot& shot : oneShots_) output.volume(shot.voice, EffectiveVolume(shot.volumeScale));
}

void AudioSource::mute(bool mute) {
    mute_ = mute;
    // Sends the unchanged volume again. `EffectiveVolume` turns it into 0 while muted, and
    // `volume_` survives for unmuting.
    volume(volume_);
}

void AudioSource::pitch(float pitch) {
    pitch_ = std::isnan(pitch) ? 1.0f : std::clamp(pitch, kMinPitch, kMaxPitch);
    if (!OutputIsCurrent()) return;
    AudioOutput& output = AudioOutput::active();
    output.pitch(voice_, pitch_);
    for (const OneShot& shot : oneShots_) output.pitch(shot.voice, pitch_);
}

void AudioSource::loop(bool loop) {
    loop_ = loop;
    if (OutputIsCurrent()) AudioOutput::active().loop(voice_, loop_);
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        // Possibly on no object at all, so nothing to name.
        Log::Warning("an audio source cannot play while it is disabled or its object is inactive");
        return;
    }
    if (!clip_ || clip_->sampleCount() == 0) {
        Log::Warning("audio source on '" + gameObject().name() + "' cannot play: " +
                     (clip_ ? "its clip is empty" : "it has no clip"));
        return;
    }
    state_ = State::Playing;
    time_ = 0.0f;
    startFrame_ = Time::frameCount();
    pausedByDisable_ = false;
    StartVoice(0);
}

void AudioSource::Pause() {
    if (state_ != State::Playing) return;
    state_ = State::Paused;
    if (OutputIsCurrent()) AudioOutput::active().Pause(voice_);
}

void AudioSource::UnPause() {
    if (state_ != State::Paused) return;
    state_ = State::Playing;
    // Unpausing in the frame it paused must not count that frame twice.
    startFrame_ = Time::frameCount();
    // `AdoptOutput` has to run before `voice_` is read, as it clears a handle from a replaced
    // output. With no voice left to resume, a new one starts where the clock stands.
    if (!AdoptOutput() && voice_ != VoiceId::None)
        AudioOutput::active().UnPause(voice_);
    else
        StartVoice(SampleAt(time_));
}

void AudioSource::Stop() {
    state_ = State::Stopped;
    time_ = 0.0f;
    pausedByDisable_ = false;
    ReleaseVoice();
    ReleaseOneShots();
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip || clip->sampleCount() == 0 || !isActiveAndEnabled()) return;
    // Done before the new voice is stored, so `oneShots_` holds voices of a single output.
    AdoptOutput();
    AudioOutput& output = AudioOutput::active();
    const VoiceId voice = output.CreateVoice(std::move(clip));
    if (voice == VoiceId::None) return;
    // A scale above 1 is kept and only the product is capped: volume 0.5 with scale 3 gives 1.5,
    // played at 1.
    const float scale = std::isnan(volumeScale) ? 0.0f : std::max(volumeScale, 0.0f);
    output.volume(voice, std::min(EffectiveVolume(scale), 1.0f));
    output.pitch(voice, pitch_);
    output.Play(voice, 0);
    oneShots_.push_back({voice, scale});
}

void AudioSource::OnEnable() {
    // The first enabling has nothing to resume; it only decides whether the clip starts by itself.
    if (!enabledOnce_) {
        enabledOnce_ = true;
        if (playOnAwake_ && clip_) Play();
        return;
    }
    if (OutputIsCurrent())
        for (const OneShot& shot : oneShots_) AudioOutput::active().UnPause(shot.voice);
    // Set only by `OnDisable`, so a clip the caller had paused stays paused when the object is
    // enabled again.
    if (pausedByDisable_) {
        pausedByDisable_ = false;
        UnPause();
    }
}

void AudioSource::OnDisable() {
    if (OutputIsCurrent())
        for (const OneShot& shot : oneShots_) AudioOutput::active().Pause(shot.voice);
    if (state_ == State::Playing) {
        Pause();
        pausedByDisable_ = true;
    }
}

void AudioSource::OnDestroy() { Stop(); }

void AudioSource::Update() {
    // A new output took our voices with it: the clip goes on there; one-shots are let go.
    if (AdoptOutput() && state_ == State::Playing) StartVoice(SampleAt(time_));
    AudioOutput& output = AudioOutput::active();
    // The predicate also frees the voice, which works because it is called once per element.
    // `isPlaying` is false for a paused voice too, so running this while one-shots are paused
    // would drop them.
    std::erase_if(oneShots_, [&output](const OneShot& shot) {
        if (output.isPlaying(shot.voice)) return false;
        output.DestroyVoice(shot.voice);
        return true;
    });

    if (state_ != State::Playing || startFrame_ == Time::frameCount()) return;
    time_ += Time::unscaledDeltaTime() * pitch_;
    // `clip_` is set whenever the state is Playing: `Play` refuses without one, and the setter
    // stops before swapping.
    const float length = clip_->length();
    if (time_ < length) return;
    if (loop_) {
        // Keeps the overshoot so the loop does not drift: 2.25 s into a 2 s clip becomes 0.25 s.
        time_ = std::fmod(time_, length);
    } else {
        state_ = State::Stopped;
        time_ = 0.0f;
        ReleaseVoice();
    }
}

bool AudioSource::OutputIsCurrent() const { return outputSerial_ == AudioOutput::active().serial(); }

bool AudioSource::AdoptOutput() {
    if (OutputIsCurrent()) return false;
    // Handles are forgotten, not destroyed: the old output took its voices with it, and the same
    // number may name a different voice on the new one.
    voice_ = VoiceId::None;
    oneShots_.clear();
    outputSerial_ = AudioOutput::active().serial();
    return true;
}

int AudioSource::SampleAt(float seconds) const {
    // Rounds to the nearest sample, so 0.5 s at 44100 Hz is sample 22050; the clamp keeps the
    // result on an existing sample.
    const int sample = static_cast<int>(std::lround(seconds * static_cast<float>(clip_->sampleRate())));
    return std::clamp(sample, 0, clip_->sampleCount() - 1);
}

void AudioSource::StartVoice(int sample) {
    AdoptOutput();
    // Gives the old voice back before asking for another, which matters when the output has none
    // to spare.
    ReleaseVoice();
    AudioOutput& output = AudioOutput::active();
    // May be `None`. The output ignores the calls below for it, and the clip runs on silently by
    // its clock.
    voice_ = output.CreateVoice(clip_);
    output.volume(voice_, EffectiveVolume(1.0f));
    output.pitch(voice_, pitch_);
    output.loop(voice_, loop_);
    output.Play(voice_, sample);
}

void AudioSource::ReleaseVoice() {
    if (voice_ != VoiceId::None && OutputIsCurrent()) AudioOutput::active().DestroyVoice(voice_);
    voice_ = VoiceId::None;
}

void AudioSource::ReleaseOneShots() {
    if (OutputIsCurrent())
        for (const OneShot& shot : oneShots_) AudioOutput::active().DestroyVoice(shot.voice);
    oneShots_.clear();
}

}  // namespace ws

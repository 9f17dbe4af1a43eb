#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioOutput.h"
#include "platform/scene/Component.h"

namespace ws {

/// Plays a clip on the active `AudioOutput`, plus any number of one-shots on top. Playback
/// keeps its own clock in real (unscaled) seconds, advanced in Update, so `isPlaying` and
/// `time` read the same with a device or without one. Disabling the object pauses everything
/// it plays, enabling goes on; destroying it silences it. A copy takes the settings, not the
/// playback.
class AudioSource : public Behaviour<AudioSource> {
public:
    AudioSource() = default;
    explicit AudioSource(std::shared_ptr<AudioClip> clip) : clip_(std::move(clip)) {}
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    /// A different clip stops the one playing.
    void clip(std::shared_ptr<AudioClip> clip);

    /// In [0, 1] (clamped), default 1; applies at once, one-shots included.
    float volume() const { return volume_; }
    void volume(float volume);
    /// Playback speed, clamped to [kMinPitch, kMaxPitch], default 1; also speeds the clock.
    float pitch() const { return pitch_; }
    void pitch(float pitch);
    static constexpr float kMinPitch = 0.05f;
    static constexpr float kMaxPitch = 8.0f;
    bool loop() const { return loop_; }
    void loop(bool loop);
    /// Plays the clip when the component is first enabled on an active object.
    bool playOnAwake() const { return playOnAwake_; }
    void playOnAwake(bool play) { playOnAwake_ = play; }
    /// Silences without stopping: the clock runs on.
    bool mute() const { return mute_; }
    void mute(bool mute);

    /// From the start, even if already playing. Refused with a warning without a clip or while disabled.
    void Play();
    /// Holds the clip where it is; `UnPause` goes on from there. One-shots play on.
    void Pause();
    void UnPause();
    /// Silences the clip and every one-shot; the clock goes back to 0.
    void Stop();
    /// True while the clip sounds: false once a non-looping clip has run out, after `Pause` and after `Stop`.
    bool isPlaying() const { return state_ == State::Playing; }
    /// Seconds into the clip; held while paused, 0 when stopped or run out.
    float time() const { return time_; }

    /// Plays `clip` once on top of whatever plays, at `volume() * volumeScale`; never touches `isPlaying`.
    /// Dropped silently while disabled, or when the output has no voice to spare.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    enum class State { Stopped, Playing, Paused };
    struct OneShot {
        VoiceId voice;
        float volumeScale;
    };

    float EffectiveVolume(float scale) const { return mute_ ? 0.0f : volume_ * scale; }
    /// True while the voices were made by the output installed now; a changed output took them along.
    bool OutputIsCurrent() const;
    /// Forgets the voices of a replaced output and takes the current one; true when it had changed.
    bool AdoptOutput();
    int SampleAt(float seconds) const;
    void StartVoice(int sample);  // a fresh main voice on the current output, playing from `sample`
    void ReleaseVoice();
    void ReleaseOneShots();

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool playOnAwake_ = false;
    bool mute_ = false;

    // Playback; never copied.
    State state_ = State::Stopped;
    float time_ = 0.0f;
    int startFrame_ = -1;  // the frame Play started in, whose Update must not advance the clock
    bool enabledOnce_ = false;
    bool pausedByDisable_ = false;
    VoiceId voice_ = VoiceId::None;
    std::vector<OneShot> oneShots_;
    std::uint64_t outputSerial_ = 0;  // the output `voice_` and `oneShots_` belong to
};

}  // namespace ws

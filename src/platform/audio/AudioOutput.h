#pragma once

#include <cstdint>
#include <memory>

#include "platform/audio/AudioClip.h"

namespace ws {

/// A handle to one playing slot of an output; `None` is no voice. An output never reuses a
/// handle and ignores dead or unknown ones; a handle means nothing to any other output.
enum class VoiceId : std::uint32_t { None = 0 };

/// Where sound goes: a device, or nothing. A voice plays one clip; it holds the clip alive
/// until it is destroyed. Volumes are in [0, 1], pitch is a speed factor (> 0), offsets are
/// in samples of the clip. Main thread only.
/// The installed output is a documented singleton: `active()`, `use`, `Reset`.
class AudioOutput {
public:
    AudioOutput();
    virtual ~AudioOutput() = default;
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    /// The installed output; a `NullAudioOutput` until `use` installs another. Valid until the next `use` or `Reset`.
    static AudioOutput& active();
    /// Installs `output`, destroying the previous one and its voices; null puts a fresh `NullAudioOutput` in its place.
    static void use(std::unique_ptr<AudioOutput> output);
    /// Back to a fresh `NullAudioOutput` (tests start from here).
    static void Reset();

    /// Unique to this output for the process's lifetime, so a holder of voices sees the output change.
    std::uint64_t serial() const { return serial_; }

    /// A stopped voice at the start of `clip`, volume 1, pitch 1, not looping; `None` when the clip is null or no voice is free.
    virtual VoiceId CreateVoice(std::shared_ptr<const AudioClip> clip) = 0;
    /// Silences and frees the voice; the handle is dead afterwards.
    virtual void DestroyVoice(VoiceId voice) = 0;

    /// Plays from `sample` (clamped into the clip), whatever the voice was doing.
    virtual void Play(VoiceId voice, int sample) = 0;
    /// Holds the voice where it is; `UnPause` goes on from there.
    virtual void Pause(VoiceId voice) = 0;
    /// Goes on from where `Pause` held the voice; nothing for a voice that is not paused.
    virtual void UnPause(VoiceId voice) = 0;
    /// Silences the voice and rewinds it to the start.
    virtual void Stop(VoiceId voice) = 0;

    virtual void volume(VoiceId voice, float volume) = 0;
    virtual void pitch(VoiceId voice, float pitch) = 0;
    virtual void loop(VoiceId voice, bool loop) = 0;

    /// True while the voice sounds: played, not paused or stopped, and (unless looping) not yet at the clip's end.
    virtual bool isPlaying(VoiceId voice) const = 0;

private:
    std::uint64_t serial_;
};

}  // namespace ws

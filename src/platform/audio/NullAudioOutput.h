#pragma once

#include <unordered_map>

#include "platform/audio/AudioOutput.h"

namespace ws {

/// The output without a device: silent, but each voice keeps time on the game's unscaled clock
/// (`Time::unscaledTime`), so playing, running out, looping and pausing behave as on a device.
class NullAudioOutput : public AudioOutput {
public:
    VoiceId CreateVoice(std::shared_ptr<const AudioClip> clip) override;
    void DestroyVoice(VoiceId voice) override;
    void Play(VoiceId voice, int sample) override;
    void Pause(VoiceId voice) override;
    void UnPause(VoiceId voice) override;
    void Stop(VoiceId voice) override;
    void volume(VoiceId voice, float volume) override;
    void pitch(VoiceId voice, float pitch) override;
    void loop(VoiceId voice, bool loop) override;
    bool isPlaying(VoiceId voice) const override;

    /// Live voices (tests check that holders free theirs).
    int voiceCount() const { return static_cast<int>(voices_.size()); }
    /// Where the voice is in its clip now, in samples; 0 for an unknown voice.
    double position(VoiceId voice) const;
    /// The volume last set on the voice; 0 for an unknown voice.
    float volume(VoiceId voice) const;

private:
    enum class State { Stopped, Playing, Paused };
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        State state = State::Stopped;
        double anchorSample = 0.0;  // the position when `anchorTime` was taken
        double anchorTime = 0.0;    // unscaled seconds
        float volume = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
    };

    Voice* Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;
    static double PositionNow(const Voice& voice);
    /// Re-anchors at the present position, so a change of pitch or loop applies from now on.
    static void Rebase(Voice& voice);

    std::unordered_map<std::uint32_t, Voice> voices_;
    std::uint32_t lastId_ = 0;
};

}  // namespace ws

#pragma once

#include <memory>

#include "platform/audio/AudioOutput.h"

namespace ws {

/// Sound on the default device through OpenAL (the system's natively, the browser's built-in
/// one under emscripten). Each clip is uploaded once per version and shared by its voices;
/// voices come from a fixed pool of sources and play unpositioned (no 3D attenuation).
/// Owns the device and its context; both are closed with the output.
class OpenAlOutput final : public AudioOutput {
public:
    /// Sources asked for at open; a device may give fewer.
    static constexpr int kMaxVoices = 32;

    /// The default device ready to play, or null with one info line when no device (or no
    /// context on it) can be had: headless machines play silently, which is not an error.
    static std::unique_ptr<AudioOutput> Open();

    struct Device;  // the device, its context, the source pool and the buffers; made by `Open` only
    explicit OpenAlOutput(std::unique_ptr<Device> device);
    ~OpenAlOutput() override;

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

    /// Voices that can still be created.
    int freeVoices() const;
    /// Clips held on the device.
    int bufferCount() const;

private:
    std::unique_ptr<Device> device_;
};

}  // namespace ws

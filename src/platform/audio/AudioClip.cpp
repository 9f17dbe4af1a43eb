#include "platform/audio/AudioClip.h"

#include <cmath>
#include <string>

#include "platform/system/Log.h"

namespace ws {

std::uint64_t AudioClip::NextVersion() {
    static std::uint64_t last = 0;
    return ++last;
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int sampleRate) {
    auto clip = std::make_shared<AudioClip>();
    clip->name_ = std::move(name);
    if (sampleRate < 1) {
        Log::Warning("audio clip '" + clip->name_ + "': sample rate " + std::to_string(sampleRate) +
                     " is not positive; using " + std::to_string(kDefaultSampleRate));
        sampleRate = kDefaultSampleRate;
    }
    clip->sampleRate_ = sampleRate;
    clip->samples(std::move(samples));
    return clip;
}

void AudioClip::samples(std::vector<float> samples) {
    int clamped = 0;
    int nonFinite = 0;
    for (float& s : samples) {
        if (!std::isfinite(s)) {
            s = 0.0f;
            ++nonFinite;
        } else if (s > 1.0f || s < -1.0f) {
            s = s > 0.0f ? 1.0f : -1.0f;
            ++clamped;
        }
    }
    if (clamped > 0)
        Log::Warning("audio clip '" + name_ + "': " + std::to_string(clamped) + " samples beyond [-1, 1] clamped");
    if (nonFinite > 0)
        Log::Warning("audio clip '" + name_ + "': " + std::to_string(nonFinite) + " samples not finite, set to 0");
    samples_ = std::move(samples);
    version_ = NextVersion();
}

}  // namespace ws

/*
 * Holds a sound's samples, given at once or made by a function on the first read. Both ways pass
 * through `Mend`, so readers get finite values in [-1, 1]. Replacing the samples takes a new
 * number from one counter shared by every clip, which is how a cache of uploaded samples sees that
 * its copy is old.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/system/Log.h"

namespace ws {

std::uint64_t AudioClip::NextVersion() {
    static std::uint64_t last = 0;
    return ++last;
}

int AudioClip::CheckedRate(const std::string& name, int sampleRate) {
    if (sampleRate >= 1) return sampleRate;
    Log::Warning("audio clip '" + name + "': sample rate " + std::to_string(sampleRate) + " is not positive; using " +
                 std::to_string(kDefaultSampleRate));
    return kDefaultSampleRate;
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int sampleRate) {
    auto clip = std::make_shared<AudioClip>();
    clip->name_ = std::move(name);
    // `name` has been moved from by now, so the warning reads `name_`.
    clip->sampleRate_ = CheckedRate(clip->name_, sampleRate);
    clip->samples(std::move(samples));
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::CreateDeferred(std::string name, int sampleCount,
                                                     std::function<std::vector<float>()> make, int sampleRate) {
    auto clip = std::make_shared<AudioClip>();
    clip->name_ = std::move(name);
    clip->sampleRate_ = CheckedRate(clip->name_, sampleRate);
    // A negative count becomes 0, which makes an empty clip.
    clip->sampleCount_ = std::max(sampleCount, 0);
    if (make)
        clip->make_ = std::move(make);
    else
        clip->samples_.assign(static_cast<size_t>(clip->sampleCount_), 0.0f);
    return clip;
}

const std::vector<float>& AudioClip::samples() const {
    if (make_) Load();
    return samples_;
}

void AudioClip::samples(std::vector<float> samples) {
    Mend(name_, samples);
    // Drops a maker that has not run yet; otherwise the next read would overwrite these samples.
    make_ = nullptr;
    samples_ = std::move(samples);
    sampleCount_ = static_cast<int>(samples_.size());
    version_ = NextVersion();
}

// The version stays: the clip's samples were these all along, they are only made now.
void AudioClip::Load() const {
    if (!make_) return;
    const std::function<std::vector<float>()> make = std::move(make_);
    // Cleared before the maker runs, so a maker that reads this clip's `samples()` does not start
    // itself again.
    make_ = nullptr;
    std::vector<float> made = make();
    // `length()` and `sampleCount()` have reported the promised count since creation, so the
    // samples are fitted to it and not the other way round.
    if (made.size() != static_cast<size_t>(sampleCount_)) {
        Log::Warning("audio clip '" + name_ + "': made " + std::to_string(made.size()) + " samples of " +
                     std::to_string(sampleCount_) + "; " + (made.size() < static_cast<size_t>(sampleCount_) ? "padded" : "cut"));
        made.resize(static_cast<size_t>(sampleCount_), 0.0f);
    }
    Mend(name_, made);
    samples_ = std::move(made);
}

void AudioClip::Mend(const std::string& name, std::vector<float>& samples) {
    int clamped = 0;
    int nonFinite = 0;
    for (float& s : samples) {
        // Tested first because NaN fails both comparisons below and infinity would pass for a loud
        // sample: {1.5, -2, inf} becomes {1, -1, 0}, with one warning for two clamped and one for
        // one zeroed.
        if (!std::isfinite(s)) {
            s = 0.0f;
            ++nonFinite;
        } else if (s > 1.0f || s < -1.0f) {
            s = s > 0.0f ? 1.0f : -1.0f;
            ++clamped;
        }
    }
    if (clamped > 0)
        Log::Warning("audio clip '" + name + "': " + std::to_string(clamped) + " samples beyond [-1, 1] clamped");
    if (nonFinite > 0)
        Log::Warning("audio clip '" + name + "': " + std::to_string(nonFinite) + " samples not finite, set to 0");
}

}  // namespace ws

#pragma once

#include <cstdint>
#include <functional>  // a deferred clip's maker
#include <memory>
#include <string>
#include <vector>

namespace ws {

/// A sound as mono float samples in [-1, 1] at a sample rate. A value type; the scene shares
/// one through `std::shared_ptr<AudioClip>`, and an output uploads it once per `version()`.
/// A deferred clip knows its length from the start and makes its samples when first read.
class AudioClip {
public:
    static constexpr int kDefaultSampleRate = 44100;

    /// Samples beyond [-1, 1] are clamped and non-finite ones zeroed, and a rate below 1 becomes
    /// the default, each with a warning naming the clip.
    static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> samples,
                                             int sampleRate = kDefaultSampleRate);

    /// A clip of `sampleCount` samples that `make` produces on the first read of `samples()` (or
    /// on `Load`); what it makes is checked as `Create` checks it, and padded or cut to the count
    /// with a warning. Main thread only.
    static std::shared_ptr<AudioClip> CreateDeferred(std::string name, int sampleCount,
                                                     std::function<std::vector<float>()> make,
                                                     int sampleRate = kDefaultSampleRate);

    AudioClip() = default;

    const std::string& name() const { return name_; }
    void name(std::string name) { name_ = std::move(name); }

    /// Samples per second.
    int sampleRate() const { return sampleRate_; }
    /// Makes a deferred clip's samples first.
    const std::vector<float>& samples() const;
    /// Replaces the samples, checked as `Create` checks them; the version changes.
    void samples(std::vector<float> samples);
    /// Known without making a deferred clip's samples.
    int sampleCount() const { return sampleCount_; }
    /// Seconds.
    float length() const { return static_cast<float>(sampleCount_) / static_cast<float>(sampleRate_); }
    /// False while a deferred clip's samples are still to be made.
    bool loaded() const { return !make_; }
    /// Makes a deferred clip's samples now; nothing for one that has them.
    void Load() const;

    /// Changes whenever the samples do; unique across clips, never 0.
    std::uint64_t version() const { return version_; }

private:
    std::string name_;
    // Made on demand by a deferred clip, which is why the reading side may fill them.
    mutable std::vector<float> samples_;
    mutable std::function<std::vector<float>()> make_;
    int sampleCount_ = 0;
    int sampleRate_ = kDefaultSampleRate;
    std::uint64_t version_ = NextVersion();

    static std::uint64_t NextVersion();
    static int CheckedRate(const std::string& name, int sampleRate);
    /// Mends what `Create` mends, with a warning naming the clip.
    static void Mend(const std::string& name, std::vector<float>& samples);
};

}  // namespace ws

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ws {

/// A sound as mono float samples in [-1, 1] at a sample rate. A value type; the scene shares
/// one through `std::shared_ptr<AudioClip>`, and an output uploads it once per `version()`.
class AudioClip {
public:
    static constexpr int kDefaultSampleRate = 44100;

    /// Samples beyond [-1, 1] are clamped and non-finite ones zeroed, and a rate below 1 becomes
    /// the default, each with a warning naming the clip.
    static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> samples,
                                             int sampleRate = kDefaultSampleRate);

    AudioClip() = default;

    const std::string& name() const { return name_; }
    void name(std::string name) { name_ = std::move(name); }

    /// Samples per second.
    int sampleRate() const { return sampleRate_; }
    const std::vector<float>& samples() const { return samples_; }
    /// Replaces the samples, checked as `Create` checks them; the version changes.
    void samples(std::vector<float> samples);
    int sampleCount() const { return static_cast<int>(samples_.size()); }
    /// Seconds.
    float length() const { return static_cast<float>(samples_.size()) / static_cast<float>(sampleRate_); }

    /// Changes whenever the samples do; unique across clips, never 0.
    std::uint64_t version() const { return version_; }

private:
    std::string name_;
    std::vector<float> samples_;
    int sampleRate_ = kDefaultSampleRate;
    std::uint64_t version_ = NextVersion();

    static std::uint64_t NextVersion();
};

}  // namespace ws

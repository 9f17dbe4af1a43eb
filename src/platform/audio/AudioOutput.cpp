/*
 * Owns the one installed output, a silent one from first use, and numbers each output as it is
 * constructed so that holders of voices can notice a replacement.
 */
#include "platform/audio/AudioOutput.h"

#include "platform/audio/NullAudioOutput.h"

namespace ws {
namespace {

std::unique_ptr<AudioOutput>& installed() {
    static std::unique_ptr<AudioOutput> output = std::make_unique<NullAudioOutput>();
    return output;
}

std::uint64_t NextSerial() {
    // The first serial is 1, so a holder that starts at 0 matches no output.
    static std::uint64_t last = 0;
    return ++last;
}

}  // namespace

AudioOutput::AudioOutput() : serial_(NextSerial()) {}

AudioOutput& AudioOutput::active() { return *installed(); }

void AudioOutput::use(std::unique_ptr<AudioOutput> output) {
    installed() = output ? std::move(output) : std::make_unique<NullAudioOutput>();
}

void AudioOutput::Reset() { use(nullptr); }

}  // namespace ws

/*
 * Simulates playback by arithmetic instead of sound. Each voice stores an anchor, a sample
 * position and the time it was taken, and `PositionNow` adds the time passed since, so nothing
 * needs a call per frame. Any change to how the position advances must go through `Rebase` first,
 * or it would apply to time already played.
 */
#include "platform/audio/NullAudioOutput.h"

#include <algorithm>
#include <cmath>

#include "platform/time/Time.h"

namespace ws {

VoiceId NullAudioOutput::CreateVoice(std::shared_ptr<const AudioClip> clip) {
    if (!clip) return VoiceId::None;
    // Counts from 1, so no voice gets the value of `VoiceId::None`.
    const auto id = ++lastId_;
    voices_[id].clip = std::move(clip);
    return static_cast<VoiceId>(id);
}

void NullAudioOutput::DestroyVoice(VoiceId voice) { voices_.erase(static_cast<std::uint32_t>(voice)); }

void NullAudioOutput::Play(VoiceId id, int sample) {
    if (Voice* v = Find(id)) {
        v->state = State::Playing;
        v->anchorSample = std::clamp(sample, 0, v->clip->sampleCount());
        v->anchorTime = Time::unscaledTime();
    }
}

void NullAudioOutput::Pause(VoiceId id) {
    if (Voice* v = Find(id); v && v->state == State::Playing) {
        // Must come before the state changes, because `PositionNow` counts elapsed time only while
        // Playing.
        Rebase(*v);
        v->state = State::Paused;
    }
}

void NullAudioOutput::UnPause(VoiceId id) {
    if (Voice* v = Find(id); v && v->state == State::Paused) {
        v->state = State::Playing;
        // Only the time is renewed; the sample stays as `Pause` left it, so the paused stretch is
        // not counted.
        v->anchorTime = Time::unscaledTime();
    }
}

void NullAudioOutput::Stop(VoiceId id) {
    if (Voice* v = Find(id)) {
        v->state = State::Stopped;
        v->anchorSample = 0.0;
    }
}

void NullAudioOutput::volume(VoiceId id, float volume) {
    if (Voice* v = Find(id)) v->volume = volume;
}

void NullAudioOutput::pitch(VoiceId id, float pitch) {
    if (Voice* v = Find(id)) {
        // Without this, a voice 1 s in at pitch 1 would jump to 2 s when set to pitch 2.
        Rebase(*v);
        v->pitch = pitch;
    }
}

void NullAudioOutput::loop(VoiceId id, bool loop) {
    if (Voice* v = Find(id)) {
        // Settles the position under the old flag: sample 250 of a looping 100-sample clip becomes
        // 50 before looping is turned off.
        Rebase(*v);
        v->loop = loop;
    }
}

bool NullAudioOutput::isPlaying(VoiceId id) const {
    const Voice* v = Find(id);
    // An empty clip has to be ruled out here, or a looping one would count as playing for ever.
    if (!v || v->state != State::Playing || v->clip->sampleCount() == 0) return false;
    // Running out changes no state; it is read from the position each time.
    return v->loop || PositionNow(*v) < v->clip->sampleCount();
}

double NullAudioOutput::position(VoiceId id) const {
    const Voice* v = Find(id);
    return v ? PositionNow(*v) : 0.0;
}

float NullAudioOutput::volume(VoiceId id) const {
    const Voice* v = Find(id);
    return v ? v->volume : 0.0f;
}

NullAudioOutput::Voice* NullAudioOutput::Find(VoiceId voice) {
    const auto found = voices_.find(static_cast<std::uint32_t>(voice));
    return found == voices_.end() ? nullptr : &found->second;
}

const NullAudioOutput::Voice* NullAudioOutput::Find(VoiceId voice) const {
    const auto found = voices_.find(static_cast<std::uint32_t>(voice));
    return found == voices_.end() ? nullptr : &found->second;
}

double NullAudioOutput::PositionNow(const Voice& v) {
    const double count = v.clip->sampleCount();
    double at = v.anchorSample;
    if (v.state == State::Playing)
        at += (Time::unscaledTime() - v.anchorTime) * v.clip->sampleRate() * v.pitch;
    // Also keeps a count of 0 away from `fmod`, which would return NaN.
    if (count <= 0.0) return 0.0;
    if (v.loop) return std::fmod(at, count);
    // A clip that ran out rests at its end, as a device's source does.
    return std::min(at, count);
}

void NullAudioOutput::Rebase(Voice& v) {
    // The position depends on the old `anchorTime`, so it is taken before the time is renewed.
    v.anchorSample = PositionNow(v);
    v.anchorTime = Time::unscaledTime();
}

}  // namespace ws

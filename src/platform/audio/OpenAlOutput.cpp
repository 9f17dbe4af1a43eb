/*
 * Plays clips through OpenAL. `Open` takes the default device, makes a context current and
 * reserves a pool of sources, or returns null, which `AudioOutput::use` turns into the silent
 * output. A voice pairs one pooled source with a buffer holding the clip's samples as 16-bit PCM.
 * Buffers are cached per clip version and shared by voices, which refer to them by index and are
 * counted in `users`. Destroying a voice returns its source to the pool but leaves the buffer
 * cached; stale buffers are cleared when a clip next has to be uploaded.
 */
#include "platform/audio/OpenAlOutput.h"

#include <AL/al.h>   // sources and buffers
#include <AL/alc.h>  // the device and its context

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/system/Log.h"

namespace ws {

// Owns every OpenAL object of the output. While it lives, a source is either in `freeSources` or
// in one voice, and a buffer's `users` equals the number of voices holding its index.
struct OpenAlOutput::Device {
    struct Buffer {
        // Only compared, never dereferenced: the clip may be gone, and its address may since
        // belong to another.
        const AudioClip* key = nullptr;
        std::weak_ptr<const AudioClip> clip;  // expired: the clip is gone and the buffer can go
        std::uint64_t version = 0;
        ALuint name = 0;
        int users = 0;
    };
    struct Voice {
        ALuint source = 0;
        // Keeps the clip alive while the voice exists, so its buffer cannot lose its clip in use.
        std::shared_ptr<const AudioClip> clip;
        int buffer = -1;  // index into `buffers`, -1 for an empty clip
    };

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::vector<ALuint> freeSources;
    std::vector<Buffer> buffers;
    std::unordered_map<std::uint32_t, Voice> voices;
    std::uint32_t lastId = 0;

    Device() = default;
    // A copy would delete the same sources, buffers and context twice.
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    ~Device() {
        ALCcontext* previous = alcGetCurrentContext();
        // OpenAL calls act on the current context, so this one must be current for the deletions
        // below.
        if (context) alcMakeContextCurrent(context);
        for (auto& [id, voice] : voices) {
            alSourceStop(voice.source);
            // OpenAL will not delete a buffer that is still attached to a source, so each source
            // lets go of its buffer first.
            alSourcei(voice.source, AL_BUFFER, 0);
            freeSources.push_back(voice.source);
        }
        if (!freeSources.empty()) alDeleteSources(static_cast<ALsizei>(freeSources.size()), freeSources.data());
        for (const Buffer& buffer : buffers) alDeleteBuffers(1, &buffer.name);
        if (context) {
            // A replacement output may have made its own context current since: leave it so.
            if (previous == context) previous = nullptr;
            // A context must not be current when it is destroyed, and the device can be closed
            // only once its contexts are gone.
            alcMakeContextCurrent(previous);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
    }

    Voice* Find(VoiceId id) {
        const auto found = voices.find(static_cast<std::uint32_t>(id));
        return found == voices.end() ? nullptr : &found->second;
    }
    const Voice* Find(VoiceId id) const {
        const auto found = voices.find(static_cast<std::uint32_t>(id));
        return found == voices.end() ? nullptr : &found->second;
    }

    // Frees buffers no voice uses whose clip has died or moved on to a newer version.
    void DropStaleBuffers() {
        // `i` moves on only when nothing was deleted, because the hole now holds an entry not yet
        // looked at. With three buffers and the first one stale, the third moves to index 0,
        // voices at index 2 are set to 0, and index 0 is checked again.
        for (size_t i = 0; i < buffers.size();) {
            Buffer& b = buffers[i];
            const auto clip = b.clip.lock();
            // An outdated buffer still in use stays until its voices are destroyed, so they play
            // on with the old samples.
            if (b.users == 0 && (!clip || clip->version() != b.version)) {
                alDeleteBuffers(1, &b.name);
                // Moving the last entry into the hole changes its index: repoint its voices.
                const int last = static_cast<int>(buffers.size()) - 1;
                for (auto& [id, voice] : voices)
                    if (voice.buffer == last) voice.buffer = static_cast<int>(i);
                buffers[i] = std::move(buffers.back());
                buffers.pop_back();
            } else {
                ++i;
            }
        }
    }

    // The buffer holding this version of the clip, uploaded now if needed; -1 when the upload fails.
    int BufferFor(const std::shared_ptr<const AudioClip>& clip) {
        // A clip whose samples were replaced has a new version and misses here. The expiry test
        // rejects an entry left by a dead clip whose address was used again.
        for (size_t i = 0; i < buffers.size(); ++i)
            if (buffers[i].key == clip.get() && buffers[i].version == clip->version() && !buffers[i].clip.expired())
                return static_cast<int>(i);
        // Runs before the new entry is added. That entry starts with no users, so the caller must
        // count itself in before anything can clear the cache again.
        DropStaleBuffers();

        // Reading `samples()` makes a deferred clip's samples at this point, so its first voice
        // bears that cost.
        std::vector<std::int16_t> pcm(clip->samples().size());
        // Scales by 32767 on both sides, so 1 becomes 32767, -1 becomes -32767 and 0.5 rounds to
        // 16384.
        std::transform(clip->samples().begin(), clip->samples().end(), pcm.begin(),
                       [](float s) { return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)); });
        // OpenAL keeps an error until it is read; clearing it here means the check below sees only
        // what `alGenBuffers` did.
        alGetError();
        ALuint name = 0;
        alGenBuffers(1, &name);
        if (alGetError() != AL_NO_ERROR) {
            Log::Warning("sound: no buffer for clip '" + clip->name() + "'; it stays silent");
            return -1;
        }
        // OpenAL copies the data, so `pcm` may go out of scope afterwards.
        alBufferData(name, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)),
                     clip->sampleRate());
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &name);
            Log::Warning("sound: the device refused clip '" + clip->name() + "'; it stays silent");
            return -1;
        }
        buffers.push_back({clip.get(), clip, clip->version(), name, 0});
        return static_cast<int>(buffers.size()) - 1;
    }
};

namespace {

// Probing a machine that has no sound at all makes the system's audio libraries print pages of
// errors, so a desktop without a sound server or a sound card is taken as silent at once.
bool SoundSystemPresent() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    // Naming OpenAL Soft's drivers asks for them, the null one that tests play on included.
    if (const char* drivers = std::getenv("ALSOFT_DRIVERS"); drivers && *drivers) return true;
    // Selects the overloads of `exists` that report failure here instead of throwing.
    std::error_code error;
    if (std::filesystem::exists("/dev/snd", error)) return true;
    // Without a sound card in view, a PulseAudio or PipeWire socket in the user's runtime folder
    // still means sound can be played.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime) {
        const std::filesystem::path folder(runtime);
        for (const char* socket : {"pulse/native", "pipewire-0"})
            if (std::filesystem::exists(folder / socket, error)) return true;
    }
    // The variable may point to a server elsewhere, which leaves no local socket to find.
    const char* server = std::getenv("PULSE_SERVER");
    return server && *server;
#else
    // On other platforms the answer is left to `alcOpenDevice`.
    return true;
#endif
}

std::string DeviceName(ALCdevice* device) {
    const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    // Building a `std::string` from a null pointer is undefined, hence the fallback text.
    return name ? name : "the default device";
}

}  // namespace

std::unique_ptr<AudioOutput> OpenAlOutput::Open() {
    if (!SoundSystemPresent()) {
        Log::Info("sound: no audio device; playing silently");
        return nullptr;
    }
    auto device = std::make_unique<Device>();
    device->device = alcOpenDevice(nullptr);
    if (!device->device) {
        Log::Info("sound: no audio device; playing silently");
        return nullptr;
    }
    const std::string name = DeviceName(device->device);
    device->context = alcCreateContext(device->device, nullptr);
    if (!device->context || alcMakeContextCurrent(device->context) != ALC_TRUE) {
        Log::Info("sound: no context on '" + name + "'; playing silently");
        return nullptr;  // the Device closes what was opened
    }
    // Clears any earlier error, which would otherwise end the loop at its first source.
    alGetError();
    for (int i = 0; i < kMaxVoices; ++i) {
        ALuint source = 0;
        alGenSources(1, &source);
        // A device may offer fewer sources than asked for; those gained so far are enough to go on
        // with.
        if (alGetError() != AL_NO_ERROR) break;
        // Unpositioned: the game's sounds are heard as they are, wherever the camera is.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
        device->freeSources.push_back(source);
    }
    if (device->freeSources.empty()) {
        Log::Info("sound: '" + name + "' gives no voices; playing silently");
        return nullptr;
    }
    Log::Info("sound: playing on '" + name + "' with " + std::to_string(device->freeSources.size()) + " voices");
    return std::make_unique<OpenAlOutput>(std::move(device));
}

OpenAlOutput::OpenAlOutput(std::unique_ptr<Device> device) : device_(std::move(device)) {}

// Defined here because `unique_ptr` can destroy a `Device` only where the type is complete.
OpenAlOutput::~OpenAlOutput() = default;

VoiceId OpenAlOutput::CreateVoice(std::shared_ptr<const AudioClip> clip) {
    // No playing voice is taken over when the pool is empty; the new sound is the one given up.
    if (!clip || device_->freeSources.empty()) return VoiceId::None;
    Device::Voice voice;
    if (clip->sampleCount() > 0) {
        // The buffer comes before the source, so a failed upload leaves the pool as it was. An
        // empty clip skips this and still gets a valid voice, with no buffer.
        voice.buffer = device_->BufferFor(clip);
        if (voice.buffer < 0) return VoiceId::None;
        ++device_->buffers[voice.buffer].users;
    }
    voice.source = device_->freeSources.back();
    device_->freeSources.pop_back();
    voice.clip = std::move(clip);
    alSourcei(voice.source, AL_BUFFER, voice.buffer < 0 ? 0 : static_cast<ALint>(device_->buffers[voice.buffer].name));
    // A pooled source keeps what its last voice set, so gain, pitch and looping are put back to
    // the defaults.
    alSourcef(voice.source, AL_GAIN, 1.0f);
    alSourcef(voice.source, AL_PITCH, 1.0f);
    alSourcei(voice.source, AL_LOOPING, AL_FALSE);
    const auto id = ++device_->lastId;
    device_->voices.emplace(id, std::move(voice));
    return static_cast<VoiceId>(id);
}

void OpenAlOutput::DestroyVoice(VoiceId id) {
    const auto found = device_->voices.find(static_cast<std::uint32_t>(id));
    if (found == device_->voices.end()) return;
    Device::Voice& voice = found->second;
    // A source's buffer cannot be changed while it plays, so it is stopped before being detached.
    alSourceStop(voice.source);
    alSourcei(voice.source, AL_BUFFER, 0);
    // The buffer stays cached even at 0 users, so playing the same clip again needs no upload.
    if (voice.buffer >= 0) --device_->buffers[voice.buffer].users;
    device_->freeSources.push_back(voice.source);
    device_->voices.erase(found);
}

void OpenAlOutput::Play(VoiceId id, int sample) {
    Device::Voice* voice = device_->Find(id);
    if (!voice) return;
    // Brings the source back to its initial state from playing, paused or stopped, so the offset
    // below decides where it starts.
    alSourceRewind(voice->source);
    const int count = voice->clip->sampleCount();
    if (count == 0 || sample >= count) return;  // from the end there is nothing left to hear
    // Set before playing, so the sound begins at the offset. The check above keeps it below the
    // clip's length, which OpenAL requires.
    alSourcei(voice->source, AL_SAMPLE_OFFSET, std::max(sample, 0));
    alSourcePlay(voice->source);
}

void OpenAlOutput::Pause(VoiceId id) {
    if (Device::Voice* voice = device_->Find(id)) {
        ALint state = AL_STOPPED;
        alGetSourcei(voice->source, AL_SOURCE_STATE, &state);
        // A source that has not started or has run out must not become paused, or `UnPause` would
        // set it going.
        if (state == AL_PLAYING) alSourcePause(voice->source);
    }
}

void OpenAlOutput::UnPause(VoiceId id) {
    if (Device::Voice* voice = device_->Find(id)) {
        ALint state = AL_STOPPED;
        alGetSourcei(voice->source, AL_SOURCE_STATE, &state);
        // `alSourcePlay` resumes only a paused source; it would restart a playing one from the
        // beginning and start a stopped one.
        if (state == AL_PAUSED) alSourcePlay(voice->source);
    }
}

void OpenAlOutput::Stop(VoiceId id) {
    // Rewinding silences and returns to the start in one call, and leaves a state that `UnPause`
    // ignores.
    if (Device::Voice* voice = device_->Find(id)) alSourceRewind(voice->source);
}

void OpenAlOutput::volume(VoiceId id, float volume) {
    if (Device::Voice* voice = device_->Find(id)) alSourcef(voice->source, AL_GAIN, std::clamp(volume, 0.0f, 1.0f));
}

void OpenAlOutput::pitch(VoiceId id, float pitch) {
    // OpenAL refuses a pitch of 0 or less; the slowest it will take stands in.
    if (Device::Voice* voice = device_->Find(id)) alSourcef(voice->source, AL_PITCH, std::max(pitch, 1e-3f));
}

void OpenAlOutput::loop(VoiceId id, bool loop) {
    if (Device::Voice* voice = device_->Find(id)) alSourcei(voice->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

bool OpenAlOutput::isPlaying(VoiceId id) const {
    const Device::Voice* voice = device_->Find(id);
    if (!voice) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(voice->source, AL_SOURCE_STATE, &state);
    // OpenAL itself moves a source to stopped when a clip that does not loop runs out, so no clock
    // is needed here.
    return state == AL_PLAYING;
}

int OpenAlOutput::freeVoices() const { return static_cast<int>(device_->freeSources.size()); }

// Includes cached buffers that no voice uses, stale ones too until the next upload clears them.
int OpenAlOutput::bufferCount() const { return static_cast<int>(device_->buffers.size()); }

}  // namespace ws

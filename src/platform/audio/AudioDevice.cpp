/*
 * Opens SDL audio and SDL_mixer, turns files or raw samples into chunks, and plays them on a fixed
 * set of channels. Callers hold two kinds of handle: a sound id, which indexes the chunk list, and
 * a voice id, which names one playback and is looked up in a per-channel table. Loading and
 * playing need a successful Open first; until then they return their failure values.
 */
#include "platform/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <set>

#include "platform/engine/Log.h"

namespace {
constexpr int kChannels = 32;

// Clamps before scaling to the mixer's 0 to 128 range, so 0.5 gives 64 and 1.7 gives 128.
int ToMixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// Drivers that open without making a sound: treated as "no output".
bool IsSilentDriver(const char* name) {
    return name && (std::strcmp(name, "dummy") == 0 || std::strcmp(name, "disk") == 0);
}
}  // namespace

struct AudioDevice::Impl {
    bool sdlStarted = false;
    bool saidSilent = false;  // the "no output" line is written once
    void Silent(const std::string& why) {
        if (saidSilent) return;
        saidSilent = true;
        Log::Info("No audio output (" + why + "); the game runs silent");
    }
    std::vector<Mix_Chunk*> chunks;
    // Growing the outer list moves the inner vectors but not their heap storage, so the pointers
    // held by chunks stay valid.
    std::vector<std::vector<int16_t>> sampleBuffers;  // owned PCM for chunks made from samples
    std::map<std::string, int> byKey;
    std::set<std::string> failedFiles;
    uint64_t nextVoice = 1;
    // The voice last started on each channel, 0 for none. A voice that ends by itself leaves its
    // id here until the channel is reused, so callers also ask the mixer whether the channel is
    // playing.
    uint64_t channelVoice[kChannels] = {};
    int channelOf(uint64_t voice) const {
        if (voice == 0) return -1;
        for (int c = 0; c < kChannels; ++c)
            if (channelVoice[c] == voice) return c;
        return -1;
    }
};

AudioDevice::AudioDevice() : impl_(std::make_unique<Impl>()) {}

AudioDevice::~AudioDevice() {
    // A failed Open may still have started the SDL subsystem, which has to be shut down even
    // though there is no mixer to close.
    if (!open_) {
        if (impl_->sdlStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // Playback stops before the chunks are freed, and the chunks go before the mixer closes. The
    // PCM buffers outlast both, because impl_ is destroyed after this body.
    Mix_HaltChannel(-1);
    for (Mix_Chunk* c : impl_->chunks) Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioDevice::Open(bool acceptUnheardDriver) {
    if (open_) return true;
    // Remembered across failed attempts, so a later Open does not initialise the subsystem twice
    // and the destructor's single quit balances it.
    if (!impl_->sdlStarted) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            impl_->Silent(SDL_GetError());
            return false;
        }
        impl_->sdlStarted = true;
    }
    if (!acceptUnheardDriver && IsSilentDriver(SDL_GetCurrentAudioDriver())) {
        impl_->Silent(std::string("driver ") + SDL_GetCurrentAudioDriver());
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
        impl_->Silent(Mix_GetError());
        return false;
    }
    Mix_AllocateChannels(kChannels);
    open_ = true;
    Log::Info(std::string("Audio output on ") + SDL_GetCurrentAudioDriver());
    return true;
}

int AudioDevice::LoadFile(const std::string& path) {
    if (!open_) return -1;
    if (auto it = impl_->byKey.find(path); it != impl_->byKey.end()) return it->second;
    // A path that failed once is not tried again, even if the file appears later.
    if (impl_->failedFiles.count(path)) return -1;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        impl_->failedFiles.insert(path);
        Log::Warning("Sound " + path + " could not be read: " + Mix_GetError());
        return -1;
    }
    impl_->chunks.push_back(chunk);
    // Chunks are only appended while the device lives, so an index remains a valid sound id.
    int id = static_cast<int>(impl_->chunks.size()) - 1;
    impl_->byKey[path] = id;
    return id;
}

int AudioDevice::LoadSamples(const std::string& key, const std::vector<int16_t>& samples) {
    if (!open_ || samples.empty()) return -1;
    if (auto it = impl_->byKey.find(key); it != impl_->byKey.end()) return it->second;
    // The mixer plays interleaved stereo at the device rate: duplicate the mono samples.
    std::vector<int16_t> stereo(samples.size() * 2);
    for (size_t i = 0; i < samples.size(); ++i) stereo[2 * i] = stereo[2 * i + 1] = samples[i];
    // Stored before the chunk is made: Mix_QuickLoad_RAW does not copy the samples, it points at
    // them.
    impl_->sampleBuffers.push_back(std::move(stereo));
    auto& pcm = impl_->sampleBuffers.back();
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(pcm.data()),
                                         static_cast<Uint32>(pcm.size() * sizeof(int16_t)));
    if (!chunk) return -1;
    impl_->chunks.push_back(chunk);
    int id = static_cast<int>(impl_->chunks.size()) - 1;
    impl_->byKey[key] = id;
    return id;
}

bool AudioDevice::HasSound(const std::string& key) const {
    return impl_->byKey.count(key) != 0;
}

uint64_t AudioDevice::Play(int sound, float volume, bool loop) {
    if (!open_ || sound < 0 || sound >= static_cast<int>(impl_->chunks.size())) return 0;
    // Channel -1 asks for the first free one; a loop count of -1 repeats without end and 0 plays
    // once.
    int channel = Mix_PlayChannel(-1, impl_->chunks[sound], loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) return 0;  // every channel busy: dropped
    Mix_Volume(channel, ToMixVolume(volume));
    // While the device is paused a new voice is held at its start, and SetPaused(false) releases
    // it with the others.
    if (paused_) Mix_Pause(channel);
    uint64_t voice = impl_->nextVoice++;
    // Overwriting the entry retires the channel's previous voice id, so a late Stop or SetVolume
    // with that id cannot touch the new sound.
    impl_->channelVoice[channel] = voice;
    return voice;
}

void AudioDevice::SetVolume(uint64_t voice, float volume) {
    int channel = impl_->channelOf(voice);
    if (channel >= 0 && Mix_Playing(channel)) Mix_Volume(channel, ToMixVolume(volume));
}

void AudioDevice::Stop(uint64_t voice) {
    int channel = impl_->channelOf(voice);
    if (channel < 0) return;
    impl_->channelVoice[channel] = 0;
    if (open_) Mix_HaltChannel(channel);
}

bool AudioDevice::IsPlaying(uint64_t voice) const {
    int channel = impl_->channelOf(voice);
    return open_ && channel >= 0 && Mix_Playing(channel);
}

bool AudioDevice::IsHeard(uint64_t voice) const {
    int channel = impl_->channelOf(voice);
    // The mixer reports a paused channel as playing, hence the separate pause test.
    return open_ && channel >= 0 && Mix_Playing(channel) && !Mix_Paused(channel);
}

void AudioDevice::SetPaused(bool paused) {
    if (paused == paused_) return;
    // Recorded even when closed, so that a pause set before Open still applies to voices started
    // afterwards.
    paused_ = paused;
    if (!open_) return;
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

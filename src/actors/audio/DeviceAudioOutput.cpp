/*
 * Passes each start to the base class for logging and, when the device is open, also plays it
 * there. The base call supplies the id that callers keep, and voices_ maps it to the device's own
 * id, which SetVolume and Stop look up. Clips without a file are rendered to samples by Synthesise
 * first.
 */
#include "actors/audio/DeviceAudioOutput.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/audio/AudioDevice.h"

namespace {
// Voices kept for later volume changes and stops; one-shots older than this are forgotten.
constexpr size_t kKeptVoices = 64;
}  // namespace

DeviceAudioOutput::DeviceAudioOutput(AudioDevice& device, std::string dataRoot)
    : device_(device), dataRoot_(std::move(dataRoot)) {}

std::vector<int16_t> DeviceAudioOutput::Synthesise(const AudioClip& clip) {
    const int rate = AudioDevice::kSampleRate;
    // At least one sample, so a zero duration still gives a non-empty buffer and the division by n
    // stays valid.
    const int n = std::max(1, static_cast<int>(clip.duration * static_cast<float>(rate)));
    std::vector<int16_t> out(static_cast<size_t>(n));
    double phase = 0.0;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / n;
        // A slide from 440 to 880 Hz is at 660 Hz halfway through.
        const double f = clip.startFrequency + (clip.endFrequency - clip.startFrequency) * t;
        // The phase is summed sample by sample because the pitch changes; multiplying the current
        // pitch by the elapsed time would give a wrong slide.
        phase += 2.0 * std::numbers::pi * f / rate;
        double s = std::sin(phase);
        if (clip.square) s = std::tanh(4.0 * s);  // soft square: less harsh than a hard edge
        // A short attack against clicks, then a linear fade to silence.
        const double attack = std::min(1.0, i / (0.004 * rate));
        const double env = attack * (1.0 - t);
        // The factor 0.6 holds peaks to about 19660, well inside the 16-bit range.
        out[static_cast<size_t>(i)] = static_cast<int16_t>(s * env * 0.6 * 32767.0);
    }
    return out;
}

uint64_t DeviceAudioOutput::Start(const AudioClip& clip, float volume, bool loop) {
    const uint64_t id = AudioOutput::Start(clip, volume, loop);
    if (!device_.IsOpen()) return id;
    int sound = clip.file.empty() ? device_.LoadSamples("tone:" + clip.name, Synthesise(clip))
                                  : device_.LoadFile(dataRoot_ + "/" + clip.file);
    const uint64_t deviceVoice = device_.Play(sound, std::clamp(volume, 0.0f, 1.0f), loop);
    // The caller still gets the logged id, but no mapping is stored, so later volume changes and
    // stops for it reach no device voice.
    if (deviceVoice == 0) return id;
    voices_.push_back({id, deviceVoice});
    // The sweep runs only above 64 entries and removes only voices that have ended, so the list
    // can stay longer while more are playing.
    if (voices_.size() > kKeptVoices) {
        // Drop finished voices first; looped ones keep sounding and are kept.
        std::erase_if(voices_, [&](const Voice& v) { return !device_.IsPlaying(v.deviceVoice); });
    }
    return id;
}

uint64_t DeviceAudioOutput::DeviceVoice(uint64_t voice) const {
    for (const Voice& v : voices_)
        if (v.id == voice) return v.deviceVoice;
    return 0;
}

void DeviceAudioOutput::SetVolume(uint64_t voice, float volume) {
    AudioOutput::SetVolume(voice, volume);
    if (uint64_t d = DeviceVoice(voice)) device_.SetVolume(d, std::clamp(volume, 0.0f, 1.0f));
}

void DeviceAudioOutput::Stop(uint64_t voice) {
    AudioOutput::Stop(voice);
    if (uint64_t d = DeviceVoice(voice)) device_.Stop(d);
    std::erase_if(voices_, [&](const Voice& v) { return v.id == voice; });
}

void DeviceAudioOutput::SetPaused(bool paused) {
    AudioOutput::SetPaused(paused);
    device_.SetPaused(paused);
}

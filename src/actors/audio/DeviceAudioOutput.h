#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "actors/audio/AudioOutput.h"

class AudioDevice;

/// The output that is heard: clips with a file are decoded from the data folder, tone clips are
/// synthesised once and cached. Records every start like the silent output, so what a run
/// played can be asked either way. With a closed device it only records.
class DeviceAudioOutput : public AudioOutput {
  public:
    /// dataRoot: the folder clip files are relative to.
    DeviceAudioOutput(AudioDevice& device, std::string dataRoot);

    uint64_t Start(const AudioClip& clip, float volume, bool loop) override;
    void SetVolume(uint64_t voice, float volume) override;
    void Stop(uint64_t voice) override;
    void SetPaused(bool paused) override;

    /// The tone of a clip without a file as mono 16-bit samples at the device rate.
    static std::vector<int16_t> Synthesise(const AudioClip& clip);

  private:
    struct Voice {
        uint64_t id;
        uint64_t deviceVoice;
    };
    uint64_t DeviceVoice(uint64_t voice) const;
    AudioDevice& device_;
    std::string dataRoot_;
    std::vector<Voice> voices_;  // looped and recent voices, by output id
};

#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

/// The sound card: decoded sounds played on mixing channels. When there is no real output (no
/// device, or the dummy driver of CI and headless runs) Open() says so once in the log and the
/// device stays closed; every call is then a no-op and the game runs silent. Main thread only.
class AudioDevice {
  public:
    AudioDevice();
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    /// Tries to open the default output; true when sounds will be heard. With
    /// acceptUnheardDriver a driver that makes no sound (dummy, disk) counts as an output: tests
    /// use it to decode and mix on machines without a sound card.
    bool Open(bool acceptUnheardDriver = false);
    bool IsOpen() const { return open_; }

    /// A decoded sound file (OGG or WAV), cached by path; -1 when closed or unreadable (the
    /// failure is logged once per path).
    int LoadFile(const std::string& path);
    /// Mono 16-bit samples at 44.1 kHz, cached by key; -1 when closed.
    int LoadSamples(const std::string& key, const std::vector<int16_t>& samples);
    /// True when a sound is cached under key (file path or samples key).
    bool HasSound(const std::string& key) const;

    /// Starts a loaded sound at volume 0..1; returns a voice id, 0 when nothing plays.
    uint64_t Play(int sound, float volume, bool loop);
    /// Changes a playing voice's volume; a finished or unknown voice is ignored.
    void SetVolume(uint64_t voice, float volume);
    void Stop(uint64_t voice);
    /// True while the voice is still sounding (paused or not).
    bool IsPlaying(uint64_t voice) const;
    /// True while the voice plays and is heard: not finished and not paused.
    bool IsHeard(uint64_t voice) const;

    /// Holds every voice where it is (and starts new ones held) until resumed: the game is
    /// not being looked at. Voices go on from where they stopped.
    void SetPaused(bool paused);
    bool IsPaused() const { return paused_; }

    static constexpr int kSampleRate = 44100;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    bool open_ = false;
    bool paused_ = false;
};

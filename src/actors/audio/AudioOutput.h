#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "actors/audio/AudioClip.h"
#include "platform/engine/Vec2.h"

/// Where sounds go. The default output is silent but remembers what was asked of it, so
/// headless runs and tests can see which sounds played at which volume. Main thread only.
class AudioOutput {
  public:
    /// One sound that was started.
    struct Played {
        std::string clip;
        float volume = 0.0f;
        bool loop = false;
    };

    virtual ~AudioOutput() = default;

    /// The output in use (the silent one unless another was set).
    static AudioOutput& Current();
    /// Makes output the current one; nullptr goes back to the silent output.
    static void SetCurrent(AudioOutput* output);

    /// Starts a sound at a volume 0..1; returns a voice id (0 when nothing will be heard).
    virtual uint64_t Start(const AudioClip& clip, float volume, bool loop);
    /// Changes a running voice's volume.
    virtual void SetVolume(uint64_t voice, float volume);
    /// Stops a voice; unknown ids are ignored.
    virtual void Stop(uint64_t voice);
    /// Holds every sound, and starts new ones held, until resumed (the game is in the
    /// background or lost the focus); sounds go on from where they stopped.
    virtual void SetPaused(bool paused) { paused_ = paused; }
    bool Paused() const { return paused_; }

    /// At most this many starts are remembered; the older half goes when it is reached.
    static constexpr size_t kHistoryLimit = 4096;
    /// Every sound started since the last ClearHistory (up to the limit), oldest first.
    const std::vector<Played>& History() const { return history_; }
    /// Started sounds with that clip name.
    int CountPlayed(const std::string& clip) const;
    void ClearHistory() { history_.clear(); }

  protected:
    uint64_t nextVoice_ = 1;
    bool paused_ = false;
    std::vector<Played> history_;
};

#pragma once
#include <cstdint>

#include "actors/audio/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vec2.h"

/// Plays a clip (looped music or one-shot effects) through the current AudioOutput. Changing
/// volume changes the running sound at once. Stops when disabled.
class AudioSource : public Component {
  public:
    AudioClip clip;
    bool loop = false;
    /// Starts the clip when the source is first enabled.
    bool playOnAwake = false;

    float Volume() const { return volume_; }
    /// 0..1 (clamped); applies to the sound playing now.
    void SetVolume(float volume);

    void Play();
    void Stop();
    bool IsPlaying() const { return voice_ != 0; }
    /// Plays another clip once over whatever plays, at volume x volumeScale.
    void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1.0f);

    /// Plays a clip once at a world point (2D: the point only matters to a positional output).
    static void PlayClipAtPoint(const AudioClip& clip, Vec2 position, float volume = 1.0f);

    void Start() override;
    void OnDisable() override;

  private:
    float volume_ = 1.0f;
    uint64_t voice_ = 0;
};

#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

class AudioSource;

/// Keeps the audio source of its own object at the effects volume "fx_sound" (also kept in
/// `volume`), re-applied whenever the settings change while it is active.
class AudioVolumeController : public Component {
  public:
    Ref<AudioSource> audioSource;
    float volume = 0.5f;

    void UpdateSoundSettings();
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    Subscription settings_;
};

/// Keeps the audio source of its own object at "fx_sound" x `multiplier` (an authored
/// loudness of that one sound against the others).
class FXSoundController : public Component {
  public:
    float multiplier = 1.0f;
    Ref<AudioSource> audioSource;

    void UpdateSoundSettings();
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    Subscription settings_;
};

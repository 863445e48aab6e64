#pragma once
#include "actors/audio/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

/// The click of a UI button: plays `clip` at the effects volume each time the Button on the
/// same object is pressed.
class ButtonSound : public Component {
  public:
    AudioClip clip;

    void UpdateSoundSettings();
    void OnEnable() override;
    void OnDisable() override;
    float Volume() const { return volume_; }

  private:
    float volume_ = 0.5f;
    Subscription click_, settings_;
};

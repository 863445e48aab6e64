#pragma once
#include "actors/audio/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

class TweenAnimator;

/// A health box. Each touch by the hero plays its sound and the "Disappear" animation, removes
/// the box 0.5 s later and raises HealthCollectedEvent(maxHealthIncrease). There is no
/// collected flag: touches within those 0.5 s heal again.
class HealItem : public Component {
  public:
    using HealthCollectedDelegate = Event<int>;

    /// Health given by one touch.
    int maxHealthIncrease = 0;
    AudioClip healSound;
    /// The whole box that is removed.
    Ref<Object> parentObject;
    Ref<TweenAnimator> animator;
    /// Raised with the health amount on every touch.
    static inline HealthCollectedDelegate HealthCollectedEvent;
    float volume = 0.5f;

    /// Re-reads `volume` from "fx_sound" (on creation, and whenever the setting changes).
    void UpdateSoundSettings();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter2D(Collider2D& other) override;

  private:
    Subscription soundSettings_;
};

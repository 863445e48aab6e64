#pragma once
#include "actors/audio/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

class WorldText;

/// A coin dropped by a dead enemy. The hero's touch collects it once: sound, the
/// "Coincollected" animation, CoinsCollectedEvent(coinValue), and the coin goes 0.5 s later.
class Coin : public Component {
  public:
    using CoinsCollectedDelegate = Event<int>;

    /// Raised once per coin with its value.
    static inline CoinsCollectedDelegate CoinsCollectedEvent;

    bool isCollected = false;
    /// Shows the value.
    Ref<WorldText> coinValueText;
    int coinValue = 0;
    AudioClip collectSound;
    /// The whole coin object that is animated and removed.
    Ref<Object> parentObject;
    float volume = 0.5f;

    /// Sets the value and its text (called by the enemy that drops the coin).
    void SetCoinValue(int newCoinValue);
    /// Re-reads `volume` from "fx_sound" (on creation, and whenever the setting changes).
    void UpdateSoundSettings();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter2D(Collider2D& other) override;

  private:
    Subscription soundSettings_;
};

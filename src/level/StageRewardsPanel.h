#pragma once
#include <vector>

#include "actors/audio/AudioClip.h"

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

class Text;

/// The panel of a completed level's rewards (already credited): collect them, or watch a
/// rewarded advertisement to have them a second time. Its buttons only raise the class-wide
/// events; the level controller decides.
class StageRewardsPanel : public Component {
  public:
    static inline Event<> CollectButtonClicked;
    static inline Event<> Collect2XButtonClicked;

    Ref<Text> coinsRewardText;
    Ref<Text> gemsRewardText;
    Ref<Text> xpRewardText;
    Ref<Text> rewardsPopupTitleText;
    Ref<Object> gemsRewardLine;

    /// Fills the panel from the level just played.
    void Start() override;
    /// Logs "collect_rewards_clicked", then raises CollectButtonClicked.
    void ClickCollect();
    /// Raises Collect2XButtonClicked, then logs "collect_rewards_2x_clicked".
    void ClickCollect2X();
};

/// The burst over the rewards panel, played each time the rewards are collected or doubled.
/// Its sparks fly out from the centre and fade in real time (game time may be stopped).
class StageRewardsParticleSystem : public Component {
  public:
    /// Played with each burst at the camera, at the effects volume ("fx_sound"); optional.
    AudioClip particleSound;
    float volume = 0.5f;
    std::vector<Ref<Object>> sparks;
    /// Seconds a burst lasts.
    float lifetime = 0.9f;
    /// Canvas units the sparks travel.
    float reach = 260.0f;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    /// Plays one burst.
    void Play();
    /// Bursts played so far.
    int Played() const { return played_; }

  private:
    std::vector<Subscription> subs_;
    float age_ = -1.0f;
    int played_ = 0;
};

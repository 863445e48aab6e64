#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

/// The game's one front over the ads layer: shows an advertisement only when the layer has one
/// ready, tells the game through five class-wide events when one starts and ends and whether a
/// rewarded one was watched to the end, and reports every impression to product analytics.
/// Menu music and sound pause on the start events and resume on the end events. One long-lived
/// instance, created by the boot; a second copy destroys itself.
class AdvertisementManager : public Component {
  public:
    static inline AdvertisementManager* Instance = nullptr;

    /// An interstitial is about to be shown.
    static inline Event<> InterstitialAdStart;
    /// The interstitial was closed.
    static inline Event<> InterstitialAdEnd;
    /// A rewarded advertisement is about to be shown.
    static inline Event<> RewardVideoStartedEvent;
    /// The rewarded advertisement ended, watched or not.
    static inline Event<> RewardVideoEndEvent;
    /// The rewarded advertisement was watched to the end: the player is to be rewarded.
    static inline Event<> RewardedVideoViewedEvent;

    /// Claims Instance (survives scene changes) and initialises the ads layer.
    void Awake() override;
    void OnDestroy() override;

    bool IsInterstitialAdReady() const;
    bool IsRewardedAdReady() const;
    /// Shows an interstitial if one is ready (the policy's attempt counter goes back to 0);
    /// otherwise does nothing at all.
    void ShowInterstitialAd();
    /// Shows a rewarded advertisement if one is ready; otherwise does nothing at all.
    void ShowRewardedAd();
    /// The ads layer's answer for a rewarded advertisement.
    void CompleteReward(bool isCompleted);

  private:
    static void InterstitialClosed();
    bool isInstance_ = false;
};

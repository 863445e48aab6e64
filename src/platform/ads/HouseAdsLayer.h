#pragma once
#include <functional>
#include <string>

#include "platform/ads/AdsLayer.h"
#include "platform/engine/Object.h"

/// The desktop ads layer: house advertisements of our own, a full-screen card (its template
/// set by the game's content) with a countdown. Whether one is ready is the setting
/// "ads_ready": "always" (the default), "never", or a fill rate in [0, 1], drawn from the game's
/// seeded random source each time an advertisement is loaded (at start and after each show; a
/// failed load tries again after `kRetrySeconds` of real time).
class HouseAdsLayer : public AdsLayer {
  public:
    static constexpr double kRetrySeconds = 5.0;
    static constexpr double kInterstitialClosableAfter = 3.0;
    static constexpr double kRewardedSeconds = 5.0;

    /// The card shown for an advertisement; must carry a HouseAdCard.
    void SetCardTemplate(Prefab card) { card_ = std::move(card); }

    void Initialise() override;
    bool IsInterstitialAvailable() override;
    bool IsRewardedAvailable() override;
    void ShowInterstitial(std::function<void()> closed) override;
    void ShowRewarded(std::function<void(bool watched)> done) override;
    bool IsShowing() const override { return showing_; }

    /// The readiness setting as a fill rate: "always" 1, "never" 0, a number clamped to
    /// [0, 1]; anything else is 1 with a warning.
    static double FillRate(const std::string& setting);

  private:
    struct Slot {
        bool loaded = false;
        double retryAt = -1.0;
    };
    bool Available(Slot& slot);
    void Load(Slot& slot);
    void ShowCard(bool rewarded, std::function<void(bool)> done);

    Prefab card_;
    Slot interstitial_, rewarded_;
    bool initialised_ = false;
    bool showing_ = false;
    double fillRate_ = 1.0;
};

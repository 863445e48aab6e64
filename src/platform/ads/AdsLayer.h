#pragma once
#include <functional>

/// The mobile-ads seam: two kinds of full-screen advertisement, each either available or not,
/// shown with one callback when it is over. Callbacks come on the main thread, exactly once per
/// show. The desktop build's layer is the house-ad provider (HouseAdsLayer).
class AdsLayer {
  public:
    virtual ~AdsLayer() = default;

    /// Prepares the layer (called by every advertisement front that is created).
    virtual void Initialise() = 0;
    virtual bool IsInterstitialAvailable() = 0;
    virtual bool IsRewardedAvailable() = 0;
    /// Shows an interstitial; `closed` runs once when it is closed (at once when none is
    /// available).
    virtual void ShowInterstitial(std::function<void()> closed) = 0;
    /// Shows a rewarded advertisement; `done(true)` once it was watched to the end, `done(false)`
    /// when it was closed early or could not play.
    virtual void ShowRewarded(std::function<void(bool watched)> done) = 0;
    /// True while an advertisement covers the screen.
    virtual bool IsShowing() const = 0;

    /// The layer the game uses: the one given to SetMain(), else a process-wide house-ad
    /// layer created on first use.
    static AdsLayer& Main();
    /// Makes `layer` the main one; the caller keeps ownership and clears it (nullptr) first.
    static void SetMain(AdsLayer* layer);
};

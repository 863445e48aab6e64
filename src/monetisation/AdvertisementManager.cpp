/*
 * Shows interstitial and rewarded advertisements through the ads layer and turns its callbacks
 * into class-wide events. Each show method checks availability, raises its start event and hands
 * over a callback; the impression is reported and the end event raised only when that callback
 * comes. Neither callback captures an object, so both work without the manager that started the
 * advertisement.
 */
#include "monetisation/AdvertisementManager.h"

#include "analytics/ProductAnalytics.h"
#include "core/GameController.h"
#include "monetisation/AdvertisementPolicy.h"
#include "platform/ads/AdsLayer.h"
#include "platform/engine/Log.h"
#include "platform/engine/SingleInstance.h"

using Quorvex::ProductAnalytics::ProductAnalytics;

namespace {
void ReportImpression(ProductAnalytics::AdTypeEnum type) {
    // Without an analytics instance the impression goes unreported.
    if (ProductAnalytics* pa = ProductAnalytics::Instance)
        pa->AdvertisementEvent(ProductAnalytics::AdvertisementEventNameEnum::AdImpression, type,
                               AdvertisementPolicy::DefaultAdNetwork(), "");
}
}  // namespace

void AdvertisementManager::Awake() {
    isInstance_ = ClaimSingleInstance(this, Instance);
    AdsLayer::Main().Initialise();
}

void AdvertisementManager::OnDestroy() {
    // A second copy that lost the claim must not clear the pointer to the live instance.
    if (isInstance_) Instance = nullptr;
}

bool AdvertisementManager::IsInterstitialAdReady() const {
    return AdsLayer::Main().IsInterstitialAvailable();
}

bool AdvertisementManager::IsRewardedAdReady() const {
    return AdsLayer::Main().IsRewardedAvailable();
}

void AdvertisementManager::ShowInterstitialAd() {
    AdsLayer& layer = AdsLayer::Main();
    // Leaves before the start event, so listeners that pause on it are not left waiting for an end
    // event.
    if (!layer.IsInterstitialAvailable()) return;
    InterstitialAdStart.Raise();
    // Restarts the count that AdvertisementPolicy reads when a level is restarted; it happens
    // before the advertisement is shown, not when it closes.
    if (GameController* g = GameController::Instance) g->levelAttemptsWithNoAds = 0;
    layer.ShowInterstitial(&AdvertisementManager::InterstitialClosed);
}

void AdvertisementManager::InterstitialClosed() {
    ReportImpression(ProductAnalytics::AdTypeEnum::Interstitial);
    InterstitialAdEnd.Raise();
}

void AdvertisementManager::ShowRewardedAd() {
    AdsLayer& layer = AdsLayer::Main();
    if (!layer.IsRewardedAvailable()) return;
    RewardVideoStartedEvent.Raise();
    // The answer may come after this front is gone (the app ending): it goes to the live one.
    layer.ShowRewarded([](bool watched) {
        if (AdvertisementManager* front = Instance) {
            front->CompleteReward(watched);
        } else {
            // With no live instance the impression and the end event still go out, but the viewed
            // event does not, even if the advertisement was watched.
            ReportImpression(ProductAnalytics::AdTypeEnum::Rewarded);
            RewardVideoEndEvent.Raise();
        }
    });
}

void AdvertisementManager::CompleteReward(bool isCompleted) {
    ReportImpression(ProductAnalytics::AdTypeEnum::Rewarded);
    if (isCompleted) {
        Log::Info("Rewarded ad has completed. The user should be rewarded now.");
        // The end event comes before the viewed event, so listeners have resumed by the time the
        // reward is handled.
        RewardVideoEndEvent.Raise();
        RewardedVideoViewedEvent.Raise();
    } else {
        Log::Info("Rewarded ad was skipped. The user should NOT be rewarded.");
        RewardVideoEndEvent.Raise();
    }
}

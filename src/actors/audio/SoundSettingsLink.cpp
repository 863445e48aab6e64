#include "actors/audio/SoundSettingsLink.h"

#include "monetisation/AdvertisementManager.h"

// The settings pop-up is not part of the game yet: until it is, nothing announces a volume
// change, and the components keep the volumes they read when created.

Subscription SoundSettingsLink::Subscribe(std::function<void()>) {
    return {};
}

std::vector<Subscription> SoundSettingsLink::SubscribeAds(std::function<void()> onAdStart,
                                                          std::function<void()> onAdEnd) {
    std::vector<Subscription> subs;
    subs.push_back(AdvertisementManager::InterstitialAdStart.Subscribe(onAdStart));
    subs.push_back(AdvertisementManager::RewardVideoStartedEvent.Subscribe(onAdStart));
    subs.push_back(AdvertisementManager::InterstitialAdEnd.Subscribe(onAdEnd));
    subs.push_back(AdvertisementManager::RewardVideoEndEvent.Subscribe(onAdEnd));
    return subs;
}

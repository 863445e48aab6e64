#include "actors/audio/SoundSettingsLink.h"

#include "monetisation/AdvertisementManager.h"
#include "platform/store/KeyValueStore.h"

float SoundSettingsLink::EffectsVolume() {
    return KeyValueStore::Main().GetFloat(kEffectsKey, kDefaultVolume);
}

float SoundSettingsLink::MusicVolume() {
    return KeyValueStore::Main().GetFloat(kMusicKey, kDefaultVolume);
}

Subscription SoundSettingsLink::Subscribe(std::function<void()> onChanged) {
    return SoundSettingsUpdated.Subscribe(std::move(onChanged));
}

// Sound pauses for the advertisement front's own events, and for the link's two events, which
// let a screen without the front (and the tests) say the same.
std::vector<Subscription> SoundSettingsLink::SubscribeAds(std::function<void()> onAdStart,
                                                          std::function<void()> onAdEnd) {
    std::vector<Subscription> subs;
    subs.push_back(AdvertisementStarted.Subscribe(onAdStart));
    subs.push_back(AdvertisementEnded.Subscribe(onAdEnd));
    subs.push_back(AdvertisementManager::InterstitialAdStart.Subscribe(onAdStart));
    subs.push_back(AdvertisementManager::RewardVideoStartedEvent.Subscribe(onAdStart));
    subs.push_back(AdvertisementManager::InterstitialAdEnd.Subscribe(onAdEnd));
    subs.push_back(AdvertisementManager::RewardVideoEndEvent.Subscribe(onAdEnd));
    return subs;
}

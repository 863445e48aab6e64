#include "actors/audio/SoundSettingsLink.h"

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

std::vector<Subscription> SoundSettingsLink::SubscribeAds(std::function<void()> onAdStart,
                                                          std::function<void()> onAdEnd) {
    std::vector<Subscription> subs;
    subs.push_back(AdvertisementStarted.Subscribe(std::move(onAdStart)));
    subs.push_back(AdvertisementEnded.Subscribe(std::move(onAdEnd)));
    return subs;
}

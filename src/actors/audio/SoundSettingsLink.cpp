#include "actors/audio/SoundSettingsLink.h"

Subscription SoundSettingsLink::Subscribe(std::function<void()>) {
    return {};
}

std::vector<Subscription> SoundSettingsLink::SubscribeAds(std::function<void()>, std::function<void()>) {
    return {};
}

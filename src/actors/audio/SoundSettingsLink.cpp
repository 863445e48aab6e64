#include "actors/audio/SoundSettingsLink.h"

// The settings pop-up and the ads front are not part of the game yet: until they are, nothing
// announces a change, and the components keep the volumes they read when created.

Subscription SoundSettingsLink::Subscribe(std::function<void()>) {
    return {};
}

std::vector<Subscription> SoundSettingsLink::SubscribeAds(std::function<void()>,
                                                          std::function<void()>) {
    return {};
}

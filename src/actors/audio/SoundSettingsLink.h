#pragma once
#include <functional>
#include <vector>

#include "platform/engine/Event.h"

/// The one place where the level's sound components hear about the outside: changes of the
/// volume settings (the settings pop-up's SoundSettingsUpdated) and advertisements starting
/// and ending (the ads front's InterstitialAdStart / RewardVideoStartedEvent and
/// InterstitialAdEnd / RewardVideoEndEvent). Subscribe while enabled; dropping the
/// subscriptions unsubscribes.
class SoundSettingsLink {
  public:
    /// Calls onChanged after either volume setting changed.
    [[nodiscard]] static Subscription Subscribe(std::function<void()> onChanged);
    /// Calls onAdStart when an interstitial or a rewarded video starts and onAdEnd when it ends.
    [[nodiscard]] static std::vector<Subscription> SubscribeAds(std::function<void()> onAdStart,
                                                                std::function<void()> onAdEnd);
};

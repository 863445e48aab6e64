#pragma once
#include <functional>
#include <vector>

#include "platform/engine/Event.h"

/// The one place where the level's sound components hear about the outside: changes of the
/// volume settings, and advertisements starting and ending (the music falls silent while one
/// plays). Subscribe while enabled, drop the subscriptions when disabled.
class SoundSettingsLink {
public:
    /// Calls onChanged after either volume setting changed.
    [[nodiscard]] static Subscription Subscribe(std::function<void()> onChanged);
    /// Calls onAdStart when an interstitial or a rewarded video starts and onAdEnd when it ends.
    [[nodiscard]] static std::vector<Subscription> SubscribeAds(std::function<void()> onAdStart,
                                                                std::function<void()> onAdEnd);
};

#pragma once
#include <functional>
#include <vector>

#include "platform/engine/Event.h"

/// The one place where sound components hear about the outside: changes of the volume settings
/// (raised by the settings pop-up) and advertisements starting and ending (relayed from the ads
/// front's interstitial and rewarded-video start and end events by whoever links the two).
/// Subscribe while enabled; dropping the subscriptions unsubscribes.
class SoundSettingsLink {
  public:
    /// Raised after either volume setting changed.
    static inline Event<> SoundSettingsUpdated;
    /// Raised when an interstitial or rewarded advertisement starts / ends.
    static inline Event<> AdvertisementStarted;
    static inline Event<> AdvertisementEnded;

    /// The stored volumes, 0..1 (0.5 on a fresh install).
    static float EffectsVolume();
    static float MusicVolume();
    static constexpr const char* kEffectsKey = "fx_sound";
    static constexpr const char* kMusicKey = "music_sound";
    static constexpr float kDefaultVolume = 0.5f;

    /// Calls onChanged after either volume setting changed.
    [[nodiscard]] static Subscription Subscribe(std::function<void()> onChanged);
    /// Calls onAdStart when an advertisement starts and onAdEnd when it ends.
    [[nodiscard]] static std::vector<Subscription> SubscribeAds(std::function<void()> onAdStart,
                                                                std::function<void()> onAdEnd);
};

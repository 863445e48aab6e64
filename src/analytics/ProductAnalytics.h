#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "analytics/AbTestRequests.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

struct ScreenMetrics;

namespace Quorvex::ProductAnalytics {

/// Reports the game's own analytics events to the backend: each typed operation builds a small
/// event object, wraps it in an envelope {"device", "session", "event"} and queues it on the
/// network service as a POST to "/api/analytics/event". Sessions last at most 900 s from their
/// start; opening one sends "session_start" first. The device's country is looked up once at
/// start; events wait for it up to 150 x 0.1 s of real time. One long-lived instance, created
/// by the boot after the network service; operations return at once.
class ProductAnalytics : public Component {
  public:
    enum class TutorialEventTypeEnum { StartTutorial = 0, CompleteTutorial = 1 };
    enum class TutorialNameEnum { Gameplay = 0, Upgrades = 1, Weapons = 2, Planets = 3 };
    enum class LevelEventNameEnum {
        Start = 0,
        Restart = 1,
        Die = 2,
        RestoreHealth = 3,
        Complete = 4,
        Quit = 5
    };
    enum class PlanetNameEnum { GreenPlanet = 0, FrozenPlanet = 1, LavaPlanet = 2 };
    enum class AdTypeEnum { Interstitial = 0, Rewarded = 1 };
    enum class AdvertisementEventNameEnum { AdImpression = 0, AdError = 1 };
    enum class WeaponEventNameEnum { PurchaseWeapon = 0, UpgradeWeapon = 1 };
    enum class WeaponUpgradeTypeEnum {
        Damage = 0,
        FireRate = 1,
        BulletSpeed = 2,
        Accuracy = 3,
        Na = 4
    };

    /// The live service, or nullptr.
    static inline ProductAnalytics* Instance = nullptr;
    /// True once the start-up routine has been started.
    static inline bool IsInitialized = false;
    /// Unix time in seconds at which the current session began.
    static inline int lastEventTime = 0;

    /// Identifier of the current session; empty until the first event of the run.
    std::string sessionId;
    /// "tablet" or "mobile", fixed at start.
    std::string deviceType;
    /// Country name from the geolocation endpoint, or "Unknown"; empty until it answers.
    std::string deviceCountry;

    static constexpr const char* kEventPath = "/api/analytics/event";
    static constexpr int kSessionSeconds = 900;
    static constexpr int kCountryWaits = 150;

    /// Claims Instance (a second copy destroys itself); survives scene changes.
    void Awake() override;
    /// Starts the start-up routine (device type, country lookup), then sets IsInitialized.
    void Start() override;
    /// The instance gives up Instance and resets the class-wide state.
    void OnDestroy() override;

    // Typed operations: each builds its event object and starts sending it; the caller never
    // waits. Called on Instance, on the main thread.
    void SessionStart();
    void TutorialEvent(TutorialEventTypeEnum eventType, TutorialNameEnum tutorialName);
    void LevelEvent(LevelEventNameEnum eventType, PlanetNameEnum planetName, int levelNumber);
    /// "ad_error_text" is sent only when adErrorText is not empty.
    void AdvertisementEvent(AdvertisementEventNameEnum eventName, AdTypeEnum adType,
                            const std::string& adNetwork, const std::string& adErrorText);
    void UIViewScreenEvent(const std::string& screenName);
    void UIClickButtonEvent(const std::string& screenName, const std::string& buttonName);
    void WeaponEvent(WeaponEventNameEnum eventName, const std::string& weaponName,
                     WeaponUpgradeTypeEnum weaponUpgradeType);
    void RespondToAppTrackingTransparency(const std::string& status);

    /// The device object: "unique_id", "platform", "type", "model", "os_version", "language",
    /// "country" (null while unknown), "device_timezone", "app_version". Also the A/B request's.
    nlohmann::ordered_json DeviceInfo() const;
    /// The session object; opens a new session (and sends "session_start") when there is none
    /// or the current one began more than 900 s ago.
    nlohmann::ordered_json SessionInfo();

    /// The planet value for a levels collection's world name: "Green Planet" and
    /// "Frozen Planet" by name, every other planet LavaPlanet.
    static PlanetNameEnum PlanetFor(const std::string& worldName);
    /// "tablet" when the aspect ratio (whole-number division) is below 2 and the diagonal is
    /// over 6.5 inches, else "mobile" (also for a screen that reports no size).
    static std::string DeviceTypeFor(const ScreenMetrics& screen);
    /// The geolocation endpoint: the "geolocation_url" setting, else the backend's
    /// "/geo/country".
    static std::string GeolocationUrl();

  private:
    Routine StartUp();
    Routine SendAnalyticsEvent(nlohmann::ordered_json jEvent);
    void Send(nlohmann::ordered_json jEvent);

    bool isInstance_ = false;
    AbTestRequests abTests_;
};

}  // namespace Quorvex::ProductAnalytics

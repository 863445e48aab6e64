#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "analytics/ProductAnalytics.h"

namespace Quorvex::ProductAnalytics {

/// Builds the event objects of the product-analytics operations: "name" first, then the
/// operation's keys in their fixed order; every value a string except "level_numer".
class ProductAnalyticsEvents {
  public:
    using Json = nlohmann::ordered_json;
    using P = ProductAnalytics;

    static Json SessionStart();
    static Json Tutorial(P::TutorialEventTypeEnum eventType, P::TutorialNameEnum tutorialName);
    static Json Level(P::LevelEventNameEnum eventType, P::PlanetNameEnum planetName,
                      int levelNumber);
    static Json Advertisement(P::AdvertisementEventNameEnum eventName, P::AdTypeEnum adType,
                              const std::string& adNetwork, const std::string& adErrorText);
    static Json UIViewScreen(const std::string& screenName);
    static Json UIClickButton(const std::string& screenName, const std::string& buttonName);
    static Json Weapon(P::WeaponEventNameEnum eventName, const std::string& weaponName,
                       P::WeaponUpgradeTypeEnum weaponUpgradeType);
    static Json RespondToAppTrackingTransparency(const std::string& status);

    // Names of enumeration values as the backend sees them; out-of-range values fall to the
    // last name of each list ("quit_level", "LAVA_PLANET", "").
    static std::string LevelEventName(P::LevelEventNameEnum value);
    static std::string PlanetName(P::PlanetNameEnum value);
    static std::string TutorialName(P::TutorialNameEnum value);
    static std::string WeaponUpgradeType(P::WeaponUpgradeTypeEnum value);
};

}  // namespace Quorvex::ProductAnalytics

/*
 * Turns analytics calls into JSON objects, one builder per kind of event. A builder writes the
 * "name" key and then the values its event carries, turning enumeration values into text through
 * the four static name functions or through a two-way choice in place. Nothing is sent, stored or
 * shared here: the caller gets the finished object by value. Because Json is nlohmann's
 * ordered_json, keys stay in the order they are added, so moving an assignment changes the
 * serialized text.
 */
#include "analytics/ProductAnalyticsEvents.h"

namespace Quorvex::ProductAnalytics {

using Json = ProductAnalyticsEvents::Json;
using P = ProductAnalytics;

// Supplies the "name" of the object Level() builds, so these strings identify the event itself and
// not a property of it: Die is reported as an event called "die_level".
std::string ProductAnalyticsEvents::LevelEventName(P::LevelEventNameEnum value) {
    switch (value) {
        case P::LevelEventNameEnum::Start:
            return "start_level";
        case P::LevelEventNameEnum::Restart:
            return "restart_level";
        case P::LevelEventNameEnum::Die:
            return "die_level";
        case P::LevelEventNameEnum::RestoreHealth:
            return "restore_health_level";
        case P::LevelEventNameEnum::Complete:
            return "complete_level";
        default:
            return "quit_level";
    }
}

std::string ProductAnalyticsEvents::PlanetName(P::PlanetNameEnum value) {
    switch (value) {
        case P::PlanetNameEnum::GreenPlanet:
            return "GREEN_PLANET";
        case P::PlanetNameEnum::FrozenPlanet:
            return "FROZEN_PLANET";
        default:
            return "LAVA_PLANET";
    }
}

std::string ProductAnalyticsEvents::TutorialName(P::TutorialNameEnum value) {
    switch (value) {
        case P::TutorialNameEnum::Gameplay:
            return "GAMEPLAY";
        case P::TutorialNameEnum::Upgrades:
            return "UPGRADES";
        case P::TutorialNameEnum::Weapons:
            return "WEAPONS";
        default:
            return "PLANETS";
    }
}

std::string ProductAnalyticsEvents::WeaponUpgradeType(P::WeaponUpgradeTypeEnum value) {
    switch (value) {
        case P::WeaponUpgradeTypeEnum::Damage:
            return "DAMAGE";
        case P::WeaponUpgradeTypeEnum::FireRate:
            return "FIRE_RATE";
        case P::WeaponUpgradeTypeEnum::BulletSpeed:
            return "BULLET_SPEED";
        case P::WeaponUpgradeTypeEnum::Accuracy:
            return "ACCURACY";
        default:
            // The empty string keeps an unlisted value from being counted as one of the four real
            // upgrades.
            return "";
    }
}

Json ProductAnalyticsEvents::SessionStart() {
    Json e;
    e["name"] = "session_start";
    return e;
}

Json ProductAnalyticsEvents::Tutorial(P::TutorialEventTypeEnum eventType,
                                      P::TutorialNameEnum tutorialName) {
    Json e;
    // A two-way choice: any type other than StartTutorial is reported as a completion, so a
    // further enumeration value would need its own branch.
    e["name"] = eventType == P::TutorialEventTypeEnum::StartTutorial ? "start_tutorial"
                                                                     : "complete_tutorial";
    e["tutorial_name"] = TutorialName(tutorialName);
    return e;
}

Json ProductAnalyticsEvents::Level(P::LevelEventNameEnum eventType, P::PlanetNameEnum planetName,
                                   int levelNumber) {
    Json e;
    e["name"] = LevelEventName(eventType);
    e["planet_name"] = PlanetName(planetName);
    e["level_numer"] = levelNumber;
    return e;
}

Json ProductAnalyticsEvents::Advertisement(P::AdvertisementEventNameEnum eventName,
                                           P::AdTypeEnum adType, const std::string& adNetwork,
                                           const std::string& adErrorText) {
    Json e;
    e["name"] =
        eventName == P::AdvertisementEventNameEnum::AdImpression ? "ad_impression" : "ad_error";
    e["ad_type"] = adType == P::AdTypeEnum::Interstitial ? "INTERSTITIAL" : "REWARDED";
    // The comparison is exact and case-sensitive; any other string, the empty one included, is
    // reported as ADMOB.
    e["ad_network"] = adNetwork == "applovin" ? "APPLOVIN" : "ADMOB";
    // The key is left out when there is no text, rather than sent empty. The test looks at the
    // text alone, so an impression given a text would carry it too.
    if (!adErrorText.empty()) e["ad_error_text"] = adErrorText;
    return e;
}

Json ProductAnalyticsEvents::UIViewScreen(const std::string& screenName) {
    // A braced list of pairs that start with a string becomes a JSON object in nlohmann's library,
    // with its keys in the order of the list.
    return Json{{"name", "ui_view_screen"}, {"screen_name", screenName}};
}

Json ProductAnalyticsEvents::UIClickButton(const std::string& screenName,
                                           const std::string& buttonName) {
    return Json{
        {"name", "ui_click_button"}, {"screen_name", screenName}, {"button_name", buttonName}};
}

Json ProductAnalyticsEvents::Weapon(P::WeaponEventNameEnum eventName, const std::string& weaponName,
                                    P::WeaponUpgradeTypeEnum weaponUpgradeType) {
    Json e;
    e["name"] =
        eventName == P::WeaponEventNameEnum::UpgradeWeapon ? "upgrade_weapon" : "purchase_weapon";
    // Written for purchases as well as upgrades, so both events have the same three keys.
    e["weapon_upgrade_type"] = WeaponUpgradeType(weaponUpgradeType);
    e["weapon_name"] = weaponName;
    return e;
}

Json ProductAnalyticsEvents::RespondToAppTrackingTransparency(const std::string& status) {
    return Json{{"name", "respond_to_app_tracking_transperency"}, {"status", status}};
}

}  // namespace Quorvex::ProductAnalytics

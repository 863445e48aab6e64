// Weapon statistics, upgrade prices and the highlights that depend on them.
#include <algorithm>

#include "core/GameController.h"
#include "platform/store/KeyValueStore.h"

int GameController::GetWeaponDamage(const std::string& weaponName, int level) {
    return _weapons.Value(WeaponUpgrades::Stat::Damage, weaponName, level);
}
int GameController::GetWeaponFireRate(const std::string& weaponName, int level) {
    return _weapons.Value(WeaponUpgrades::Stat::FireRate, weaponName, level);
}
int GameController::GetWeaponBulletSpeed(const std::string& weaponName, int level) {
    return _weapons.Value(WeaponUpgrades::Stat::BulletSpeed, weaponName, level);
}
int GameController::GetWeaponAccuracy(const std::string& weaponName, int level) {
    return _weapons.Value(WeaponUpgrades::Stat::Accuracy, weaponName, level);
}

// The equipped name is read once, so the level and the statistic belong to the same weapon.
int GameController::GetCurrentWeaponDamage() {
    const std::string w = equippedWeapon();
    return GetWeaponDamage(w, GetPurchasedWeaponDamageLevel(w));
}
int GameController::GetCurrentWeaponFireRate() {
    const std::string w = equippedWeapon();
    return GetWeaponFireRate(w, GetPurchasedWeaponFireRateLevel(w));
}
int GameController::GetCurrentWeaponBulletSpeed() {
    const std::string w = equippedWeapon();
    return GetWeaponBulletSpeed(w, GetPurchasedWeaponBulletSpeedLevel(w));
}
int GameController::GetCurrentWeaponAccuracy() {
    const std::string w = equippedWeapon();
    return GetWeaponAccuracy(w, GetPurchasedWeaponAccuracyLevel(w));
}

int GameController::GetWeaponUpgradePriceCoins(int defaultUpgradePrice, int level) {
    return WeaponUpgrades::UpgradePriceCoins(defaultUpgradePrice, level);
}

// Judges by the least upgraded of the four statistics: levels 3, 1, 2 and 4 are priced at level 1.
// An equipped name missing from the collection gives false.
bool GameController::IsWeaponsUpgradeAvailable() {
    const std::string equipped = equippedWeapon();
    const WeaponParameters* weapon = nullptr;
    for (const auto& w : weaponsCollection.weaponParameters)
        if (w.name == equipped) {
            weapon = &w;
            break;
        }
    if (!weapon) return false;
    int l = std::min(
        {GetPurchasedWeaponDamageLevel(equipped), GetPurchasedWeaponFireRateLevel(equipped),
         GetPurchasedWeaponBulletSpeedLevel(equipped), GetPurchasedWeaponAccuracyLevel(equipped)});
    // If even the lowest level is above 4, none of the four statistics is left to offer.
    if (l > 4) return false;
    // The comparison is strict, so a balance exactly equal to the price does not raise the
    // highlight.
    return GetWeaponUpgradePriceCoins(weapon->upgradePriceCoins, l) < availableCoins();
}

// Affordability is tested first, so the tutorial flag is read only when an upgrade can be offered.
bool GameController::ShouldShowWeaponUpgradeAvailable() {
    return IsWeaponsUpgradeAvailable() && !GetCompletedUpgradeTutorial();
}

// Not a pure query: a true result also sets showWeaponsTutorialNow, and a false one leaves that
// flag as it was. Once the tutorial is completed the collection is not searched.
bool GameController::ShouldShowNewWeaponAvailable() {
    if (GetCompletedWeaponsTutorial()) return false;
    for (const auto& w : weaponsCollection.weaponParameters) {
        if (w.name != "LR-100") continue;
        if (w.priceCoins < availableCoins()) {
            showWeaponsTutorialNow = true;
            return true;
        }
        // The first entry with this name settles the answer, so the scan ends here even when it is
        // too expensive.
        return false;
    }
    return false;
}

// Depends on the authored order of the collection, because only weapons listed after the equipped
// one are considered. The result is empty when none qualifies or the equipped name is not in the
// list.
std::string GameController::NextWeaponAvailableForPurchase() const {
    const std::string equipped = equippedWeapon();
    const auto owned = purchasedWeapons();
    const int coins = availableCoins(), gems = availableGems();
    bool passed = false;
    std::string result;
    for (const auto& w : weaponsCollection.weaponParameters) {
        if (!passed) {
            passed = w.name == equipped;
            continue;
        }
        bool isOwned = std::find(owned.begin(), owned.end(), w.name) != owned.end();
        // Both prices must be covered. Later matches overwrite earlier ones: with A, B, C, D
        // authored, B equipped, and C and D both affordable and unowned, the result is D.
        if (coins >= w.priceCoins && gems >= w.priceGems && !isOwned) result = w.name;
    }
    return result;
}

int GameController::MaxPurchasedLevelLevel() const {
    // Starting from 1 keeps the result at 1 or more, even with no purchased weapons.
    int best = 1;
    for (const auto& name : purchasedWeapons())
        best = std::max(best, GetPurchasedWeaponLevel(name));
    return best;
}

// Weapon statistics, upgrade prices and the highlights that depend on them.
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/GameController.h"
#include "platform/engine/Log.h"
#include "platform/store/KeyValueStore.h"

namespace {
// Ceiling / floor into a 32-bit int; +infinity (and anything unrepresentable) gives the most
// negative int, as the conversion of the original arithmetic does.
int ToInt(double v) {
    if (!std::isfinite(v) || v >= 2147483648.0 || v < -2147483648.0)
        return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

int Growth(int base, float multiplier, int level) {
    // g is formed in 32-bit float on purpose: 0.2 + 1 is then 1.2000000476837158.
    const float g32 = multiplier + 1.0f;
    const double g = static_cast<double>(g32);
    return ToInt(std::ceil(std::pow(g, level - 1) * base));
}
}  // namespace

const WeaponParameters* GameController::FindWeapon(const std::string& name) {
    const auto& dict = SafeWeaponsDictAccess();
    auto it = dict.find(name);
    if (it == dict.end()) {
        Log::Error("No weapon named \"" + name + "\" in the weapons collection");
        return nullptr;
    }
    return &it->second;
}

int GameController::GetWeaponDamage(const std::string& weaponName, int level) {
    const WeaponParameters* w = FindWeapon(weaponName);
    return w ? Growth(w->damage, w->upgradeMultiplier, level) : 0;
}

int GameController::GetWeaponFireRate(const std::string& weaponName, int level) {
    const WeaponParameters* w = FindWeapon(weaponName);
    return w ? Growth(w->fireRate, w->upgradeMultiplier, level) : 0;
}

int GameController::GetWeaponBulletSpeed(const std::string& weaponName, int level) {
    const WeaponParameters* w = FindWeapon(weaponName);
    return w ? Growth(w->bulletSpeed, w->upgradeMultiplier, level) : 0;
}

int GameController::GetWeaponAccuracy(const std::string& weaponName, int level) {
    const WeaponParameters* w = FindWeapon(weaponName);
    if (!w) return 0;
    const float a = static_cast<float>(w->accuracy);
    const float step = (100.0f - a) / 5.0f;
    const float v = a + step * static_cast<float>(level);
    return ToInt(std::ceil(v));
}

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
    return ToInt(std::floor(std::pow(1.45, level - 1) * defaultUpgradePrice));
}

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
    if (l > 4) return false;
    return GetWeaponUpgradePriceCoins(weapon->upgradePriceCoins, l) < availableCoins();
}

bool GameController::ShouldShowWeaponUpgradeAvailable() {
    return IsWeaponsUpgradeAvailable() && !GetCompletedUpgradeTutorial();
}

bool GameController::ShouldShowNewWeaponAvailable() {
    if (GetCompletedWeaponsTutorial()) return false;
    for (const auto& w : weaponsCollection.weaponParameters) {
        if (w.name != "LR-100") continue;
        if (w.priceCoins < availableCoins()) {
            showWeaponsTutorialNow = true;
            return true;
        }
        return false;
    }
    return false;
}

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
        if (coins >= w.priceCoins && gems >= w.priceGems && !isOwned) result = w.name;
    }
    return result;
}

int GameController::MaxPurchasedLevelLevel() const {
    int best = 1;
    for (const auto& name : purchasedWeapons())
        best = std::max(best, GetPurchasedWeaponLevel(name));
    return best;
}

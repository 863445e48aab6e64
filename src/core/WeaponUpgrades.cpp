/*
 * Works out what a weapon's statistics are worth at an upgrade level and what the next step costs,
 * and keeps the levels as ints in the key-value store. Value finds the weapon in a map copied from
 * the collection, then applies the curve of the chosen statistic. It doesn't read the store, so
 * the caller passes the level in.
 */
#include "core/WeaponUpgrades.h"

#include <cmath>
#include <limits>

#include "platform/engine/Log.h"
#include "platform/store/KeyValueStore.h"

namespace {
// Ceiling / floor into a 32-bit int; +infinity (and anything unrepresentable) gives the most
// negative int, as the conversion of the original arithmetic does.
int ToInt(double v) {
    // Tested before the cast, because converting an out-of-range double to int is undefined in
    // C++.
    if (!std::isfinite(v) || v >= 2147483648.0 || v < -2147483648.0)
        return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

int Growth(int base, float multiplier, int level) {
    // g is formed in 32-bit float on purpose: 0.2 + 1 is then 1.2000000476837158.
    const float g32 = multiplier + 1.0f;
    const double g = static_cast<double>(g32);
    // Level 1 gives the base itself. With base 10 and multiplier 0.2, level 2 comes to about
    // 12.0000005, which the ceiling lifts to 13.
    return ToInt(std::ceil(std::pow(g, level - 1) * base));
}

int Accuracy(int accuracy, int level) {
    const float a = static_cast<float>(accuracy);
    // Each level covers a fifth of the distance to 100: accuracy 70 has a step of 6, so level 1
    // gives 76 and level 5 gives 100.
    const float step = (100.0f - a) / 5.0f;
    const float v = a + step * static_cast<float>(level);
    return ToInt(std::ceil(v));
}

const char* StatKeyPrefix(WeaponUpgrades::Stat stat) {
    switch (stat) {
        case WeaponUpgrades::Stat::Damage:
            return "purchasedWeaponDamageLevel_";
        case WeaponUpgrades::Stat::FireRate:
            return "purchasedWeaponFireRateLevel_";
        case WeaponUpgrades::Stat::BulletSpeed:
            return "purchasedWeaponBulletSpeedLevel_";
        case WeaponUpgrades::Stat::Accuracy:
            return "purchasedWeaponAccuracyLevel_";
    }
    return "";
}

constexpr const char* kLevelPrefix = "purchasedWeaponLevel_";
}  // namespace

int WeaponUpgrades::Level(const KeyValueStore& store, const std::string& weapon) {
    return store.GetInt(kLevelPrefix + weapon, 1);
}

void WeaponUpgrades::SetLevel(KeyValueStore& store, const std::string& weapon, int value) {
    store.SetInt(kLevelPrefix + weapon, value);
}

int WeaponUpgrades::StatLevel(const KeyValueStore& store, Stat stat, const std::string& weapon) {
    return store.GetInt(StatKeyPrefix(stat) + weapon, 1);
}

void WeaponUpgrades::SetStatLevel(KeyValueStore& store, Stat stat, const std::string& weapon,
                                  int value) {
    store.SetInt(StatKeyPrefix(stat) + weapon, value);
}

void WeaponUpgrades::Rebuild() {
    dict_.clear();
    // The map holds copies, so later edits to the collection need another Rebuild. Of two records
    // with the same name, emplace keeps the first.
    for (const auto& w : collection_.weaponParameters) dict_.emplace(w.name, w);
    built_ = true;
}

const std::map<std::string, WeaponParameters>& WeaponUpgrades::Dict() {
    if (!built_) Rebuild();
    return dict_;
}

const WeaponParameters* WeaponUpgrades::Find(const std::string& name) {
    const auto& dict = Dict();
    auto it = dict.find(name);
    if (it == dict.end()) {
        Log::Error("No weapon named \"" + name + "\" in the weapons collection");
        return nullptr;
    }
    // Points into dict_, so it's valid only until the next Rebuild.
    return &it->second;
}

int WeaponUpgrades::Value(Stat stat, const std::string& weaponName, int level) {
    const WeaponParameters* w = Find(weaponName);
    if (!w) return 0;
    switch (stat) {
        case Stat::Damage:
            return Growth(w->damage, w->upgradeMultiplier, level);
        case Stat::FireRate:
            return Growth(w->fireRate, w->upgradeMultiplier, level);
        case Stat::BulletSpeed:
            return Growth(w->bulletSpeed, w->upgradeMultiplier, level);
        case Stat::Accuracy:
            return Accuracy(w->accuracy, level);
    }
    return 0;
}

int WeaponUpgrades::UpgradePriceCoins(int defaultUpgradePrice, int level) {
    // Rounds down, unlike the statistics: a default price of 100 at level 3 is 210.25, charged as
    // 210.
    return ToInt(std::floor(std::pow(1.45, level - 1) * defaultUpgradePrice));
}

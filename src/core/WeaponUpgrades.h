#pragma once
#include <map>
#include <string>

#include "core/ConfigRecords.h"

class KeyValueStore;

/// Weapon statistics and their upgrades: the four upgrade levels of each owned weapon in the
/// key-value store, the statistic values they give, and the coin price of the next step.
class WeaponUpgrades {
  public:
    enum class Stat { Damage, FireRate, BulletSpeed, Accuracy };

    /// Reads the records of `collection` (the game state's authored collection, kept by
    /// reference: it is filled after construction).
    explicit WeaponUpgrades(const WeaponsCollection& collection) : collection_(collection) {}

    /// The weapon's overall level, under "purchasedWeaponLevel_" + name (1 when never set).
    static int Level(const KeyValueStore& store, const std::string& weapon);
    static void SetLevel(KeyValueStore& store, const std::string& weapon, int value);
    /// One statistic's upgrade level (1 for a weapon never upgraded).
    static int StatLevel(const KeyValueStore& store, Stat stat, const std::string& weapon);
    static void SetStatLevel(KeyValueStore& store, Stat stat, const std::string& weapon, int value);

    /// The statistic's value at an upgrade level; 0 (logged) for an unknown weapon.
    int Value(Stat stat, const std::string& weaponName, int level);
    /// Coin price of one statistic's step from `level` to `level` + 1.
    static int UpgradePriceCoins(int defaultUpgradePrice, int level);

    /// Weapon name -> record, built from the collection when first asked (or Rebuild()).
    const std::map<std::string, WeaponParameters>& Dict();
    void Rebuild();

  private:
    const WeaponParameters* Find(const std::string& name);

    const WeaponsCollection& collection_;
    std::map<std::string, WeaponParameters> dict_;
    bool built_ = false;
};

/*
 * Builds the balancing tables as CSV text and returns them as strings. Each table function writes
 * a header row and then its data rows into a string stream. Terrain bounds and weapon stats arrive
 * through callbacks, while upgrade prices and health come from static GameController functions, so
 * those columns follow the game's own formulas. No state is kept between calls.
 */
#include "hub/BalancingTables.h"

#include <cstdio>
#include <sstream>

#include "core/GameController.h"

namespace BalancingTables {

std::string FormatFloat(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7G", static_cast<double>(value));
    return buffer;
}

// The first centre lies 1.28 right of the left edge and the last 1.28 left of the right edge, so
// the result is (width - 1) * 2.56. With x = -2 and width 10 that is 19.2 - (-3.84) = 23.04; a
// width of 0 gives -2.56.
float LevelDistance(const CellBounds& bounds) {
    const float sizeX = static_cast<float>(bounds.width);
    const float originX = static_cast<float>(bounds.x);
    return ((sizeX + originX) * 2.56f - 1.28f) - (originX * 2.56f + 1.28f);
}

std::string LevelsCsv(const LevelsCollection& levels,
                      const std::function<CellBounds(const LevelParameters&)>& compressedBounds) {
    std::ostringstream out;
    out << "levelNumber,coinsReward,gemsReward,xpReward,isBossLevel,totalEnemies,avgAttack,"
           "avgHealth,totAttack,totHealth,totalCoinLoot,levelDistance\n";
    for (const LevelParameters& level : levels.levelParameters) {
        const CellBounds bounds = compressedBounds ? compressedBounds(level) : CellBounds{};
        int count = 0;
        float attack = 0.0f;
        float health = 0.0f;
        int coins = 0;
        for (const EnemyParameters& e : level.enemyParameters) {
            ++count;
            attack += static_cast<float>(e.enemyDamage);
            health += static_cast<float>(e.enemyHealth);
            coins += e.coinLoot;
        }
        // A level without enemies reports averages of 0 instead of dividing by zero.
        const float avgAttack = count > 0 ? attack / static_cast<float>(count) : 0.0f;
        const float avgHealth = count > 0 ? health / static_cast<float>(count) : 0.0f;
        out << level.levelNumber << ',' << level.coinsReward << ',' << level.gemsReward << ','
            << level.xpReward << ',' << FormatBool(level.isBossLevel) << ',' << count << ','
            << FormatFloat(avgAttack) << ',' << FormatFloat(avgHealth) << ','
            << FormatFloat(avgAttack * static_cast<float>(count)) << ','
            << FormatFloat(avgHealth * static_cast<float>(count)) << ',' << coins << ','
            << FormatFloat(LevelDistance(bounds)) << '\n';
    }
    return out.str();
}

std::string WeaponsCsv(const std::vector<WeaponParameters>& weapons, const WeaponStats& stats) {
    std::ostringstream out;
    out << "weaponName,priceCoins,level,damage,fireRate,bulletSpeed,accuracy,upgradePrice\n";
    for (const WeaponParameters& w : weapons)
        for (int level = 1; level <= 5; ++level) {
            // The callback must be set: calling an empty std::function throws, and unlike
            // compressedBounds it has no fallback.
            const std::array<int, 4> s = stats(w.name, level);
            out << w.name << ',' << w.priceCoins << ',' << level << ',' << s[0] << ',' << s[1]
                << ',' << s[2] << ',' << s[3] << ','
                << GameController::GetWeaponUpgradePriceCoins(w.upgradePriceCoins, level) << '\n';
        }
    return out.str();
}

int HealthTableXp(int userLevel) {
    static constexpr int kXp[] = {0, 100, 200, 300, 400, 500, 700, 1000, 1500, 2000};
    // Keeps the index below from going negative; level 10 reads kXp[9] = 2000.
    if (userLevel < 1) return 0;
    return userLevel <= 10 ? kXp[userLevel - 1] : 3000;
}

std::string HealthCsv() {
    std::ostringstream out;
    out << "level,xp,health\n";
    for (int level = 1; level <= 21; ++level)
        out << level << ',' << HealthTableXp(level) << ',' << GameController::GetPlayerHealth(level)
            << '\n';
    return out.str();
}

}  // namespace BalancingTables

/*
 * Covers weapon stats by level, upgrade prices, and the answers that drive the shop's hints. The
 * tests change coins, owned weapons and stored levels on the shared controller, then ask again, so
 * the order of the setters within a test matters. Money is tested on both sides of each limit.
 */
#include "support/GameStateFixture.h"

class WeaponStatsTest : public GameStateFixture {};

TEST_F(WeaponStatsTest, GrowthAccuracyAndPricesMatchTheWorkedNumbers) {
    const std::vector<int> damage{10, 13, 15, 18, 21};
    const std::vector<int> accuracy{60, 70, 80, 90, 100};
    for (int level = 1; level <= 5; ++level) {
        EXPECT_EQ(game_->GetWeaponDamage("PR-9000", level), damage[level - 1]) << level;
        EXPECT_EQ(game_->GetWeaponAccuracy("PR-9000", level), accuracy[level - 1]) << level;
    }
    EXPECT_EQ(game_->GetWeaponFireRate("PR-9000", 1), 600);
    // The prices fit growth by 1.45 a level with the fraction dropped: 100 * 1.45 * 1.45 = 210.25
    // gives 210, and one more step, 304.86, gives 304.
    const std::vector<int> prices{100, 145, 210, 304};
    for (int level = 1; level <= 4; ++level)
        EXPECT_EQ(GameController::GetWeaponUpgradePriceCoins(100, level), prices[level - 1])
            << level;
    EXPECT_EQ(GameController::GetWeaponUpgradePriceCoins(100, 100000), INT32_MIN);  // +infinity
}

TEST_F(WeaponStatsTest, FullAccuracyStaysFullAndCurrentStatsUseStoredLevels) {
    // A base accuracy of 100 leaves nothing to gain, so no level may push it past 100.
    game_->weaponsCollection.weaponParameters.push_back(Weapon("Exact", 5, 100, 0.2f, 10));
    for (int level = 1; level <= 5; ++level)
        EXPECT_EQ(game_->GetWeaponAccuracy("Exact", level), 100);
    // Two different levels show that each stat reads its own stored level: damage 3 gives 15 and
    // accuracy 2 gives 70, as in the tables above.
    game_->SetPurchasedWeaponDamageLevel("PR-9000", 3);
    game_->SetPurchasedWeaponAccuracyLevel("PR-9000", 2);
    EXPECT_EQ(game_->GetCurrentWeaponDamage(), 15);
    EXPECT_EQ(game_->GetCurrentWeaponAccuracy(), 70);
}

TEST_F(WeaponStatsTest, UpgradeAvailableNeedsStrictlyMoreCoinsAndALevelBelowFive) {
    game_->weaponsCollection.weaponParameters[0].upgradePriceCoins = 10;
    EXPECT_FALSE(game_->IsWeaponsUpgradeAvailable());  // 10 coins, price 10
    game_->availableCoins(11);
    EXPECT_TRUE(game_->IsWeaponsUpgradeAvailable());
    EXPECT_TRUE(game_->ShouldShowWeaponUpgradeAvailable());
    // Finishing the tutorial silences the hint only; the upgrade itself can still be bought.
    game_->SetCompletedUpgradeTutorial();
    EXPECT_FALSE(game_->ShouldShowWeaponUpgradeAvailable());
    game_->availableCoins(1000000);
    // Coins are plentiful here, so only the level cap can turn the answer to false, and it takes
    // all four stats at 5 to do so.
    for (auto set : {&GameController::SetPurchasedWeaponDamageLevel,
                     &GameController::SetPurchasedWeaponFireRateLevel,
                     &GameController::SetPurchasedWeaponBulletSpeedLevel,
                     &GameController::SetPurchasedWeaponAccuracyLevel})
        (game_->*set)("PR-9000", 5);
    EXPECT_FALSE(game_->IsWeaponsUpgradeAvailable());
}

TEST_F(WeaponStatsTest, NewWeaponHighlightSetsTheFlagOnlyWhenItAnswersTrue) {
    game_->availableCoins(500);
    EXPECT_FALSE(game_->ShouldShowNewWeaponAvailable());
    EXPECT_FALSE(game_->showWeaponsTutorialNow);
    game_->availableCoins(501);
    // The query has a side effect: a true answer also raises showWeaponsTutorialNow, while the
    // false one at 500 coins left it down.
    EXPECT_TRUE(game_->ShouldShowNewWeaponAvailable());
    EXPECT_TRUE(game_->showWeaponsTutorialNow);
}

TEST_F(WeaponStatsTest, NextWeaponIsTheLastAffordableUnownedOneAfterTheEquipped) {
    game_->availableCoins(400);
    EXPECT_EQ(game_->NextWeaponAvailableForPurchase(), "");
    game_->availableCoins(1000);
    EXPECT_EQ(game_->NextWeaponAvailableForPurchase(), "SG-12");
    // With SG-12 owned, the choice falls back to LR-100, which is listed earlier.
    game_->AddItemToPurchasedWeapons("SG-12");
    EXPECT_EQ(game_->NextWeaponAvailableForPurchase(), "LR-100");
    game_->equippedWeapon("LR-100");  // weapons listed before the equipped one are never offered
    // This replaces the whole owned list, so SG-12 is unowned again and can be offered.
    game_->purchasedWeapons({"PR-9000", "LR-100"});
    EXPECT_EQ(game_->NextWeaponAvailableForPurchase(), "SG-12");
    // An equipped name that is not in the list leaves no starting point, so nothing is offered
    // even with enough coins.
    game_->equippedWeapon("Unknown");
    EXPECT_EQ(game_->NextWeaponAvailableForPurchase(), "");
    game_->SetPurchasedWeaponLevel("LR-100", 4);
    EXPECT_EQ(game_->MaxPurchasedLevelLevel(), 4);
}

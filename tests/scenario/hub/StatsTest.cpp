/*
 * Checks the statistics text, which is built straight from the game state with no scene loaded.
 * The text is rebuilt on every read, so a change to the game shows in the next comparison. One
 * test compares the whole text, and the others pick single lines by number, so adding or moving a
 * line means renumbering them.
 */
#include "hub/StatsController.h"
#include "support/GameStateFixture.h"

namespace {
class StatsTest : public GameStateFixture {
  protected:
    std::string Text() { return StatsController::StatsText(*game_); }
    std::string Line(int n) {  // 1-based
        std::string all = Text();
        size_t start = 0;
        for (int i = 1; i < n; ++i) start = all.find('\n', start) + 1;
        return all.substr(start, all.find('\n', start) - start);
    }
};
}  // namespace

TEST_F(StatsTest, AFreshInstallShowsNothingDoneAndTheStarterWeapon) {
    // Health, damage, fire rate and bullet speed are asked of the game, so only the wording and
    // the fixed values are pinned here.
    const std::string expected =
        "\n"
        "Player health: " +
        std::to_string(game_->GetPlayerHealth()) +
        " (complete levels to upgrade your health)\n"
        "Levels completed: 0\n"
        "Aliens killed: 0\n"
        "Looks items unlocked: 3\n"
        "Weapons unlocked: 1\n"
        "\n"
        "Current weapon specs:\n"
        "Name: PR-9000\n"
        "Damage: " +
        std::to_string(game_->GetCurrentWeaponDamage()) +
        "\n"
        "Accuracy: 50\n"
        "Fire rate: " +
        std::to_string(game_->GetCurrentWeaponFireRate()) +
        " shots/min\n"
        "Bullet velocity: " +
        std::to_string(game_->GetCurrentWeaponBulletSpeed());
    EXPECT_EQ(Text(), expected);
}

TEST_F(StatsTest, ShowsTheStoredProgressOverEveryPlanetAndTheEquippedWeapon) {
    KeyValueStore::Main().SetInt("aliensKilled", 37);
    game_->SetCompletedLevelsForPlanet("Green Planet", 14);
    game_->SetCompletedLevelsForPlanet("Frozen Planet", 3);
    game_->AddItemToPurchasedWeapons("LR-100");
    // Despite its name, this call equips the weapon.
    game_->equippedWeapon("LR-100");
    game_->AddItemToPurchasedHair("Mohawk");
    game_->AddItemToPurchasedHelmets("Cap");  // helmets are not counted
    // Summed over the planets: 14 + 3 = 17.
    EXPECT_EQ(Line(3), "Levels completed: 17");
    EXPECT_EQ(Line(4), "Aliens killed: 37");
    EXPECT_EQ(Line(5), "Looks items unlocked: 4");
    EXPECT_EQ(Line(6), "Weapons unlocked: 2");
    EXPECT_EQ(Line(9), "Name: LR-100");
    EXPECT_EQ(Line(11), "Accuracy: 60");
}

TEST_F(StatsTest, UpgradesMoveDamageFireRateAndSpeedButNeverTheAuthoredAccuracy) {
    const std::string before = Text();
    // The accuracy level is raised, yet the whole text must stay the same.
    game_->SetPurchasedWeaponAccuracyLevel("PR-9000", 6);
    EXPECT_EQ(Text(), before);
    // Pairs each line number with the setter that should change it.
    for (auto [line, upgrade] :
         std::initializer_list<std::pair<int, void (GameController::*)(const std::string&, int)>>{
             {10, &GameController::SetPurchasedWeaponDamageLevel},
             {12, &GameController::SetPurchasedWeaponFireRateLevel},
             {13, &GameController::SetPurchasedWeaponBulletSpeedLevel}}) {
        // Read anew on each pass, because the earlier upgrades stay in force.
        const std::string was = Line(line);
        (game_->*upgrade)("PR-9000", 8);
        EXPECT_NE(Line(line), was) << was;
    }
    EXPECT_EQ(Line(11), "Accuracy: 50");
}

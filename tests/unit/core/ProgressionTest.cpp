/*
 * Checks how the controller derives two things from stored progress: a user level with the XP
 * inside it, and the hero's health. Each case writes through a setter and reads the derived values
 * back, so a later case replaces the state of the one before it.
 */
#include "support/GameStateFixture.h"

class ProgressionTest : public GameStateFixture {};

TEST_F(ProgressionTest, UserLevelFollowsTheXpTable) {
    struct Case {
        int xp, level, inside, span;
    };
    // Rows sit on both sides of a threshold. Level 11 starts at 12699 - 2999 = 9700 and spans
    // 3000, so 12700 opens level 12; from there every level costs 3000, and 18701 is one point
    // into level 14.
    for (Case c : {Case{0, 1, 0, 100}, Case{99, 1, 99, 100}, Case{100, 2, 0, 200},
                   Case{12699, 11, 2999, 3000}, Case{12700, 12, 0, 3000}, Case{15700, 13, 0, 3000},
                   Case{18701, 14, 1, 3000}}) {
        game_->userXP(c.xp);
        EXPECT_EQ(game_->userLevel(), c.level) << c.xp;
        EXPECT_EQ(game_->XpCompletedForNextLevel(), c.inside) << c.xp;
        EXPECT_EQ(game_->XpTotalForNextLevel(), c.span) << c.xp;
    }
    EXPECT_EQ(game_->XpRequiredAtUserLevel(1), 100);
    EXPECT_EQ(game_->XpRequiredAtUserLevel(12), 3000);
    EXPECT_EQ(game_->XpRequiredAtUserLevel(40), 3000);
}

TEST_F(ProgressionTest, HeroHealthStepsWithFirstPlanetProgressOnly) {
    // Progress on another planet and a large XP total are set first, so health would come out
    // wrong if either one fed into it.
    game_->SetCompletedLevelsForPlanet("Frozen Planet", 30);
    game_->userXP(100000);
    for (auto [completed, health] : std::vector<std::pair<int, int>>{{0, 150},
                                                                     {3, 150},
                                                                     {4, 200},
                                                                     {5, 200},
                                                                     {6, 300},
                                                                     {11, 300},
                                                                     {12, 400},
                                                                     {15, 400},
                                                                     {16, 500},
                                                                     {40, 500}}) {
        game_->SetCompletedLevelsForPlanet("Green Planet", completed);
        EXPECT_EQ(game_->GetPlayerHealth(), health) << completed;
    }
    // The overload that takes a level is linear and separate from the steps above: level 4 gives
    // 150 + 36 * 3 = 258.
    EXPECT_EQ(GameController::GetPlayerHealth(1), 150);
    EXPECT_EQ(GameController::GetPlayerHealth(2), 186);
    EXPECT_EQ(GameController::GetPlayerHealth(4), 258);
    for (int l = 1; l <= 60; ++l)
        EXPECT_EQ(GameController::GetPlayerHealth(l), 150 + 36 * (l - 1)) << l;
}

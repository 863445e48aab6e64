#include <sqlite3.h>

#include "core/LevelProgressDatabase.h"
#include "support/GameStateFixture.h"

class LevelProgressTest : public GameStateFixture {};

TEST_F(LevelProgressTest, FreshInstallGetsOneStarRowsForTheFirstPlanetAndVersionTwo) {
    game_->OpenProgressDatabase();
    auto rows = game_->LoadAllProgress();
    ASSERT_EQ(rows.size(), 14u);
    EXPECT_EQ(rows[0].ID, 1);
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].worldName, "Green Planet");
        EXPECT_EQ(rows[i].levelNumber, static_cast<int>(i) + 1);
        EXPECT_TRUE(rows[i].completed);
        EXPECT_EQ(rows[i].starsLatest, 1);
        EXPECT_EQ(rows[i].starsMax, 1);
    }
    EXPECT_EQ(store_->GetInt("db_version", 0), 2);
}

TEST_F(LevelProgressTest, UpgradeShiftsStarsFromLevelElevenOnAndCountsOneMore) {
    // An earlier install: version 1, 12 levels done, rows 1..12 with distinct stars.
    game_->SetCompletedLevelsForPlanet("Green Planet", 12);
    store_->SetInt("db_version", 1);
    {
        sqlite3* db = LevelProgressDatabase::Open(dir_.File("sqlite.db"));
        LevelProgressDatabase::CreateTable(db);
        for (int n = 1; n <= 12; ++n) {
            LevelProgress p =
                LevelProgressDatabase::GetOrCreateLevelProgress(db, "Green Planet", n);
            p.starsLatest = 1 + n % 3;
            p.starsMax = 3;
            if (n == 12) p.starsMax = 2;
            LevelProgressDatabase::SaveProgress(db, p);
        }
        sqlite3_close(db);
    }
    game_->OpenProgressDatabase();
    EXPECT_EQ(game_->GetCompletedLevelsForPlanet("Green Planet"), 13);
    auto stars = [&](int n) {
        auto p = game_->LoadProgress("Green Planet", n);
        return p ? std::make_pair(p->starsLatest, p->starsMax) : std::make_pair(-1, -1);
    };
    EXPECT_EQ(stars(10), std::make_pair(1 + 10 % 3, 3));
    EXPECT_EQ(stars(11), std::make_pair(1 + 10 % 3, 3));
    EXPECT_EQ(stars(12), std::make_pair(1 + 11 % 3, 3));
    EXPECT_EQ(stars(13), std::make_pair(1 + 12 % 3, 2));
    EXPECT_EQ(stars(14), std::make_pair(1, 1));  // its predecessor was a fresh row
    EXPECT_EQ(store_->GetInt("db_version", 0), 2);
}

TEST_F(LevelProgressTest, AppliedMigrationsAreNotRunAgain) {
    store_->SetInt("db_version", 2);
    game_->SetCompletedLevelsForPlanet("Green Planet", 12);
    game_->OpenProgressDatabase();
    EXPECT_TRUE(game_->LoadAllProgress().empty());
    EXPECT_EQ(game_->GetCompletedLevelsForPlanet("Green Planet"), 12);
}

#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <map>

#include "core/LevelProgressDatabase.h"
#include "support/GameStateFixture.h"

namespace fs = std::filesystem;

namespace {
/// The stars an earlier install held on levels 1..12 of the first planet: all distinct pairs,
/// so a row moved one level too far shows.
std::pair<int, int> OldStars(int level) {
    return {1 + level % 3, 1 + (level / 3) % 3};
}

int UserVersionOf(const std::string& path) {
    sqlite3* db = nullptr;
    int version = -1;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            version = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return version;
}

void SetUserVersion(const std::string& path, int version) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    std::string sql = "PRAGMA user_version = " + std::to_string(version);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}
}  // namespace

class LevelProgressTest : public GameStateFixture {
  protected:
    /// Ends the run as a quit does: the store saved and closed, the database closed.
    void Stop() {
        store_->Save();
        SceneManager::Shutdown();
        GameController::Instance = nullptr;
        KeyValueStore::SetMain(nullptr);
        store_.reset();
    }
    /// The next start: store, controller, and the database opened and upgraded.
    void Start() {
        StartWithoutDatabase();
        game_->OpenProgressDatabase();
    }
    void StartWithoutDatabase() {
        SceneManager::CreateEmptyScene("Test");
        OpenStore();
        game_ = MakeController();
    }
    /// An install of the game from before the level was added: version 1, 12 levels done on
    /// the first planet, rows 1..12 with OldStars. Left stopped.
    void WriteVersionOneInstall() {
        game_->SetCompletedLevelsForPlanet("Green Planet", 12);
        store_->SetInt("db_version", 1);
        sqlite3* db = LevelProgressDatabase::Open(dir_.File("sqlite.db"));
        LevelProgressDatabase::CreateTable(db);
        for (int n = 1; n <= 12; ++n) {
            LevelProgress p =
                LevelProgressDatabase::GetOrCreateLevelProgress(db, "Green Planet", n);
            std::tie(p.starsLatest, p.starsMax) = OldStars(n);
            LevelProgressDatabase::SaveProgress(db, p);
        }
        sqlite3_close(db);
        Stop();
    }
    std::pair<int, int> Stars(int level) {
        auto p = game_->LoadProgress("Green Planet", level);
        return p ? std::make_pair(p->starsLatest, p->starsMax) : std::make_pair(-1, -1);
    }
};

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
    // A database upgraded before it kept its own record, with the store at version 2.
    {
        sqlite3* db = LevelProgressDatabase::Open(dir_.File("sqlite.db"));
        LevelProgressDatabase::CreateTable(db);
        sqlite3_close(db);
    }
    store_->SetInt("db_version", 2);
    game_->SetCompletedLevelsForPlanet("Green Planet", 12);
    game_->OpenProgressDatabase();
    EXPECT_TRUE(game_->LoadAllProgress().empty());
    EXPECT_EQ(game_->GetCompletedLevelsForPlanet("Green Planet"), 12);
    EXPECT_EQ(UserVersionOf(dir_.File("sqlite.db")), 2);
}

// Each start after files were lost, or after a kill between the database's commit and the
// store's save: the stars of levels 11 on are shifted exactly once, the count is raised at most
// once, and both files end recording version 2.
TEST_F(LevelProgressTest, NoMigrationIsAppliedTwiceWhateverFileWasLost) {
    const std::string database = dir_.File("sqlite.db");
    const std::string prefs = KeyValueStore::FileIn(dir_.Path());
    // What the upgrade from version 1 gives: the stars moved one level on from level 11.
    std::map<int, std::pair<int, int>> shiftedOnce;
    for (int n = 1; n <= 10; ++n) shiftedOnce[n] = OldStars(n);
    for (int n = 11; n <= 13; ++n) shiftedOnce[n] = OldStars(n - 1);
    shiftedOnce[14] = {1, 1};
    std::map<int, std::pair<int, int>> oneStar;
    for (int n = 1; n <= 14; ++n) oneStar[n] = {1, 1};

    struct Case {
        const char* name;
        /// Runs on the stopped version 1 install; leaves the files for the start under test.
        std::function<void()> before;
        int count;                                 // first planet's completed levels after
        std::map<int, std::pair<int, int>> stars;  // every row of the first planet after
    };
    auto upgrade = [&] {
        Start();
        Stop();
    };
    auto legacy = [&] {  // upgraded by a build whose database kept no record of its own
        upgrade();
        SetUserVersion(database, 0);
    };
    const Case cases[] = {
        {"upgrade from version 1", [] {}, 13, shiftedOnce},
        {"upgraded, then started again", upgrade, 13, shiftedOnce},
        {"store lost after the upgrade",
         [&] {
             upgrade();
             fs::remove(prefs);
         },
         0, shiftedOnce},
        {"database lost while the store says 2",
         [&] {
             upgrade();
             fs::remove(database);
         },
         13, oneStar},
        {"killed between the database's commit and the store's save",
         [&] {
             fs::copy_file(prefs, dir_.File("prefs-before"));
             upgrade();
             fs::copy_file(dir_.File("prefs-before"), prefs, fs::copy_options::overwrite_existing);
         },
         13, shiftedOnce},
        {"upgraded before the database kept a record", legacy, 13, shiftedOnce},
        {"upgraded before the database kept a record, then the store lost",
         [&] {
             legacy();
             fs::remove(prefs);
         },
         0, shiftedOnce},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stop();
        for (const char* f : {"sqlite.db", "prefs.db", "prefs-before"}) fs::remove(dir_.File(f));
        StartWithoutDatabase();
        WriteVersionOneInstall();
        c.before();

        Start();
        EXPECT_EQ(game_->GetCompletedLevelsForPlanet("Green Planet"), c.count);
        std::map<int, std::pair<int, int>> stars;
        for (const LevelProgress& row : game_->LoadAllProgress())
            if (row.worldName == "Green Planet")
                stars[row.levelNumber] = {row.starsLatest, row.starsMax};
        EXPECT_EQ(stars, c.stars);
        EXPECT_EQ(store_->GetInt("db_version", 0), 2);
        Stop();
        EXPECT_EQ(UserVersionOf(database), 2);

        // And the start after that changes nothing more.
        Start();
        EXPECT_EQ(game_->GetCompletedLevelsForPlanet("Green Planet"), c.count);
        for (auto [level, expected] : c.stars) EXPECT_EQ(Stars(level), expected) << level;
    }
}

// The real game killed (SIGKILL) at seeded random moments of its boot and of play, again and
// again on the same install: after every kill both databases pass their integrity check and no
// saved value has gone back; an old install is upgraded exactly once whenever the kill lands.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "support/TempDir.h"

namespace {
const std::string kCount = "completedLevelsForPlanet_Green Planet";

/// What an install holds, read straight from its two files.
struct Saved {
    std::map<std::string, long long> ints;  // the store's int values
    std::map<int, int> starsMax;            // first planet's rows
    std::map<int, std::pair<int, int>> stars;
    int userVersion = 0;
    std::string storeCheck = "ok", databaseCheck = "ok";
    long long Int(const std::string& key) const {
        auto it = ints.find(key);
        return it == ints.end() ? 0 : it->second;
    }
};

std::string IntegrityCheck(sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    std::string answer;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) != SQLITE_OK)
        return sqlite3_errmsg(db);
    while (sqlite3_step(st) == SQLITE_ROW)
        answer += reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    return answer;
}

Saved Read(const std::string& dir) {
    Saved s;
    sqlite3* db = nullptr;
    if (std::filesystem::exists(dir + "/prefs.db") &&
        sqlite3_open((dir + "/prefs.db").c_str(), &db) == SQLITE_OK) {
        s.storeCheck = IntegrityCheck(db);
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs WHERE type = 0", -1, &st,
                               nullptr) == SQLITE_OK)
            while (sqlite3_step(st) == SQLITE_ROW)
                s.ints[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] =
                    sqlite3_column_int64(st, 1);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    db = nullptr;
    if (std::filesystem::exists(dir + "/sqlite.db") &&
        sqlite3_open((dir + "/sqlite.db").c_str(), &db) == SQLITE_OK) {
        s.databaseCheck = IntegrityCheck(db);
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            s.userVersion = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
        if (sqlite3_prepare_v2(db,
                               "SELECT levelNumber, starsLatest, starsMax FROM level_progress "
                               "WHERE worldName = 'Green Planet'",
                               -1, &st, nullptr) == SQLITE_OK)
            while (sqlite3_step(st) == SQLITE_ROW) {
                int level = sqlite3_column_int(st, 0);
                s.stars[level] = {sqlite3_column_int(st, 1), sqlite3_column_int(st, 2)};
                s.starsMax[level] = sqlite3_column_int(st, 2);
            }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return s;
}

void Exec(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

std::pair<int, int> OldStars(int level) {
    return {1 + level % 3, 1 + (level / 3) % 3};
}

/// An install of the build before the added level: store version 1, twelve levels done, rows
/// 1..12 with distinct stars.
void WriteOldInstall(const std::string& dir) {
    Exec(dir + "/prefs.db",
         "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) "
         "WITHOUT ROWID;"
         "INSERT INTO prefs VALUES ('db_version', 0, 1), ('completedTutorial', 0, 1), "
         "('currentSession', 0, 4), ('" +
             kCount + "', 0, 12);");
    std::string rows =
        "CREATE TABLE level_progress (ID integer primary key autoincrement not null, worldName "
        "varchar, levelNumber integer, completed integer, starsLatest integer, starsMax "
        "integer);";
    for (int n = 1; n <= 12; ++n)
        rows += "INSERT INTO level_progress VALUES (" + std::to_string(n) + ", 'Green Planet', " +
                std::to_string(n) + ", 1, " + std::to_string(OldStars(n).first) + ", " +
                std::to_string(OldStars(n).second) + ");";
    Exec(dir + "/sqlite.db", rows);
}

pid_t StartGame(const std::string& dir, int seed) {
    pid_t child = fork();
    if (child == 0) {
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        const std::string binary = std::string(ORBIT_BIN_DIR) + "/orbit-raid";
        const std::string seedText = std::to_string(seed);
        execl(binary.c_str(), binary.c_str(), "--headless", "--data-dir", dir.c_str(), "--seed",
              seedText.c_str(), "--planet", "0", "--level", "1", "--autoplay",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    return child;
}

/// Every value that only ever grows, compared with the reading before.
void ExpectNothingWentBack(const Saved& before, const Saved& after) {
    for (const char* key : {"currentSession", "db_version", "completedTutorial"})
        EXPECT_GE(after.Int(key), before.Int(key)) << key;
    EXPECT_GE(after.Int(kCount), before.Int(kCount));
    EXPECT_GE(after.userVersion, before.userVersion);
    // The upgrade moves stars on purpose; between two readings on the same side of it, stars
    // only grow.
    if (after.userVersion != before.userVersion) return;
    for (auto [level, stars] : before.starsMax) {
        auto it = after.starsMax.find(level);
        ASSERT_NE(it, after.starsMax.end()) << "row of level " << level << " is gone";
        EXPECT_GE(it->second, stars) << "level " << level;
    }
}
}  // namespace

TEST(KillTrialTest, KillsDuringBootAndPlayLoseNothingOnFreshAndOldInstalls) {
    std::mt19937 random(17);
    for (bool old : {false, true}) {
        SCOPED_TRACE(old ? "old install" : "fresh install");
        // How long a whole run takes here, on an install of the same kind: the kills land
        // anywhere from the start of the boot to the end of the level.
        std::chrono::microseconds whole{};
        {
            TempDir scratch;
            if (old) WriteOldInstall(scratch.Path());
            auto start = std::chrono::steady_clock::now();
            pid_t game = StartGame(scratch.Path(), 0);
            int status = 0;
            ASSERT_EQ(waitpid(game, &status, 0), game);
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
            whole = std::chrono::duration_cast<std::chrono::microseconds>(
                std::chrono::steady_clock::now() - start);
        }
        TempDir dir;
        if (old) WriteOldInstall(dir.Path());
        Saved last = Read(dir.Path());
        std::uniform_int_distribution<long> moment(0, whole.count());
        int killed = 0;
        for (int trial = 0; trial < 16; ++trial) {
            const long us = moment(random);
            SCOPED_TRACE("trial " + std::to_string(trial) + ", killed after " + std::to_string(us) +
                         " us of " + std::to_string(whole.count()));
            pid_t game = StartGame(dir.Path(), trial);
            ASSERT_GT(game, 0);
            std::this_thread::sleep_for(std::chrono::microseconds(us));
            kill(game, SIGKILL);
            int status = 0;
            ASSERT_EQ(waitpid(game, &status, 0), game);
            killed += WIFSIGNALED(status) ? 1 : 0;

            Saved now = Read(dir.Path());
            EXPECT_EQ(now.storeCheck, "ok");
            EXPECT_EQ(now.databaseCheck, "ok");
            ExpectNothingWentBack(last, now);
            if (old) {
                // Upgraded once or not yet: never a count or stars moved twice.
                if (now.Int("db_version") >= 2) {
                    EXPECT_EQ(now.Int(kCount), 13);
                }
                EXPECT_LE(now.Int(kCount), 13);
                if (now.userVersion >= 2) {
                    for (int n = 11; n <= 13; ++n)
                        EXPECT_EQ(now.stars[n], OldStars(n - 1)) << "level " << n;
                }
            }
            last = now;
        }
        // Most moments fall inside a run (a run that ends first is not a trial of a kill).
        EXPECT_GE(killed, 4);
        // And the install still plays: a whole run to the end.
        pid_t game = StartGame(dir.Path(), 3);
        int status = 0;
        ASSERT_EQ(waitpid(game, &status, 0), game);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        Saved end = Read(dir.Path());
        ExpectNothingWentBack(last, end);
        EXPECT_EQ(end.Int("db_version"), 2);
        EXPECT_EQ(end.userVersion, 2);
        EXPECT_EQ(end.Int(kCount), old ? 13 : 1);
        EXPECT_GE(end.starsMax[1], 1);
    }
}

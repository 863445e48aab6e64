#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/LevelProgress.h"

struct sqlite3;

/// The "level_progress" table of "sqlite.db": find, find-or-create, save, list. All SQL uses
/// bound parameters. Main thread only.
class LevelProgressDatabase {
  public:
    /// Opens (creating if missing) the database file; logs "DB path: " + path.
    static sqlite3* Open(const std::string& path);
    /// Creates the table if it does not exist.
    static void CreateTable(sqlite3* db);
    static std::optional<LevelProgress> LoadProgress(sqlite3* db, const std::string& worldName,
                                                     int levelNumber);
    static LevelProgress GetOrCreateLevelProgress(sqlite3* db, const std::string& worldName,
                                                  int levelNumber);
    static void SaveProgress(sqlite3* db, const LevelProgress& progress);
    static std::vector<LevelProgress> LoadAllProgress(sqlite3* db);
};

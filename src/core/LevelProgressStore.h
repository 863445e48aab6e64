#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/LevelProgress.h"

class GameController;
class KeyValueStore;
struct sqlite3;

/// The game state's level-progress database: opens "sqlite.db" in the data folder once,
/// upgrades it with the pending migrations, and reads and writes rows through
/// LevelProgressDatabase. Closed with its owner.
///
/// A migration changes two files: the rows in "sqlite.db" and the game state in the key-value
/// store. Each file records how many steps it has had: the database in its header (user_version,
/// written in the upgrade's transaction), the store in "db_version". Each is brought up to date
/// from its own record, so losing one file, or a kill between the two saves, never applies a
/// step twice to the same data. A database upgraded before it kept a record takes the store's.
class LevelProgressStore {
  public:
    LevelProgressStore() = default;
    ~LevelProgressStore();
    LevelProgressStore(const LevelProgressStore&) = delete;
    LevelProgressStore& operator=(const LevelProgressStore&) = delete;

    /// Does nothing when already open. The migrations read the game state's planets and
    /// completed-level counts.
    void Open(GameController& game, KeyValueStore& store);

    std::optional<LevelProgress> LoadProgress(const std::string& worldName, int levelNumber) const;
    LevelProgress GetOrCreateLevelProgress(const std::string& worldName, int levelNumber) const;
    void SaveProgress(const LevelProgress& progress) const;
    std::vector<LevelProgress> LoadAllProgress() const;

    /// How many steps the database has had, from its own record (recorded, > 0), else from
    /// whether it has the rows' table and the store's "db_version" (stateVersion). Public for
    /// the table of cases in the tests.
    static int DatabaseVersion(int recorded, bool hasTable, int stateVersion, int count);

    /// The open connection, or nullptr before Open().
    sqlite3* Connection() const { return connection_; }

  private:
    sqlite3* connection_ = nullptr;
    int currentDbVersion_ = 0;
};

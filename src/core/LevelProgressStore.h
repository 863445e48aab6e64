#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/LevelProgress.h"

class GameController;
class KeyValueStore;
struct sqlite3;

/// The game state's level-progress database: opens "sqlite.db" in the data folder once,
/// upgrades it with the pending migrations (the applied count is "db_version" in the key-value
/// store), and reads and writes rows through LevelProgressDatabase. Closed with its owner.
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

    /// The open connection, or nullptr before Open().
    sqlite3* Connection() const { return connection_; }

  private:
    sqlite3* connection_ = nullptr;
    int currentDbVersion_ = 0;
};

#include "core/LevelProgressStore.h"

#include <algorithm>
#include <memory>

#include "core/LevelProgressDatabase.h"
#include "core/Migration1.h"
#include "core/Migration2.h"
#include "platform/store/DataFolder.h"
#include "platform/store/Database.h"
#include "platform/store/KeyValueStore.h"

LevelProgressStore::~LevelProgressStore() {
    Database::CloseHandle(connection_);
}

void LevelProgressStore::Open(GameController& game, KeyValueStore& store) {
    if (connection_) return;
    connection_ = LevelProgressDatabase::Open(DataFolder::File("sqlite.db"));
    currentDbVersion_ = store.GetInt("db_version", 0);
    std::vector<std::unique_ptr<IMigration>> migrations;
    migrations.push_back(std::make_unique<Migration1>(game));
    migrations.push_back(std::make_unique<Migration2>(game));
    const int count = static_cast<int>(migrations.size());
    if (currentDbVersion_ >= count) return;
    // One transaction for the whole upgrade: one write to storage instead of one per row, and
    // an interrupted upgrade leaves the old rows as they were.
    Database db = Database::Borrow(connection_);
    Transaction upgrade(db);
    for (int i = std::max(currentDbVersion_, 0); i < count; ++i) migrations[i]->Apply(db);
    upgrade.Commit();
    store.SetInt("db_version", count);
    store.Save();
}

std::optional<LevelProgress> LevelProgressStore::LoadProgress(const std::string& worldName,
                                                              int levelNumber) const {
    return LevelProgressDatabase::LoadProgress(connection_, worldName, levelNumber);
}

LevelProgress LevelProgressStore::GetOrCreateLevelProgress(const std::string& worldName,
                                                           int levelNumber) const {
    return LevelProgressDatabase::GetOrCreateLevelProgress(connection_, worldName, levelNumber);
}

void LevelProgressStore::SaveProgress(const LevelProgress& progress) const {
    LevelProgressDatabase::SaveProgress(connection_, progress);
}

std::vector<LevelProgress> LevelProgressStore::LoadAllProgress() const {
    return LevelProgressDatabase::LoadAllProgress(connection_);
}

#include "core/LevelProgressStore.h"

#include <algorithm>
#include <memory>

#include "core/LevelProgressDatabase.h"
#include "core/Migration1.h"
#include "core/Migration2.h"
#include "platform/engine/Log.h"
#include "platform/store/DataFolder.h"
#include "platform/store/Database.h"
#include "platform/store/KeyValueStore.h"

LevelProgressStore::~LevelProgressStore() {
    Database::CloseHandle(connection_);
}

void LevelProgressStore::Open(GameController& game, KeyValueStore& store) {
    if (connection_) return;
    connection_ = LevelProgressDatabase::Open(DataFolder::File("sqlite.db"));
    std::vector<std::unique_ptr<IMigration>> migrations;
    migrations.push_back(std::make_unique<Migration1>(game));
    migrations.push_back(std::make_unique<Migration2>(game));
    const int count = static_cast<int>(migrations.size());
    const int stateVersion = std::clamp(store.GetInt("db_version", 0), 0, count);
    currentDbVersion_ = stateVersion;
    if (!connection_) return;

    Database db = Database::Borrow(connection_);
    std::optional<int> recorded = db.UserVersion();
    if (!recorded) {
        Log::Error("level progress: " + db.Error());
        return;
    }
    const int dbVersion =
        DatabaseVersion(*recorded, db.HasTable("level_progress"), stateVersion, count);
    if (dbVersion < count || *recorded != count) {
        // One transaction for the rows and the file's own record of them: one write to
        // storage instead of one per row, and a kill half-way leaves the old rows and record.
        Transaction upgrade(db);
        for (int i = dbVersion; i < count; ++i) migrations[i]->Apply(db);
        if (!db.SetUserVersion(count) || !upgrade.Commit()) {
            // The game state is left as it is too, so the next start tries both again.
            Log::Error("level progress: the upgrade was not saved: " + db.Error());
            return;
        }
    }
    currentDbVersion_ = dbVersion;
    if (stateVersion >= count) return;
    for (int i = stateVersion; i < count; ++i) migrations[i]->ApplyToState();
    store.SetInt("db_version", count);
    store.Save();
}

int LevelProgressStore::DatabaseVersion(int recorded, bool hasTable, int stateVersion, int count) {
    if (recorded > 0) return std::min(recorded, count);
    // A new file (or one that lost its rows' table) has had nothing, whatever the store says.
    if (!hasTable) return 0;
    // A file upgraded before it kept its own record: the store's count is its record, unless
    // the store lost it. The first step creates the table and every upgrade ran all pending
    // steps in one transaction, so a table without any record has had them all.
    return stateVersion > 0 ? stateVersion : count;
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

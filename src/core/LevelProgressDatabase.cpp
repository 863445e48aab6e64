#include "core/LevelProgressDatabase.h"

#include <sqlite3.h>

#include "platform/engine/Log.h"

namespace {
// Small RAII statement; failures are logged with the database's own message.
class Statement {
  public:
    Statement(sqlite3* db, const char* sql) : db_(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) {
            Log::Error(std::string("level progress: ") + sqlite3_errmsg(db));
            stmt_ = nullptr;
        }
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    sqlite3_stmt* get() const { return stmt_; }
    bool Step() {
        if (!stmt_) return false;
        int rc = sqlite3_step(stmt_);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            Log::Error(std::string("level progress: ") + sqlite3_errmsg(db_));
        return rc == SQLITE_ROW;
    }

  private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

LevelProgress ReadRow(sqlite3_stmt* s) {
    LevelProgress p;
    p.ID = sqlite3_column_int(s, 0);
    auto* text = sqlite3_column_text(s, 1);
    p.worldName = text ? reinterpret_cast<const char*>(text) : "";
    p.levelNumber = sqlite3_column_int(s, 2);
    p.completed = sqlite3_column_int(s, 3) != 0;
    p.starsLatest = sqlite3_column_int(s, 4);
    p.starsMax = sqlite3_column_int(s, 5);
    return p;
}
}  // namespace

sqlite3* LevelProgressDatabase::Open(const std::string& path) {
    Log::Info("DB path: " + path);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        Log::Error("level progress: cannot open " + path + ": " + sqlite3_errmsg(db));
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

void LevelProgressDatabase::CreateTable(sqlite3* db) {
    if (!db) return;
    char* err = nullptr;
    const char* sql =
        "CREATE TABLE IF NOT EXISTS \"level_progress\" ("
        "\"ID\" integer primary key autoincrement not null, "
        "\"worldName\" varchar, \"levelNumber\" integer, \"completed\" integer, "
        "\"starsLatest\" integer, \"starsMax\" integer);"
        "CREATE UNIQUE INDEX IF NOT EXISTS \"level_progress_ID\" ON \"level_progress\"(\"ID\");";
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        Log::Error(std::string("level progress: ") + (err ? err : "create failed"));
        sqlite3_free(err);
    }
}

std::optional<LevelProgress> LevelProgressDatabase::LoadProgress(sqlite3* db,
                                                                 const std::string& worldName,
                                                                 int levelNumber) {
    if (!db) return std::nullopt;
    Statement st(db,
                 "SELECT ID, worldName, levelNumber, completed, starsLatest, starsMax FROM "
                 "level_progress WHERE worldName = ?1 AND levelNumber = ?2 LIMIT 1");
    if (!st.get()) return std::nullopt;
    sqlite3_bind_text(st.get(), 1, worldName.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(st.get(), 2, levelNumber);
    if (st.Step()) return ReadRow(st.get());
    return std::nullopt;
}

LevelProgress LevelProgressDatabase::GetOrCreateLevelProgress(sqlite3* db,
                                                              const std::string& worldName,
                                                              int levelNumber) {
    if (auto found = LoadProgress(db, worldName, levelNumber)) return *found;
    LevelProgress p;
    p.worldName = worldName;
    p.levelNumber = levelNumber;
    p.completed = true;
    p.starsLatest = 1;
    p.starsMax = 1;
    if (!db) return p;
    Statement max(db, "SELECT COALESCE(MAX(ID), 0) FROM level_progress");
    p.ID = (max.Step() ? sqlite3_column_int(max.get(), 0) : 0) + 1;
    SaveProgress(db, p);
    return p;
}

void LevelProgressDatabase::SaveProgress(sqlite3* db, const LevelProgress& p) {
    if (!db) return;
    Statement st(db,
                 "INSERT OR REPLACE INTO level_progress (ID, worldName, levelNumber, completed, "
                 "starsLatest, starsMax) VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    if (!st.get()) return;
    sqlite3_bind_int(st.get(), 1, p.ID);
    sqlite3_bind_text(st.get(), 2, p.worldName.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(st.get(), 3, p.levelNumber);
    sqlite3_bind_int(st.get(), 4, p.completed ? 1 : 0);
    sqlite3_bind_int(st.get(), 5, p.starsLatest);
    sqlite3_bind_int(st.get(), 6, p.starsMax);
    st.Step();
}

std::vector<LevelProgress> LevelProgressDatabase::LoadAllProgress(sqlite3* db) {
    std::vector<LevelProgress> out;
    if (!db) return out;
    Statement st(db,
                 "SELECT ID, worldName, levelNumber, completed, starsLatest, starsMax FROM "
                 "level_progress");
    while (st.Step()) out.push_back(ReadRow(st.get()));
    return out;
}

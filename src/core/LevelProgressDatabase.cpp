/*
 * Reads and writes level rows through SQLite, on a connection handle that the caller passes into
 * each call. Open produces that handle, and CreateTable must have run on it before rows can be
 * loaded or saved. No state is kept between calls. A null handle is accepted throughout and means
 * no database: loads come back empty and saves do nothing. SQL failures are logged rather than
 * thrown, so callers see them only as missing results.
 */
#include "core/LevelProgressDatabase.h"

#include "platform/engine/Log.h"
#include "platform/store/Database.h"

namespace {
constexpr SqlText kSelectColumns =
    "SELECT ID, worldName, levelNumber, completed, starsLatest, starsMax FROM level_progress";

/// A statement on the connection; a failure to prepare is logged with the database's message.
Statement Prepare(Database& db, SqlText sql) {
    Statement st = db.Prepare(sql);
    if (!st.IsValid()) Log::Error("level progress: " + db.Message());
    return st;
}

/// True for a row; an error is logged with the database's message.
bool NextRow(Database& db, Statement& st) {
    // Prepare has already logged why the statement is invalid, so this stays silent and simply
    // ends the caller's loop.
    if (!st.IsValid()) return false;
    Statement::Result result = st.Step();
    if (result == Statement::Result::Error) Log::Error("level progress: " + db.Message());
    return result == Statement::Result::Row;
}

// The indexes follow the column order of the SELECT lists, in kSelectColumns and in LoadProgress.
// Reordering either list means changing this function too.
LevelProgress ReadRow(const Statement& s) {
    LevelProgress p;
    p.ID = s.ColumnInt(0);
    p.worldName = s.ColumnText(1);
    p.levelNumber = s.ColumnInt(2);
    p.completed = s.ColumnInt(3) != 0;
    p.starsLatest = s.ColumnInt(4);
    p.starsMax = s.ColumnInt(5);
    return p;
}
}  // namespace

sqlite3* LevelProgressDatabase::Open(const std::string& path) {
    Log::Info("DB path: " + path);
    Database db;
    if (!db.Open(path)) {
        Log::Error("level progress: cannot open " + path + ": " + db.Message());
        return nullptr;
    }
    // Release gives up the wrapper's ownership, so the connection outlives this function and the
    // caller must close it.
    return db.Release();
}

void LevelProgressDatabase::CreateTable(sqlite3* handle) {
    if (!handle) return;
    // The handle is only borrowed, because the caller goes on using it after this call.
    Database db = Database::Borrow(handle);
    // IF NOT EXISTS makes a repeated call harmless. Nothing in the schema makes worldName and
    // levelNumber unique as a pair; only ID identifies a row.
    if (!db.Exec("CREATE TABLE IF NOT EXISTS \"level_progress\" ("
                 "\"ID\" integer primary key autoincrement not null, "
                 "\"worldName\" varchar, \"levelNumber\" integer, \"completed\" integer, "
                 "\"starsLatest\" integer, \"starsMax\" integer);"
                 "CREATE UNIQUE INDEX IF NOT EXISTS \"level_progress_ID\" ON "
                 "\"level_progress\"(\"ID\");")) {
        Log::Error("level progress: " + db.Message());
    }
}

std::optional<LevelProgress> LevelProgressDatabase::LoadProgress(sqlite3* handle,
                                                                 const std::string& worldName,
                                                                 int levelNumber) {
    if (!handle) return std::nullopt;
    Database db = Database::Borrow(handle);
    Statement st = Prepare(db,
                           "SELECT ID, worldName, levelNumber, completed, starsLatest, starsMax "
                           "FROM level_progress WHERE worldName = ?1 AND levelNumber = ?2 LIMIT 1");
    if (!st.IsValid()) return std::nullopt;
    st.Bind(1, worldName).Bind(2, levelNumber);
    if (NextRow(db, st)) return ReadRow(st);
    return std::nullopt;
}

LevelProgress LevelProgressDatabase::GetOrCreateLevelProgress(sqlite3* handle,
                                                              const std::string& worldName,
                                                              int levelNumber) {
    if (auto found = LoadProgress(handle, worldName, levelNumber)) return *found;
    LevelProgress p;
    p.worldName = worldName;
    p.levelNumber = levelNumber;
    // A level asked for without a row is recorded as completed with one star, unlike a default
    // LevelProgress, which is not completed.
    p.completed = true;
    p.starsLatest = 1;
    p.starsMax = 1;
    // Without a database the caller still gets usable values, but ID stays 0 and nothing is
    // stored.
    if (!handle) return p;
    Database db = Database::Borrow(handle);
    Statement max = Prepare(db, "SELECT COALESCE(MAX(ID), 0) FROM level_progress");
    // The ID is chosen before saving because SaveProgress writes p.ID as given and reports none
    // back. COALESCE turns the NULL of an empty table into 0, so the first row gets 1; after a
    // highest ID of 7 comes 8.
    p.ID = (NextRow(db, max) ? max.ColumnInt(0) : 0) + 1;
    SaveProgress(handle, p);
    return p;
}

// Replacement goes by ID: a known ID overwrites its whole row, a new one adds a row. Pass a
// progress whose ID came from a load or from GetOrCreateLevelProgress.
void LevelProgressDatabase::SaveProgress(sqlite3* handle, const LevelProgress& p) {
    if (!handle) return;
    Database db = Database::Borrow(handle);
    Statement st = Prepare(db,
                           "INSERT OR REPLACE INTO level_progress (ID, worldName, levelNumber, "
                           "completed, starsLatest, starsMax) VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    if (!st.IsValid()) return;
    st.Bind(1, p.ID).Bind(2, p.worldName).Bind(3, p.levelNumber).Bind(4, p.completed ? 1 : 0);
    st.Bind(5, p.starsLatest).Bind(6, p.starsMax);
    // Stepping is what executes the insert. It yields no row, so the result is ignored and the
    // call serves to log an error.
    NextRow(db, st);
}

// The query has no ORDER BY, so callers must not rely on row order. An error part-way ends the
// loop and returns the rows read so far.
std::vector<LevelProgress> LevelProgressDatabase::LoadAllProgress(sqlite3* handle) {
    std::vector<LevelProgress> out;
    if (!handle) return out;
    Database db = Database::Borrow(handle);
    Statement st = Prepare(db, kSelectColumns);
    while (NextRow(db, st)) out.push_back(ReadRow(st));
    return out;
}

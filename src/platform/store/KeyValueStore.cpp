#include "platform/store/KeyValueStore.h"

#include <sqlite3.h>

#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>
#include <vector>

#include "platform/engine/Log.h"

namespace fs = std::filesystem;

namespace {
// Stored in the type column; part of the file format, so never renumber.
constexpr int kTypeInt = 0;
constexpr int kTypeFloat = 1;
constexpr int kTypeString = 2;

KeyValueStore*& MainSlot() {
    static KeyValueStore* store = nullptr;
    return store;
}

bool IsDamageCode(int rc) {
    rc &= 0xff;
    return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT;
}

/// How an open attempt went: usable, damaged (move the file aside), or unusable for another
/// reason (permissions, locks), which never touches the file.
struct Attempt {
    bool ok = false;
    std::string damage;
    std::string error;
};

/// Runs a statement that yields text rows; returns every first column.
bool QueryTexts(sqlite3* db, const char* sql, std::vector<std::string>& rows, int& rc) {
    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return false;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        rows.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return false;
    rc = SQLITE_OK;
    return true;
}

/// A name next to path that is not taken yet: "<path>.damaged-<unix time>[-n]".
std::string AsideName(const std::string& path) {
    std::string base =
        path + ".damaged-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string name = base;
    std::error_code ec;
    for (int n = 1; fs::exists(name, ec); ++n) name = base + "-" + std::to_string(n);
    return name;
}
}  // namespace

KeyValueStore::KeyValueStore() = default;

KeyValueStore::~KeyValueStore() {
    Close();
}

KeyValueStore& KeyValueStore::Main() {
    static KeyValueStore memoryOnly;
    KeyValueStore* store = MainSlot();
    return store ? *store : memoryOnly;
}

void KeyValueStore::SetMain(KeyValueStore* store) {
    MainSlot() = store;
}

std::string KeyValueStore::FileIn(const std::string& dataDir) {
    return dataDir + "/" + kFileName;
}

bool KeyValueStore::Open(const std::string& path) {
    Close();
    values_.clear();
    dirty_.clear();
    clearAll_ = false;
    path_ = path;

    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);

    std::string damage, error;
    if (OpenFile(path, damage, error)) return true;
    if (damage.empty()) {
        Log::Error("Key-value store " + path + " cannot be opened (" + error +
                   "); this run keeps its values in memory only");
        return false;
    }

    // Keep the damaged file (and its journal) for inspection; never delete what may be saves.
    std::string aside = AsideName(path);
    fs::rename(path, aside, ec);
    if (ec) {
        Log::Error("Key-value store " + path + " is damaged (" + damage +
                   ") and could not be moved aside (" + ec.message() +
                   "); this run keeps its values in memory only");
        return false;
    }
    std::error_code walEc;
    if (fs::exists(path + "-wal", walEc)) fs::rename(path + "-wal", aside + "-wal", walEc);
    fs::remove(path + "-shm", walEc);

    std::string again, againError;
    if (!OpenFile(path, again, againError)) {
        Log::Error("Key-value store " + path + " is damaged (" + damage + "); moved it to " +
                   aside + " but a fresh file cannot be created (" +
                   (againError.empty() ? again : againError) +
                   "); this run keeps its values in memory only");
        return false;
    }
    Log::Error("Key-value store " + path + " is damaged (" + damage + "); moved it to " + aside +
               " and started empty");
    return true;
}

bool KeyValueStore::OpenFile(const std::string& path, std::string& damage, std::string& error) {
    int rc =
        sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](int code, const std::string& what) {
        (IsDamageCode(code) ? damage : error) = what;
        Close();
        return false;
    };
    if (rc != SQLITE_OK) return fail(SQLITE_CANTOPEN, sqlite3_errstr(rc));
    // The tools may write the file while the game holds it; wait a little instead of failing.
    sqlite3_busy_timeout(db_, 2000);

    std::vector<std::string> rows;
    if (!QueryTexts(db_, "PRAGMA quick_check", rows, rc)) {
        return fail(rc, IsDamageCode(rc) ? "not a database" : sqlite3_errmsg(db_));
    }
    if (rows.empty() || rows.front() != "ok") {
        return fail(SQLITE_CORRUPT,
                    "integrity check: " + (rows.empty() ? std::string("no answer") : rows.front()));
    }

    rows.clear();
    if (!QueryTexts(
            db_, "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%'",
            rows, rc)) {
        return fail(rc, sqlite3_errmsg(db_));
    }
    bool hasTable = false;
    for (const std::string& name : rows) hasTable = hasTable || name == "prefs";
    if (!hasTable && !rows.empty())
        return fail(SQLITE_CORRUPT, "unexpected schema: no prefs table");
    if (hasTable) {
        std::vector<std::string> columns;
        sqlite3_stmt* info = nullptr;
        if (sqlite3_prepare_v2(db_, "PRAGMA table_info(prefs)", -1, &info, nullptr) != SQLITE_OK) {
            return fail(sqlite3_errcode(db_), sqlite3_errmsg(db_));
        }
        while (sqlite3_step(info) == SQLITE_ROW) {
            const unsigned char* name = sqlite3_column_text(info, 1);
            columns.emplace_back(name ? reinterpret_cast<const char*>(name) : "");
        }
        sqlite3_finalize(info);
        if (columns != std::vector<std::string>{"key", "type", "value"}) {
            return fail(SQLITE_CORRUPT, "unexpected schema: prefs columns differ");
        }
    } else if (sqlite3_exec(
                   db_,
                   "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
                   "value) WITHOUT ROWID",
                   nullptr, nullptr, nullptr) != SQLITE_OK) {
        return fail(sqlite3_errcode(db_), sqlite3_errmsg(db_));
    }

    // Only now that the file is known to be ours may it change (WAL rewrites the header).
    // WAL with synchronous NORMAL: a commit is in the OS once Save() returns, so a crash or kill
    // of the game loses nothing, and no fsync stalls the frame on every coin picked up.
    rows.clear();
    if (!QueryTexts(db_, "PRAGMA journal_mode=WAL", rows, rc)) return fail(rc, sqlite3_errmsg(db_));
    if (sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return fail(sqlite3_errcode(db_), sqlite3_errmsg(db_));
    }

    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &select, nullptr) !=
        SQLITE_OK) {
        return fail(sqlite3_errcode(db_), sqlite3_errmsg(db_));
    }
    int skipped = 0;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        const unsigned char* keyText = sqlite3_column_text(select, 0);
        int type = sqlite3_column_int(select, 1);
        int valueType = sqlite3_column_type(select, 2);
        if (!keyText) {
            ++skipped;
            continue;
        }
        std::string key(reinterpret_cast<const char*>(keyText));
        if (type == kTypeInt && valueType == SQLITE_INTEGER) {
            sqlite3_int64 v = sqlite3_column_int64(select, 2);
            if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
                ++skipped;
                continue;
            }
            values_[key] = static_cast<int>(v);
        } else if (type == kTypeFloat &&
                   (valueType == SQLITE_FLOAT || valueType == SQLITE_INTEGER)) {
            values_[key] = static_cast<float>(sqlite3_column_double(select, 2));
        } else if (type == kTypeString && valueType == SQLITE_TEXT) {
            const unsigned char* text = sqlite3_column_text(select, 2);
            values_[key] =
                std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(select, 2));
        } else {
            ++skipped;
        }
    }
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE) {
        values_.clear();
        return fail(rc, sqlite3_errmsg(db_));
    }
    if (skipped > 0) {
        Log::Warning("Key-value store " + path + ": skipped " + std::to_string(skipped) +
                     " unreadable entries");
    }

    if (sqlite3_prepare_v2(db_,
                           "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)",
                           -1, &upsert_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &erase_, nullptr) !=
            SQLITE_OK) {
        values_.clear();
        return fail(sqlite3_errcode(db_), sqlite3_errmsg(db_));
    }
    return true;
}

void KeyValueStore::Close() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(erase_);
    upsert_ = nullptr;
    erase_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

int KeyValueStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

float KeyValueStore::GetFloat(const std::string& key, float defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string KeyValueStore::GetString(const std::string& key,
                                     const std::string& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : defaultValue;
}

void KeyValueStore::Set(const std::string& key, Value value) {
    dirty_[key] = value;
    values_[key] = std::move(value);
}

void KeyValueStore::SetInt(const std::string& key, int value) {
    Set(key, value);
}
void KeyValueStore::SetFloat(const std::string& key, float value) {
    Set(key, value);
}
void KeyValueStore::SetString(const std::string& key, const std::string& value) {
    Set(key, value);
}

bool KeyValueStore::HasKey(const std::string& key) const {
    return values_.count(key) > 0;
}

void KeyValueStore::DeleteKey(const std::string& key) {
    if (values_.erase(key) > 0 || dirty_.count(key) > 0) dirty_[key] = std::nullopt;
}

void KeyValueStore::DeleteAll() {
    values_.clear();
    dirty_.clear();
    clearAll_ = true;
}

std::optional<KeyValueStore::Value> KeyValueStore::Get(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

const char* KeyValueStore::TypeName(const Value& value) {
    switch (value.index()) {
        case 0:
            return "int";
        case 1:
            return "float";
        default:
            return "string";
    }
}

bool KeyValueStore::Save() {
    if (!db_) return false;
    if (!HasUnsavedChanges()) return true;

    auto run = [&](sqlite3_stmt* stmt) {
        int rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        return rc == SQLITE_DONE;
    };
    // IMMEDIATE takes the write lock up front, so a busy file fails here and not mid-way.
    bool ok = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (ok && clearAll_)
        ok = sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (auto it = dirty_.begin(); ok && it != dirty_.end(); ++it) {
        const auto& [key, value] = *it;
        if (!value) {
            sqlite3_bind_text(erase_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            ok = run(erase_);
            continue;
        }
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (const int* i = std::get_if<int>(&*value)) {
            sqlite3_bind_int(upsert_, 2, kTypeInt);
            sqlite3_bind_int(upsert_, 3, *i);
        } else if (const float* f = std::get_if<float>(&*value)) {
            sqlite3_bind_int(upsert_, 2, kTypeFloat);
            sqlite3_bind_double(upsert_, 3, *f);
        } else {
            const std::string& s = std::get<std::string>(*value);
            sqlite3_bind_int(upsert_, 2, kTypeString);
            sqlite3_bind_text(upsert_, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
        }
        ok = run(upsert_);
    }
    if (ok) ok = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok) {
        std::string why = sqlite3_errmsg(db_);
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        Log::Error("Key-value store " + path_ + ": save failed (" + why +
                   "); changes kept for the next save");
        return false;
    }
    dirty_.clear();
    clearAll_ = false;
    return true;
}

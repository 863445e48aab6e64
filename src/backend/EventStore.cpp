#include "backend/EventStore.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <ctime>

#include "platform/engine/Log.h"

namespace {
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS events ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " received_at TEXT NOT NULL,"
    " name TEXT NOT NULL,"
    " device_id TEXT NOT NULL,"
    " body TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS ab_requests ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " received_at TEXT NOT NULL,"
    " test_name TEXT NOT NULL,"
    " device_id TEXT NOT NULL,"
    " option TEXT NOT NULL,"
    " body TEXT NOT NULL);";

// Finalizes on every path out of a function.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

void Bind(sqlite3_stmt* stmt, int index, const std::string& text) {
    sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

std::string Column(sqlite3_stmt* stmt, int index) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, index));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, index)))
                : std::string();
}
}  // namespace

EventStore::~EventStore() {
    Close();
}

bool EventStore::Open(const std::string& path, bool readOnly) {
    std::lock_guard lock(mutex_);
    if (db_) {
        sqlite3_close(db_);
        db_ = nullptr;
    }
    path_ = path;
    int flags = SQLITE_OPEN_FULLMUTEX |
                (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        Log::Error("Event store: cannot open " + path + ": " +
                   (db ? sqlite3_errmsg(db) : "out of memory"));
        sqlite3_close(db);
        return false;
    }
    // The events command may read while the server writes.
    sqlite3_busy_timeout(db, 5000);
    db_ = db;
    if (!readOnly && !Exec(kSchema)) {
        sqlite3_close(db_);
        db_ = nullptr;
        return false;
    }
    return true;
}

void EventStore::Close() {
    std::lock_guard lock(mutex_);
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

bool EventStore::IsOpen() const {
    std::lock_guard lock(mutex_);
    return db_ != nullptr;
}

bool EventStore::Exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) == SQLITE_OK) return true;
    Log::Error("Event store " + path_ + ": " + (error ? error : "unknown error"));
    sqlite3_free(error);
    return false;
}

bool EventStore::AddEvent(const std::string& name, const std::string& deviceId,
                          const std::string& body) {
    std::lock_guard lock(mutex_);
    if (!db_) return false;
    Statement s;
    if (sqlite3_prepare_v2(db_,
                           "INSERT INTO events (received_at, name, device_id, body)"
                           " VALUES (?1, ?2, ?3, ?4)",
                           -1, &s.stmt, nullptr) != SQLITE_OK) {
        Log::Error("Event store " + path_ + ": " + sqlite3_errmsg(db_));
        return false;
    }
    Bind(s.stmt, 1, NowUtc());
    Bind(s.stmt, 2, name);
    Bind(s.stmt, 3, deviceId);
    Bind(s.stmt, 4, body);
    if (sqlite3_step(s.stmt) != SQLITE_DONE) {
        Log::Error("Event store " + path_ + ": cannot store event: " + sqlite3_errmsg(db_));
        return false;
    }
    return true;
}

bool EventStore::AddAbRequest(const std::string& testName, const std::string& deviceId,
                              const std::string& option, const std::string& body) {
    std::lock_guard lock(mutex_);
    if (!db_) return false;
    Statement s;
    if (sqlite3_prepare_v2(db_,
                           "INSERT INTO ab_requests (received_at, test_name, device_id, option,"
                           " body) VALUES (?1, ?2, ?3, ?4, ?5)",
                           -1, &s.stmt, nullptr) != SQLITE_OK) {
        Log::Error("Event store " + path_ + ": " + sqlite3_errmsg(db_));
        return false;
    }
    Bind(s.stmt, 1, NowUtc());
    Bind(s.stmt, 2, testName);
    Bind(s.stmt, 3, deviceId);
    Bind(s.stmt, 4, option);
    Bind(s.stmt, 5, body);
    if (sqlite3_step(s.stmt) != SQLITE_DONE) {
        Log::Error("Event store " + path_ + ": cannot store A/B request: " + sqlite3_errmsg(db_));
        return false;
    }
    return true;
}

std::vector<StoredEvent> EventStore::ListEvents() const {
    std::lock_guard lock(mutex_);
    std::vector<StoredEvent> out;
    if (!db_) return out;
    Statement s;
    if (sqlite3_prepare_v2(db_,
                           "SELECT id, received_at, name, device_id, body FROM events ORDER BY id",
                           -1, &s.stmt, nullptr) != SQLITE_OK) {
        Log::Error("Event store " + path_ + ": " + sqlite3_errmsg(db_));
        return out;
    }
    while (sqlite3_step(s.stmt) == SQLITE_ROW) {
        out.push_back({sqlite3_column_int64(s.stmt, 0), Column(s.stmt, 1), Column(s.stmt, 2),
                       Column(s.stmt, 3), Column(s.stmt, 4)});
    }
    return out;
}

std::vector<StoredAbRequest> EventStore::ListAbRequests() const {
    std::lock_guard lock(mutex_);
    std::vector<StoredAbRequest> out;
    if (!db_) return out;
    Statement s;
    if (sqlite3_prepare_v2(db_,
                           "SELECT id, received_at, test_name, device_id, option, body"
                           " FROM ab_requests ORDER BY id",
                           -1, &s.stmt, nullptr) != SQLITE_OK) {
        Log::Error("Event store " + path_ + ": " + sqlite3_errmsg(db_));
        return out;
    }
    while (sqlite3_step(s.stmt) == SQLITE_ROW) {
        out.push_back({sqlite3_column_int64(s.stmt, 0), Column(s.stmt, 1), Column(s.stmt, 2),
                       Column(s.stmt, 3), Column(s.stmt, 4), Column(s.stmt, 5)});
    }
    return out;
}

std::string EventStore::NowUtc() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t seconds = system_clock::to_time_t(now);
    auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    char text[40];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &tm);
    char out[48];
    std::snprintf(out, sizeof out, "%s.%03dZ", text, static_cast<int>(ms));
    return out;
}

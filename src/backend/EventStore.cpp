/*
 * Keeps events, A/B requests and A/B assignments in SQLite through one connection. The public
 * instance methods hold the mutex for their whole body, so the error text logged after a failed
 * statement cannot come from another thread's call; the private helpers rely on the caller's lock
 * and must not take it again. Open has to succeed first: on a closed store the writes return
 * false, AssignOption returns an empty string and the lists are empty. Events and requests are
 * only ever appended, while an assignment is written once per test and device and then read back.
 */
#include "backend/EventStore.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "platform/engine/Log.h"

namespace {
// Runs at every writable opening, so each statement tolerates a table that is already there; it
// does not alter an existing table's columns. The primary key of ab_assignments is also what
// AssignOption's ON CONFLICT clause refers to, and SQLite rejects that upsert without a matching
// unique key.
constexpr SqlText kSchema =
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
    " body TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS ab_assignments ("
    " test_name TEXT NOT NULL,"
    " device_id TEXT NOT NULL,"
    " option TEXT NOT NULL,"
    " PRIMARY KEY (test_name, device_id));";
}  // namespace

EventStore::~EventStore() {
    Close();
}

bool EventStore::Open(const std::string& path, bool readOnly) {
    std::lock_guard lock(mutex_);
    using Mode = Database::Mode;
    if (!db_.Open(path, readOnly ? Mode::ReadOnly : Mode::ReadWriteCreate, /*serialized=*/true)) {
        Log::Error("Event store: cannot open " + path + ": " + db_.Message());
        return false;
    }
    // The events command may read while the server writes.
    db_.SetBusyTimeout(5000);
    // A read-only connection cannot create tables or switch the journal, so the schema step is
    // skipped for it.
    if (!readOnly && !CreateSchema()) {
        Log::Error("Event store " + path + ": " + db_.Message());
        // Closes the connection directly because the store's own Close would lock mutex_ a second
        // time, and std::mutex is not recursive.
        db_.Close();
        return false;
    }
    return true;
}

bool EventStore::CreateSchema() {
    // WAL before anything is written, and both tables in one commit. A brand-new file holds no
    // event yet, so its set-up is not synced either (a cut there leaves an empty file, which
    // is made again); from the first event on, synchronous NORMAL keeps every stored event
    // through a crash of the game, and only a power cut may lose the last few.
    Statement tables = db_.Prepare("SELECT count(*) FROM sqlite_master");
    // If the count cannot be read, the file is treated as not fresh, so syncing stays on during
    // set-up.
    const bool fresh =
        tables.IsValid() && tables.Step() == Statement::Result::Row && tables.ColumnInt(0) == 0;
    // The query stopped on its first row and still counts as a running read. SQLite refuses to
    // switch into WAL while another statement is reading, so it has to go first.
    tables = Statement();
    if (fresh && !db_.Exec("PRAGMA synchronous=OFF")) return false;
    if (!db_.Exec("PRAGMA journal_mode=WAL")) return false;
    // Immediate takes the write lock at the start, so a second process setting up the same file
    // waits under the busy timeout instead of failing halfway when it tries to upgrade a read
    // lock.
    Transaction schema(db_, Transaction::Kind::Immediate);
    if (!schema.Begun() || !db_.Exec(kSchema) || !schema.Commit()) return false;
    // Has to follow the commit, as SQLite does not allow the synchronous level to change inside a
    // transaction.
    return db_.Exec("PRAGMA synchronous=NORMAL");
}

void EventStore::Close() {
    std::lock_guard lock(mutex_);
    db_.Close();
}

bool EventStore::IsOpen() const {
    std::lock_guard lock(mutex_);
    return db_.IsOpen();
}

bool EventStore::Insert(Statement& insert, const char* what) {
    if (!insert.IsValid()) {
        Log::Error("Event store " + db_.Path() + ": " + db_.Message());
        return false;
    }
    if (!insert.Run()) {
        Log::Error("Event store " + db_.Path() + ": cannot store " + what + ": " + db_.Message());
        return false;
    }
    return true;
}

bool EventStore::AddEvent(const std::string& name, const std::string& deviceId,
                          const std::string& body) {
    std::lock_guard lock(mutex_);
    if (!db_.IsOpen()) return false;
    Statement insert = db_.Prepare(
        "INSERT INTO events (received_at, name, device_id, body) VALUES (?1, ?2, ?3, ?4)");
    // Parameters count from 1 here, while the column reads in the list methods count from 0.
    insert.Bind(1, NowUtc()).Bind(2, name).Bind(3, deviceId).Bind(4, body);
    return Insert(insert, "event");
}

bool EventStore::AddAbRequest(const std::string& testName, const std::string& deviceId,
                              const std::string& option, const std::string& body) {
    std::lock_guard lock(mutex_);
    if (!db_.IsOpen()) return false;
    Statement insert = db_.Prepare(
        "INSERT INTO ab_requests (received_at, test_name, device_id, option, body)"
        " VALUES (?1, ?2, ?3, ?4, ?5)");
    insert.Bind(1, NowUtc()).Bind(2, testName).Bind(3, deviceId).Bind(4, option).Bind(5, body);
    return Insert(insert, "A/B request");
}

// Example: a device first proposed "a" gets a new row and "a" back; if another process later
// proposes "b", the conflict branch writes "a" over itself and returns "a". An empty result means
// failure, so an empty option should not be proposed.
std::string EventStore::AssignOption(const std::string& testName, const std::string& deviceId,
                                     const std::string& proposed) {
    std::lock_guard lock(mutex_);
    if (!db_.IsOpen()) return "";
    // The no-op update makes RETURNING answer the option already on record.
    Statement assign = db_.Prepare(
        "INSERT INTO ab_assignments (test_name, device_id, option) VALUES (?1, ?2, ?3)"
        " ON CONFLICT (test_name, device_id) DO UPDATE SET option = ab_assignments.option"
        " RETURNING option");
    if (!assign.IsValid()) {
        Log::Error("Event store " + db_.Path() + ": " + db_.Message());
        return "";
    }
    assign.Bind(1, testName).Bind(2, deviceId).Bind(3, proposed);
    if (assign.Step() != Statement::Result::Row) {
        Log::Error("Event store " + db_.Path() + ": cannot assign an A/B option: " + db_.Message());
        return "";
    }
    // Copied out before the next Step, which moves the statement off this row.
    std::string option = assign.ColumnText(0);
    // Stepping to the end lets the statement finish, which is when SQLite commits it outside an
    // explicit transaction.
    while (assign.Step() == Statement::Result::Row) {
    }
    return option;
}

// Reads the whole table into memory under the lock, so other threads' writes through this store
// wait until the list is complete.
std::vector<StoredEvent> EventStore::ListEvents() const {
    std::lock_guard lock(mutex_);
    std::vector<StoredEvent> out;
    if (!db_.IsOpen()) return out;
    Statement s =
        db_.Prepare("SELECT id, received_at, name, device_id, body FROM events ORDER BY id");
    if (!s.IsValid()) {
        Log::Error("Event store " + db_.Path() + ": " + db_.Message());
        return out;
    }
    while (s.Step() == Statement::Result::Row) {
        out.push_back(
            {s.ColumnInt64(0), s.ColumnText(1), s.ColumnText(2), s.ColumnText(3), s.ColumnText(4)});
    }
    return out;
}

std::vector<StoredAbRequest> EventStore::ListAbRequests() const {
    std::lock_guard lock(mutex_);
    std::vector<StoredAbRequest> out;
    if (!db_.IsOpen()) return out;
    Statement s = db_.Prepare(
        "SELECT id, received_at, test_name, device_id, option, body FROM ab_requests ORDER BY id");
    if (!s.IsValid()) {
        Log::Error("Event store " + db_.Path() + ": " + db_.Message());
        return out;
    }
    while (s.Step() == Statement::Result::Row) {
        out.push_back({s.ColumnInt64(0), s.ColumnText(1), s.ColumnText(2), s.ColumnText(3),
                       s.ColumnText(4), s.ColumnText(5)});
    }
    return out;
}

// Example: 1700000000007 ms after the epoch gives "2023-11-14T22:13:20.007Z". The fixed width
// makes text order equal time order.
std::string EventStore::NowUtc() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t seconds = system_clock::to_time_t(now);
    // Taken from the same clock reading as the seconds, so the two parts cannot straddle a second
    // boundary.
    auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    char text[40];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &tm);
    char out[48];
    std::snprintf(out, sizeof out, "%s.%03dZ", text, static_cast<int>(ms));
    return out;
}

#include "backend/PgEventStore.h"

#include <libpq-fe.h>

#include <algorithm>
#include <cstdlib>

#include "platform/engine/Log.h"

namespace {
// Each entry is one migration, applied in order and recorded in schema_migrations; a
// released entry never changes, a change is a new entry.
const char* const kMigrations[] = {
    // 1: what arrives, in arrival order.
    "CREATE TABLE events ("
    " id BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY,"
    " received_at TIMESTAMPTZ NOT NULL DEFAULT clock_timestamp(),"
    " name TEXT NOT NULL,"
    " device_id TEXT NOT NULL,"
    " body TEXT NOT NULL);"
    "CREATE TABLE ab_requests ("
    " id BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY,"
    " received_at TIMESTAMPTZ NOT NULL DEFAULT clock_timestamp(),"
    " test_name TEXT NOT NULL,"
    " device_id TEXT NOT NULL,"
    " option TEXT NOT NULL,"
    " body TEXT NOT NULL);",
    // 2: the option each device was given, the one answer every process reads.
    "CREATE TABLE ab_assignments ("
    " test_name TEXT NOT NULL,"
    " device_id TEXT NOT NULL,"
    " option TEXT NOT NULL,"
    " assigned_at TIMESTAMPTZ NOT NULL DEFAULT clock_timestamp(),"
    " PRIMARY KEY (test_name, device_id));",
    // 3: the dashboard counts events by name.
    "CREATE INDEX events_by_name ON events (name);",
};
constexpr int kMigrationCount = sizeof kMigrations / sizeof kMigrations[0];
// Any fixed number: two processes starting at once migrate one after the other.
constexpr const char* kMigrationLock = "SELECT pg_advisory_xact_lock(7014202601)";
constexpr const char* kReceivedAt =
    "to_char(received_at AT TIME ZONE 'UTC', 'YYYY-MM-DD\"T\"HH24:MI:SS.MS\"Z\"')";

std::string Message(pg_conn* conn) {
    std::string m = PQerrorMessage(conn);
    while (!m.empty() && (m.back() == '\n' || m.back() == ' ')) m.pop_back();
    return m;
}

bool ExecPlain(pg_conn* conn, const char* sql, std::string& error) {
    PGresult* r = PQexec(conn, sql);
    bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
    if (!ok) error = Message(conn);
    PQclear(r);
    return ok;
}
}  // namespace

PgEventStore::~PgEventStore() {
    Close();
}

int PgEventStore::SchemaVersion() {
    return kMigrationCount;
}

bool PgEventStore::Open(const std::string& url, bool readOnly) {
    Close();
    where_ = Redacted(url);
    pg_conn* conn = PQconnectdb(url.c_str());
    if (PQstatus(conn) != CONNECTION_OK) {
        Log::Error("Event store: cannot connect to " + where_ + ": " + Message(conn));
        PQfinish(conn);
        return false;
    }
    // Quiet the server's notices ("relation exists, skipping") on our log.
    PQsetNoticeProcessor(
        conn, [](void*, const char*) {}, nullptr);
    if (readOnly) {
        PGresult* r = PQexec(conn, "SELECT to_regclass('events') IS NOT NULL");
        bool exists = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1 &&
                      std::string(PQgetvalue(r, 0, 0)) == "t";
        PQclear(r);
        if (!exists) {
            Log::Error("Event store " + where_ + ": no events table (has serve run on it?)");
            PQfinish(conn);
            return false;
        }
    } else if (!Migrate(conn)) {
        PQfinish(conn);
        return false;
    }
    std::lock_guard lock(mutex_);
    url_ = url;
    idle_.push_back(conn);
    connections_ = 1;
    open_ = true;
    return true;
}

bool PgEventStore::Migrate(pg_conn* conn) {
    std::string error;
    if (!ExecPlain(conn, "BEGIN", error) || !ExecPlain(conn, kMigrationLock, error) ||
        !ExecPlain(conn,
                   "CREATE TABLE IF NOT EXISTS schema_migrations ("
                   " version INTEGER PRIMARY KEY,"
                   " applied_at TIMESTAMPTZ NOT NULL DEFAULT clock_timestamp())",
                   error)) {
        ExecPlain(conn, "ROLLBACK", error);
        Log::Error("Event store " + where_ + ": cannot prepare migrations: " + error);
        return false;
    }
    PGresult* r = PQexec(conn, "SELECT COALESCE(MAX(version), 0) FROM schema_migrations");
    int current = PQresultStatus(r) == PGRES_TUPLES_OK ? std::atoi(PQgetvalue(r, 0, 0)) : -1;
    PQclear(r);
    if (current > kMigrationCount) {
        ExecPlain(conn, "ROLLBACK", error);
        Log::Error("Event store " + where_ + ": schema version " + std::to_string(current) +
                   " is newer than this backend knows (" + std::to_string(kMigrationCount) + ")");
        return false;
    }
    for (int v = std::max(current, 0) + 1; v <= kMigrationCount; ++v) {
        const std::string version = std::to_string(v);
        const char* params[] = {version.c_str()};
        bool ok = current >= 0 && ExecPlain(conn, kMigrations[v - 1], error);
        if (ok) {
            PGresult* rec =
                PQexecParams(conn, "INSERT INTO schema_migrations (version) VALUES ($1)", 1,
                             nullptr, params, nullptr, nullptr, 0);
            ok = PQresultStatus(rec) == PGRES_COMMAND_OK;
            if (!ok) error = Message(conn);
            PQclear(rec);
        }
        if (!ok) {
            std::string ignored;
            ExecPlain(conn, "ROLLBACK", ignored);
            Log::Error("Event store " + where_ + ": migration " + version + " failed: " + error);
            return false;
        }
        Log::Info("Event store " + where_ + ": applied migration " + version);
    }
    if (!ExecPlain(conn, "COMMIT", error)) {
        Log::Error("Event store " + where_ + ": cannot commit migrations: " + error);
        return false;
    }
    return true;
}

void PgEventStore::Close() {
    std::unique_lock lock(mutex_);
    open_ = false;
    // Connections out on loan are finished by Return().
    for (pg_conn* c : idle_) PQfinish(c);
    connections_ -= static_cast<int>(idle_.size());
    idle_.clear();
    returned_.wait(lock, [this] { return connections_ == 0; });
}

bool PgEventStore::IsOpen() const {
    std::lock_guard lock(mutex_);
    return open_;
}

pg_conn* PgEventStore::Borrow() const {
    std::unique_lock lock(mutex_);
    while (open_) {
        if (!idle_.empty()) {
            pg_conn* c = idle_.back();
            idle_.pop_back();
            return c;
        }
        if (connections_ < kPoolSize) {
            ++connections_;
            std::string url = url_;
            lock.unlock();
            pg_conn* c = PQconnectdb(url.c_str());
            if (PQstatus(c) != CONNECTION_OK)
                Log::Error("Event store: cannot connect to " + where_ + ": " + Message(c));
            PQsetNoticeProcessor(
                c, [](void*, const char*) {}, nullptr);
            return c;  // a bad one is reset by Run()
        }
        returned_.wait(lock);
    }
    return nullptr;
}

void PgEventStore::Return(pg_conn* conn) const {
    {
        std::lock_guard lock(mutex_);
        if (open_) {
            idle_.push_back(conn);
        } else {
            PQfinish(conn);
            --connections_;
        }
    }
    returned_.notify_all();
}

PgEventStore::Rows PgEventStore::Run(const char* sql, const std::vector<std::string>& params,
                                     const char* what) const {
    Rows out;
    pg_conn* conn = Borrow();
    if (!conn) return out;
    std::vector<const char*> values;
    for (const auto& p : params) values.push_back(p.c_str());
    std::string error;
    for (int attempt = 0; attempt < 2 && !out.ok; ++attempt) {
        if (PQstatus(conn) != CONNECTION_OK) PQreset(conn);
        PGresult* r = PQexecParams(conn, sql, static_cast<int>(values.size()), nullptr,
                                   values.data(), nullptr, nullptr, 0);
        ExecStatusType status = PQresultStatus(r);
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
            out.ok = true;
            int n = PQntuples(r), cols = PQnfields(r);
            out.rows.reserve(n);
            for (int i = 0; i < n; ++i) {
                std::vector<std::string> row;
                for (int c = 0; c < cols; ++c) row.emplace_back(PQgetvalue(r, i, c));
                out.rows.push_back(std::move(row));
            }
        } else {
            error = Message(conn);
        }
        PQclear(r);
        // Only a lost connection is worth a second try; a refused statement stays refused.
        if (!out.ok && PQstatus(conn) == CONNECTION_OK) break;
    }
    Return(conn);
    if (!out.ok) Log::Error("Event store " + where_ + ": cannot " + what + ": " + error);
    return out;
}

bool PgEventStore::AddEvent(const std::string& name, const std::string& deviceId,
                            const std::string& body) {
    return Run("INSERT INTO events (name, device_id, body) VALUES ($1, $2, $3)",
               {name, deviceId, body}, "store an event")
        .ok;
}

bool PgEventStore::AddAbRequest(const std::string& testName, const std::string& deviceId,
                                const std::string& option, const std::string& body) {
    return Run("INSERT INTO ab_requests (test_name, device_id, option, body)"
               " VALUES ($1, $2, $3, $4)",
               {testName, deviceId, option, body}, "store an A/B request")
        .ok;
}

std::string PgEventStore::AssignOption(const std::string& testName, const std::string& deviceId,
                                       const std::string& proposed) {
    // The no-op update locks the row on record and makes RETURNING answer its option, so a
    // second process racing the first waits and reads the first one's choice.
    Rows r =
        Run("INSERT INTO ab_assignments (test_name, device_id, option) VALUES ($1, $2, $3)"
            " ON CONFLICT (test_name, device_id) DO UPDATE SET option = ab_assignments.option"
            " RETURNING option",
            {testName, deviceId, proposed}, "assign an A/B option");
    return r.ok && r.rows.size() == 1 ? r.rows[0][0] : "";
}

std::vector<StoredEvent> PgEventStore::ListEvents() const {
    std::vector<StoredEvent> out;
    const std::string sql = std::string("SELECT id, ") + kReceivedAt +
                            ", name, device_id, body FROM events ORDER BY id";
    Rows r = Run(sql.c_str(), {}, "list events");
    for (auto& row : r.rows)
        out.push_back({std::stoll(row[0]), row[1], row[2], row[3], std::move(row[4])});
    return out;
}

std::vector<StoredAbRequest> PgEventStore::ListAbRequests() const {
    std::vector<StoredAbRequest> out;
    const std::string sql = std::string("SELECT id, ") + kReceivedAt +
                            ", test_name, device_id, option, body FROM ab_requests ORDER BY id";
    Rows r = Run(sql.c_str(), {}, "list A/B requests");
    for (auto& row : r.rows)
        out.push_back({std::stoll(row[0]), row[1], row[2], row[3], row[4], std::move(row[5])});
    return out;
}

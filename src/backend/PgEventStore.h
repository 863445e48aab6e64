#pragma once
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "backend/RecordStore.h"

struct pg_conn;

/// Events, A/B requests and the A/B assignment in a PostgreSQL database, so several backend
/// processes behind one address share them. The schema is made by numbered migrations, applied
/// once under a lock whichever process starts first. Every statement binds its values. A small
/// pool of connections serves the answering threads; a broken connection is reset and the
/// statement tried once more.
class PgEventStore : public RecordStore {
  public:
    PgEventStore() = default;
    ~PgEventStore() override;
    PgEventStore(const PgEventStore&) = delete;
    PgEventStore& operator=(const PgEventStore&) = delete;

    /// Connects to `url`; unless readOnly, brings the schema up to the newest migration. On
    /// failure logs one line (password masked) and returns false; the store stays closed.
    bool Open(const std::string& url, bool readOnly = false);
    void Close() override;
    bool IsOpen() const override;

    bool AddEvent(const std::string& name, const std::string& deviceId,
                  const std::string& body) override;
    bool AddAbRequest(const std::string& testName, const std::string& deviceId,
                      const std::string& option, const std::string& body) override;
    std::string AssignOption(const std::string& testName, const std::string& deviceId,
                             const std::string& proposed) override;

    std::vector<StoredEvent> ListEvents() const override;
    std::vector<StoredAbRequest> ListAbRequests() const override;

    /// The newest migration's number; the schema of an opened store is at this version.
    static int SchemaVersion();
    /// Connections kept open at most (the answering pool's size).
    static constexpr int kPoolSize = 8;

  private:
    /// Rows of a statement's answer as text; `ok` false when it failed.
    struct Rows {
        bool ok = false;
        std::vector<std::vector<std::string>> rows;
    };
    Rows Run(const char* sql, const std::vector<std::string>& params, const char* what) const;
    bool Migrate(pg_conn* conn);
    pg_conn* Borrow() const;
    void Return(pg_conn* conn) const;

    std::string url_;
    std::string where_;  // the URL with its password masked, for log lines
    mutable std::mutex mutex_;
    mutable std::condition_variable returned_;
    mutable std::vector<pg_conn*> idle_;
    mutable int connections_ = 0;
    bool open_ = false;
};

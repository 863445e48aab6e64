#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "backend/RecordStore.h"
#include "platform/store/Database.h"

/// The backend's SQLite file: analytics events and A/B requests, each kept with its raw body in
/// arrival order. Every statement binds its values. Safe to use from several threads (the
/// server answers on a pool); one connection guarded by a mutex.
class EventStore : public RecordStore {
  public:
    EventStore() = default;
    /// Closes the file.
    ~EventStore() override;
    EventStore(const EventStore&) = delete;
    EventStore& operator=(const EventStore&) = delete;

    /// Opens the file, creating it and its tables unless readOnly (then the file must exist).
    /// On failure logs one line naming the file and returns false; the store stays closed.
    bool Open(const std::string& path, bool readOnly = false);
    /// Closes the file; a closed store refuses writes and lists nothing.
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

    /// Current UTC time as stored in receivedAt: "YYYY-MM-DDThh:mm:ss.mmmZ".
    static std::string NowUtc();

  private:
    /// Sets the journal up and creates the tables that are missing, in one transaction.
    bool CreateSchema();
    /// Runs a prepared insert; false (and a log line saying what was lost) when it failed.
    bool Insert(Statement& insert, const char* what);

    mutable std::mutex mutex_;
    mutable Database db_;
};

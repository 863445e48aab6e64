#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "backend/StoredAbRequest.h"
#include "backend/StoredEvent.h"
#include "platform/store/Database.h"

/// The backend's SQLite file: analytics events and A/B requests, each kept with its raw body in
/// arrival order. Every statement binds its values. Safe to use from several threads (the
/// server answers on a pool); one connection guarded by a mutex.
class EventStore {
  public:
    EventStore() = default;
    /// Closes the file.
    ~EventStore();
    EventStore(const EventStore&) = delete;
    EventStore& operator=(const EventStore&) = delete;

    /// Opens the file, creating it and its tables unless readOnly (then the file must exist).
    /// On failure logs one line naming the file and returns false; the store stays closed.
    bool Open(const std::string& path, bool readOnly = false);
    /// Closes the file; a closed store refuses writes and lists nothing.
    void Close();
    bool IsOpen() const;

    /// Appends an event; false (and a log line) when it could not be written.
    bool AddEvent(const std::string& name, const std::string& deviceId, const std::string& body);
    /// Appends an A/B request with the option answered; false when it could not be written.
    bool AddAbRequest(const std::string& testName, const std::string& deviceId,
                      const std::string& option, const std::string& body);

    /// Every stored event, oldest first.
    std::vector<StoredEvent> ListEvents() const;
    /// Every stored A/B request, oldest first.
    std::vector<StoredAbRequest> ListAbRequests() const;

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

#pragma once
#include <memory>
#include <string>
#include <vector>

#include "backend/StoredAbRequest.h"
#include "backend/StoredEvent.h"

/// Where the backend keeps what arrives: an SQLite file (the default, for development and the
/// embedded backend) or a PostgreSQL database shared by several backend processes. Every
/// implementation binds its values and is safe to use from the server's answering threads.
class RecordStore {
  public:
    virtual ~RecordStore() = default;

    /// Opens `location`: a "postgresql://" (or "postgres://") URL, else an SQLite file path.
    /// readOnly opens what exists without creating or migrating anything. Null, with one log
    /// line saying why, when it cannot be opened.
    static std::unique_ptr<RecordStore> Open(const std::string& location, bool readOnly = false);
    static bool IsPostgresUrl(const std::string& location);
    /// `location` fit for a log line: a URL's password is masked.
    static std::string Redacted(const std::string& location);

    /// A closed store refuses writes and lists nothing.
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;

    /// Appends an event; false (and a log line) when it could not be written.
    virtual bool AddEvent(const std::string& name, const std::string& deviceId,
                          const std::string& body) = 0;
    /// Appends an A/B request with the option answered; false when it could not be written.
    virtual bool AddAbRequest(const std::string& testName, const std::string& deviceId,
                              const std::string& option, const std::string& body) = 0;
    /// The device's option in the test: the one on record, else `proposed`, recorded now. Read
    /// and written in one statement, so every process on the same store answers a device
    /// alike however their requests interleave. "" (and a log line) when it failed.
    virtual std::string AssignOption(const std::string& testName, const std::string& deviceId,
                                     const std::string& proposed) = 0;

    /// Every stored event, oldest first.
    virtual std::vector<StoredEvent> ListEvents() const = 0;
    /// Every stored A/B request, oldest first.
    virtual std::vector<StoredAbRequest> ListAbRequests() const = 0;
};

#pragma once
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/AppAnalyticsService.h"

/// App analytics on the desktop: every event becomes one JSON line
/// {"time": ISO-8601 UTC, "name": ..., "parameters": {...}} appended to a file in the data
/// folder (by default DataFolder::File("app_analytics.jsonl")).
class DesktopAppAnalyticsService : public AppAnalyticsService {
  public:
    /// Uses the given log file; an empty path means DataFolder::File("app_analytics.jsonl"),
    /// resolved when the service is created.
    explicit DesktopAppAnalyticsService(std::string path = "");
    /// Waits for a readiness check still running on its worker.
    ~DesktopAppAnalyticsService() override;

    /// Checks on a worker thread that the log file can be appended to; posts `done` to the main
    /// thread with (true, "Available") or (false, a one-line reason).
    void CheckDependencies(std::function<void(bool available, std::string status)> done) override;
    /// Appends one line. A file that cannot be written is reported once, then events are
    /// dropped (analytics never stops the game).
    void LogEvent(const std::string& name,
                  const std::map<std::string, std::string>& parameters) override;

    const std::string& Path() const { return path_; }

  private:
    std::string path_;
    std::mutex mutex_;
    std::vector<std::thread> workers_;
    bool reportedWriteFailure_ = false;
};

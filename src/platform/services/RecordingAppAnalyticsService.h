#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/services/AppAnalyticsService.h"

/// Test double: records every event in order; the readiness check answers with the scripted
/// outcome, posted to the main thread like the real one (so it arrives on the next frame).
class RecordingAppAnalyticsService : public AppAnalyticsService {
  public:
    struct Entry {
        std::string name;
        std::map<std::string, std::string> parameters;
    };

    /// Scripted outcome of CheckDependencies.
    bool available = true;
    std::string status = "Available";
    /// Number of readiness checks started.
    int checks = 0;

    void CheckDependencies(std::function<void(bool available, std::string status)> done) override;
    void LogEvent(const std::string& name,
                  const std::map<std::string, std::string>& parameters) override;

    const std::vector<Entry>& Events() const { return events_; }
    /// Names of the recorded events, in order.
    std::vector<std::string> Names() const;
    void Clear() { events_.clear(); }

  private:
    std::vector<Entry> events_;
};

#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/services/AttributionListener.h"
#include "platform/services/AttributionService.h"

/// Test double: records the start arguments, tracking and every log line; tests raise the
/// callbacks through listener().
class RecordingAttributionService : public AttributionService {
  public:
    std::string devKey;
    std::string appId;
    int starts = 0;
    int trackingStarts = 0;
    /// (tag, message) of every Log() call, in order.
    std::vector<std::pair<std::string, std::string>> logs;

    void Start(const std::string& key, const std::string& app, AttributionListener* l) override {
        devKey = key;
        appId = app;
        listener_ = l;
        ++starts;
    }
    void RemoveListener(AttributionListener* l) override {
        if (listener_ == l) listener_ = nullptr;
    }
    void StartTracking() override { ++trackingStarts; }
    void Log(const std::string& tag, const std::string& message) override {
        logs.emplace_back(tag, message);
    }
    /// The listener given to Start(), or nullptr.
    AttributionListener* listener() const { return listener_; }

  private:
    AttributionListener* listener_ = nullptr;
};

#pragma once
#include <optional>

#include "platform/services/CrashReporter.h"

/// Test double: keeps the options it was started with and counts heartbeats.
class RecordingCrashReporter : public CrashReporter {
  public:
    std::optional<CrashReporterOptions> started;
    int heartbeats = 0;

    void Start(const CrashReporterOptions& options) override {
        if (!started) started = options;
    }
    void Heartbeat() override { ++heartbeats; }
};

/*
 * Stores events in call order for tests to inspect, and answers readiness checks through the
 * main-thread queue.
 */
#include "platform/services/RecordingAppAnalyticsService.h"

#include "platform/engine/MainThread.h"

void RecordingAppAnalyticsService::CheckDependencies(
    std::function<void(bool available, std::string status)> done) {
    ++checks;
    // The outcome is copied now, so changing available or status after the call does not alter an
    // answer still waiting.
    MainThread::Post([done = std::move(done), ok = available, text = status] { done(ok, text); });
}

void RecordingAppAnalyticsService::LogEvent(const std::string& name,
                                            const std::map<std::string, std::string>& parameters) {
    events_.push_back({name, parameters});
}

std::vector<std::string> RecordingAppAnalyticsService::Names() const {
    std::vector<std::string> out;
    for (const auto& e : events_) out.push_back(e.name);
    return out;
}

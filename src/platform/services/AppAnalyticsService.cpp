#include "platform/services/AppAnalyticsService.h"

#include "platform/engine/Log.h"
#include "platform/engine/MainThread.h"

namespace {
// Used until the app installs the real one: reports "not available" like a missing service.
class UnavailableAppAnalytics : public AppAnalyticsService {
  public:
    void CheckDependencies(std::function<void(bool, std::string)> done) override {
        MainThread::Post([done] { done(false, "NotInstalled"); });
    }
    void LogEvent(const std::string&, const std::map<std::string, std::string>&) override {}
};
UnavailableAppAnalytics fallback;
AppAnalyticsService* current = nullptr;
}  // namespace

AppAnalyticsService& AppAnalyticsService::Main() {
    return current ? *current : fallback;
}
void AppAnalyticsService::SetMain(AppAnalyticsService* service) {
    current = service;
}
bool AppAnalyticsService::HasMain() {
    return current != nullptr;
}

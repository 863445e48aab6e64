#pragma once
#include <functional>
#include <map>
#include <string>

/// The app-analytics service seam: a readiness (dependency) check and named events with
/// parameters. The desktop implementation appends JSON lines to a log in the data folder.
class AppAnalyticsService {
  public:
    virtual ~AppAnalyticsService() = default;

    /// Starts the readiness check. It completes on a worker thread; `done` is then posted to
    /// the main thread with whether the service is available and the reported status text.
    virtual void CheckDependencies(
        std::function<void(bool available, std::string status)> done) = 0;
    /// Logs a named event with text parameters (main thread).
    virtual void LogEvent(const std::string& name,
                          const std::map<std::string, std::string>& parameters) = 0;
    /// Logs the service's standard tutorial-begin event (main thread). By default a named
    /// event "tutorial_begin" without parameters.
    virtual void LogTutorialBegin() { LogEvent(kTutorialBegin, {}); }
    /// Logs the service's standard tutorial-complete event (main thread). By default a named
    /// event "tutorial_complete" without parameters.
    virtual void LogTutorialComplete() { LogEvent(kTutorialComplete, {}); }

    /// Names of the standard tutorial events as they appear in the log.
    static constexpr const char* kTutorialBegin = "tutorial_begin";
    static constexpr const char* kTutorialComplete = "tutorial_complete";

    /// The service the game uses (set by the app; tests set a double). Never null once set.
    static AppAnalyticsService& Main();
    static void SetMain(AppAnalyticsService* service);
    static bool HasMain();
};

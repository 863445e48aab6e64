#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "platform/services/CrashReporter.h"

class Engine;

/// Crash reports on the desktop: JSON lines in a file (by default
/// DataFolder::File("crash_reports.jsonl")). Fatal signals (SIGSEGV, SIGABRT, SIGFPE, SIGILL,
/// SIGBUS) write {"kind": "crash", "signal": n} and then end the process as they would have;
/// with not-responding detection on, a watchdog thread writes {"kind": "not_responding",
/// "seconds": ...} once per stall of the main thread's heartbeat.
class DesktopCrashReporter : public CrashReporter {
  public:
    using SteadyTime = std::chrono::steady_clock::time_point;

    /// An empty path means DataFolder::File("crash_reports.jsonl"), resolved at Start().
    explicit DesktopCrashReporter(std::string path = "");
    /// Stops the watchdog.
    ~DesktopCrashReporter() override;

    void Start(const CrashReporterOptions& options) override;
    void Heartbeat() override;

    /// True once Start() has run.
    bool Started() const { return started_; }
    /// True while the not-responding watchdog runs.
    bool WatchdogRunning() const { return watchdog_.joinable(); }
    const CrashReporterOptions& Options() const { return options_; }
    /// Checks the heartbeat at `now` and writes the not-responding record once per stall;
    /// true when the main thread counts as not responding. Used by the watchdog; tests call it
    /// with chosen times.
    bool CheckNotResponding(SteadyTime now);
    const std::string& Path() const { return path_; }

  private:
    void WatchdogLoop();

    std::string path_;
    CrashReporterOptions options_;
    bool started_ = false;
    std::atomic<int64_t> lastBeat_{0};  // steady-clock ticks
    bool stallReported_ = false;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread watchdog_;
    Engine* hookEngine_ = nullptr;
    int hookId_ = 0;
};

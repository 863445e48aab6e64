#pragma once
#include "platform/services/CrashReporterOptions.h"

/// The crash-reporter seam: started once with runtime options; records fatal signals and,
/// when asked, a main thread that stops responding.
class CrashReporter {
  public:
    virtual ~CrashReporter() = default;
    /// Installs the reporter with these options (main thread, once; later calls are ignored).
    virtual void Start(const CrashReporterOptions& options) = 0;
    /// The main thread is alive (called once per frame while not-responding detection is on).
    virtual void Heartbeat() = 0;

    /// The reporter the game uses: the one given to SetMain(), else a process-wide
    /// DesktopCrashReporter created on first use.
    static CrashReporter& Main();
    /// Makes `reporter` the main one; the caller keeps ownership and clears it (nullptr) first.
    static void SetMain(CrashReporter* reporter);
};

#pragma once

/// Runtime options of the crash reporter.
struct CrashReporterOptions {
    /// Report the application as not responding when the main thread stops beating.
    bool detectNotResponding = true;
    /// How long the main thread may go without a beat before it counts as not responding.
    double notRespondingSeconds = 5.0;
};

#pragma once
#include "platform/services/CrashReporterOptions.h"

namespace CustomAnalytics {

/// The game's runtime options for the crash reporter.
class CrashReporting {
  public:
    /// The reporter's defaults with not-responding detection turned off.
    static CrashReporterOptions GameOptions();
    /// Starts CrashReporter::Main() with GameOptions(); called once by the app at start.
    static void Configure();
};

}  // namespace CustomAnalytics

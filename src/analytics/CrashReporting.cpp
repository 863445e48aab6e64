#include "analytics/CrashReporting.h"

#include "platform/services/CrashReporter.h"

namespace CustomAnalytics {

CrashReporterOptions CrashReporting::GameOptions() {
    CrashReporterOptions options;
    // Long loads and ad screens stall the main thread legitimately; they are not hangs.
    options.detectNotResponding = false;
    return options;
}

void CrashReporting::Configure() {
    CrashReporter::Main().Start(GameOptions());
}

}  // namespace CustomAnalytics

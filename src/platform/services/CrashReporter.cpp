/*
 * Hands out the installed crash reporter, which is borrowed, or a desktop one built the first time
 * none is set.
 */
#include "platform/services/CrashReporter.h"

#include <memory>

#include "platform/services/DesktopCrashReporter.h"

namespace {
CrashReporter* mainReporter = nullptr;
}

CrashReporter& CrashReporter::Main() {
    if (mainReporter) return *mainReporter;
    static std::unique_ptr<DesktopCrashReporter> fallback =
        std::make_unique<DesktopCrashReporter>();
    return *fallback;
}

void CrashReporter::SetMain(CrashReporter* reporter) {
    mainReporter = reporter;
}

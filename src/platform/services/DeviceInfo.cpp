/*
 * Keeps the process-wide device pointer, which Main() checks on each call before turning to its
 * lazily built desktop fallback.
 */
#include "platform/services/DeviceInfo.h"

#include <memory>

#include "platform/services/DesktopDeviceInfo.h"

namespace {
DeviceInfo* mainDevice = nullptr;
}

DeviceInfo& DeviceInfo::Main() {
    if (mainDevice) return *mainDevice;
    static std::unique_ptr<DesktopDeviceInfo> fallback = std::make_unique<DesktopDeviceInfo>();
    return *fallback;
}

void DeviceInfo::SetMain(DeviceInfo* device) {
    mainDevice = device;
}

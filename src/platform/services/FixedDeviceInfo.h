/*
 * Answers each DeviceInfo query straight from a public field, so a test can change a value between
 * two calls and see it in the next.
 */
#pragma once
#include <string>

#include "platform/services/DeviceInfo.h"

/// Test double: fixed, editable values.
class FixedDeviceInfo : public DeviceInfo {
  public:
    // Has 16 characters, not all of them hex digits, so DesktopDeviceInfo::IsValidId() would
    // refuse it.
    std::string uniqueId = "test-device-0001";
    std::string model = "Test Model";
    std::string osVersion = "TestOS 1.0";
    std::string language = "English";
    long utcOffsetSeconds = 0;
    std::string appVersion = "0.0.0-test";
    ScreenMetrics screen{2400, 1080, 400.0f};

    std::string UniqueId() override { return uniqueId; }
    std::string Model() override { return model; }
    std::string OsVersion() override { return osVersion; }
    std::string Language() override { return language; }
    long UtcOffsetSeconds() override { return utcOffsetSeconds; }
    std::string AppVersion() override { return appVersion; }
    ScreenMetrics Screen() override { return screen; }
};

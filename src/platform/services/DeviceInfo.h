#pragma once
#include <string>

/// The screen as the device reports it: size in pixels and density in dots per inch.
struct ScreenMetrics {
    int width = 0;
    int height = 0;
    float dpi = 0.0f;
};

/// Device information seam: the values analytics describes the device with. The desktop
/// implementation reads the machine; tests use FixedDeviceInfo. Main thread only.
class DeviceInfo {
  public:
    virtual ~DeviceInfo() = default;

    /// A persistent identifier of this install; the same on every run.
    virtual std::string UniqueId() = 0;
    /// The device model string.
    virtual std::string Model() = 0;
    /// The operating-system description string.
    virtual std::string OsVersion() = 0;
    /// The system language as a name of SystemLanguage's list ("English", ..., "Unknown").
    virtual std::string Language() = 0;
    /// The local offset from UTC in seconds at this moment (east positive).
    virtual long UtcOffsetSeconds() = 0;
    /// The app's version string.
    virtual std::string AppVersion() = 0;
    /// The main screen's size and density.
    virtual ScreenMetrics Screen() = 0;

    /// The device the game uses: the one given to SetMain(), else a process-wide
    /// DesktopDeviceInfo created on first use.
    static DeviceInfo& Main();
    /// Makes `device` the main one (a test double); the caller keeps ownership and clears it
    /// (nullptr) before destroying it.
    static void SetMain(DeviceInfo* device);
};

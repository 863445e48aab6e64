#pragma once
#include <string>

#include "platform/services/DeviceInfo.h"

/// The machine's real values: an identifier generated once per install and kept in the data
/// folder, the DMI product name (else "Desktop"), uname, the language of LC_ALL /
/// LC_MESSAGES / LANG, the local UTC offset, ORBIT_VERSION, and the display reported by SDL
/// (a 1920 x 1080, 96 dpi screen when no display is open).
class DesktopDeviceInfo : public DeviceInfo {
  public:
    /// Keeps the identifier in idFile; empty means DataFolder::File("device_id"), resolved on
    /// first use.
    explicit DesktopDeviceInfo(std::string idFile = "");

    /// Read from the id file on first use; a missing or damaged file gets a fresh identifier
    /// (one log line when damaged), written back at once.
    std::string UniqueId() override;
    std::string Model() override;
    std::string OsVersion() override;
    std::string Language() override;
    long UtcOffsetSeconds() override;
    std::string AppVersion() override;
    ScreenMetrics Screen() override;

    /// True when text is a well-formed identifier as this class writes it (32 hex digits).
    static bool IsValidId(const std::string& text);
    /// A fresh random identifier: 32 lower-case hex digits.
    static std::string NewId();

  private:
    std::string idFile_;
    std::string uniqueId_;
    std::string model_;
    std::string os_;
};

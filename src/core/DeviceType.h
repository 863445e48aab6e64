#pragma once

namespace Utils {

/// Phone or tablet, by the screen: a tablet is under 2:1 (longer side over shorter, in whole
/// numbers) with a diagonal above 6.5 inches; everything else is a phone. Actors that grow on
/// phones ask here.
class DeviceType {
  public:
    enum class DeviceTypeEnum : int { Tablet = 0, Phone = 1 };

    /// The screen's diagonal from its pixel size and dots per inch.
    static float DeviceDiagonalSizeInInches();
    static DeviceTypeEnum GetDeviceType();

    /// The same rules for a given screen (pixels, dots per inch; a density of 0 or less counts
    /// as the desktop's 96).
    static float DiagonalInches(int width, int height, float dpi);
    static DeviceTypeEnum Classify(int width, int height, float dpi);
};

}  // namespace Utils

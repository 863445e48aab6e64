/*
 * Sorts a screen into phone or tablet from its pixel size and density. The two methods without
 * parameters feed the current Screen values into the two that take them, so the rules can also be
 * run on chosen numbers.
 */
#include "core/DeviceType.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Screen.h"

namespace Utils {

float DeviceType::DiagonalInches(int width, int height, float dpi) {
    if (dpi <= 0.0f) dpi = 96.0f;
    const float w = static_cast<float>(width) / dpi;
    const float h = static_cast<float>(height) / dpi;
    return std::sqrt(h * h + w * w);
}

DeviceType::DeviceTypeEnum DeviceType::Classify(int width, int height, float dpi) {
    const int longer = std::max(width, height);
    const int shorter = std::max(1, std::min(width, height));
    // Whole-number division drops the fraction: 2159x1080 gives 1 and may be a tablet, 2160x1080
    // gives 2 and is a phone at any diagonal. The shorter side is at least 1, so a zero-sized
    // screen cannot divide by zero.
    const int q = longer / shorter;
    return q < 2 && DiagonalInches(width, height, dpi) > 6.5f ? DeviceTypeEnum::Tablet
                                                              : DeviceTypeEnum::Phone;
}

float DeviceType::DeviceDiagonalSizeInInches() {
    return DiagonalInches(Screen::Width(), Screen::Height(), Screen::Dpi());
}

DeviceType::DeviceTypeEnum DeviceType::GetDeviceType() {
    return Classify(Screen::Width(), Screen::Height(), Screen::Dpi());
}

}  // namespace Utils

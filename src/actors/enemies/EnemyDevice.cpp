#include "actors/enemies/EnemyDevice.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Screen.h"

namespace EnemyDevice {

bool IsPhone() {
    const float dpi = Screen::Dpi() > 0.0f ? Screen::Dpi() : 96.0f;
    const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    const float diagonal = std::sqrt((h / dpi) * (h / dpi) + (w / dpi) * (w / dpi));
    const int longer = std::max(Screen::Width(), Screen::Height());
    const int shorter = std::max(1, std::min(Screen::Width(), Screen::Height()));
    const int q = longer / shorter;
    return !(q < 2 && diagonal > 6.5f);
}

float EnemyScale() {
    return IsPhone() ? 1.3f : 1.0f;
}

}  // namespace EnemyDevice

/*
 * Picks the enemies' drawing scale from the device type, asked afresh on each call.
 */
#include "actors/enemies/EnemyDevice.h"

#include "core/DeviceType.h"

namespace EnemyDevice {

bool IsPhone() {
    return Utils::DeviceType::GetDeviceType() == Utils::DeviceType::DeviceTypeEnum::Phone;
}

float EnemyScale() {
    return IsPhone() ? 1.3f : 1.0f;
}

}  // namespace EnemyDevice

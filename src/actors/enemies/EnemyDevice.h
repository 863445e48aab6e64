#pragma once

/// The screen classification enemies and their projectiles use to enlarge themselves on
/// phones: a phone unless the screen is under 2:1 and its diagonal above 6.5 inches.
namespace EnemyDevice {

/// True on a phone-sized screen.
bool IsPhone();

/// Drawing scale of enemies on this screen: 1.3 on phones, else 1.
float EnemyScale();

}  // namespace EnemyDevice

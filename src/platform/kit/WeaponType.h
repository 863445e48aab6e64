#pragma once

/// What the character holds; firing code acts only for firearms.
enum class WeaponType : int { None = 0, Firearm1H = 1, Firearm2H = 2 };

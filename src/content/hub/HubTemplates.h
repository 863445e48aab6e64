#pragma once
#include "platform/engine/Object.h"

// Templates the hub copies into its tabs at the first refresh.

/// A planet tile: picture, name, and the selected / available (SELECT) / locked groups.
Prefab PlanetTilePrefab();
/// A weapon tile: icon, name, description, and the equipped / owned (EQUIP) / for sale (BUY
/// with the price and its currency) groups.
Prefab WeaponTilePrefab();

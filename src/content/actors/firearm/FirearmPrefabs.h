#pragma once
#include <string>
#include <vector>

#include "platform/engine/Object.h"

class Character;
class CustomFirearm;

// Templates of the hero's firearm: bullets by the ids data/weapons.json names in
// projectilePrefab ("bullets/pr9000", ...), muzzle flashes by the ids the kit's firearm
// descriptions name in FireMuzzlePrefab ("muzzle/pulse", ...), the floating damage number,
// and the wiring of the firearm components onto a kit character's rig.

/// The bullet template of that id, or an empty Prefab (one log line) for an unknown id and
/// an empty one (no line) for an empty id.
Prefab BulletPrefab(const std::string& id);
/// Every bullet template id, in a fixed order.
const std::vector<std::string>& BulletPrefabIds();
/// The bullet used when a weapon names none ("bullets/pr9000").
Prefab DefaultBulletPrefab();
/// The muzzle-flash template of that id, or an empty Prefab (one log line when unknown).
Prefab MuzzleFlashPrefab(const std::string& id);
/// The floating damage number every bullet shows on a hit.
Prefab DamageNumberPrefab();

/// Puts CustomFirearm and CustomFirearmFire on the character's "Weapon" object and sets their
/// references from the rig (muzzle, slide, magazine, forestock, arms, shell, finger, reload,
/// animation events) and the muzzle-flash templates. Params stays empty until the hero's
/// appearance hands it the equipped weapon (HeroAppearance::customFirearm).
CustomFirearm* AddHeroFirearm(Character& character);

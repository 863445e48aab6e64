#pragma once
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Vec2.h"

/// The enemies' projectile templates: tag and layer "EnemyProjectile", a fast trigger body
/// without gravity, a round trigger and the sprite.
namespace EnemyProjectiles {

/// A straight shot (MonsterProjectile) drawn with an art file of the enemies' folder.
/// explosionId is the particle effect shown where it hits (0 for none).
Prefab Straight(const std::string& name, const std::string& art, Vec2 size, float radius,
                int explosionId);
/// A spinning shot (BoomerangProjectile) drawn with an art file of the enemies' folder.
Prefab Spinning(const std::string& name, const std::string& art, Vec2 size, float radius);
/// The spinning blade.
Prefab Boomerang();

/// The templates the enemies use.
Prefab SlimeSpit();
Prefab Bubble();
Prefab PlasmaBolt();
Prefab SkullOrb();
Prefab IceShard();
Prefab Snowball();
Prefab Ember();
Prefab FrostOrb();
Prefab MagmaOrb();
Prefab SlagDisc();

/// The template of an id the alien kinds name ("projectiles/plasma_bolt"), or an empty Prefab
/// for an unknown id.
Prefab ById(const std::string& id);
/// Every such id, in a fixed order.
const std::vector<std::string>& Ids();

/// Sets the physics layers so enemy shots and enemies never meet: the shots' ignore list
/// passes enemies by anyway and the enemies only react to the hero, but a level full of both
/// would otherwise report every overlap to both sides. Called when a level is built.
void PassThroughEnemies();

}  // namespace EnemyProjectiles

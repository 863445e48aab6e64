#pragma once
#include <map>
#include <vector>

#include "platform/engine/Object.h"

/// Half the height of the level camera's view, in world units.
inline constexpr float kViewHalfHeight = 7.0f;
/// The hero falls this many times faster than the world's gravity.
inline constexpr float kHeroGravityScale = 3.5f;

// Templates of the level's actors and objects, copied into "Scenes/Level" by its builder.
// Each is an Object tree with the components, colliders, sprites and child names the game
// logic looks for ("HealthBar", "Slider_Green", "Body", "Weapon", "Large_Healing", ...).

/// The hero, named "Player" (tag and layer "Player"): Player, a dynamic Rigidbody2D and a
/// BoxCollider2D on the root; "HealthBar" (world canvas) / "Frame" / "Slider_Green" (Slider);
/// the kit Character and PlayerAppearance on the root with the kit's rig under "Animation"
/// (TweenAnimator with "Hit"; "Animation/Body/Upper/Head/Hair", the "Arms" pivot as
/// Player::arm) and the firearm (CustomFirearm) on the rig's "Weapon".
Prefab PlayerPrefab();
/// A coin pickup (tag and layer "Loot"), animated by the root's TweenAnimator
/// ("Coincollected"): "container" / "Coin_Image" holds the Coin and its trigger; "Value" shows
/// the value.
Prefab CoinPrefab();
/// A health pickup: "Large_Healing" holds the HealItem, its trigger and its TweenAnimator
/// ("Disappear").
Prefab HealBoxPrefab();
/// The exit portal: Portal and its trigger on the root (3 units tall, centred on the root).
Prefab PortalPrefab();
/// A platform (layer "Floor", 3 units wide, top 0.22 above the root) moving between the two
/// points of its Game::Environment::MovingPlatform, carrying the hero.
Prefab MovingPlatformPrefab();
/// A row of spikes (tag "Spikes") of the given width in world units, standing on the root's
/// position (the root is the row's bottom centre).
Prefab SpikesPrefab(float width);
/// A pool of lava (tag "Spikes": it kills and respawns like spikes) of the given size,
/// standing on the root's position (the pool's bottom centre).
Prefab LavaPrefab(Vec2 size);
/// An icicle (Icicle) hanging from the root's position, which falls on a hero passing close and
/// shatters on the ground at world y groundY.
Prefab IciclePrefab(float groundY, int damage);
/// The frosty cloud an icicle hangs from (art only, centred on the root's position).
Prefab FrostCloudPrefab();
/// The on-screen controls canvas: "Joystick" (CustomFloatingJoystick, its ring "Background" /
/// "Handle"), "JumpButton" (JumpButton, PointerDownTrigger), "PauseButton" (Button).
Prefab TouchControlsPrefab();
/// The main camera ("Main Camera", at the held height 2.5 whatever y it is copied at) with
/// CameraFollow and the looping level music source.
Prefab CameraRigPrefab();
/// The level's ParticleEffectsLibrary, holding ParticleEffects().
Prefab ParticleEffectsPrefab();
/// The effects of that library by number: the hit sparks, the icicle's splinters and an
/// alien's death burst (ParticleEffectIds).
std::map<int, Prefab> ParticleEffects();

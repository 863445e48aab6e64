#pragma once
#include "platform/engine/Object.h"

// Templates of the level's actors and objects, copied into "Scenes/Level" by its builder.
// Each is an Object tree with the components, colliders, sprites and child names the game
// logic looks for ("HealthBar", "Slider_Green", "Body", "Weapon", "Large_Healing", ...).

/// The hero, named "Player": Player, rigid body, colliders, health bar, figure.
Prefab PlayerPrefab();
/// A coin pickup (tag "Loot").
Prefab CoinPrefab();
/// A health pickup with its "Large_Healing" child.
Prefab HealBoxPrefab();
/// The exit portal.
Prefab PortalPrefab();
/// A platform moving between two points that carries the hero.
Prefab MovingPlatformPrefab();
/// A row of spikes (tag "Spikes") of the given width in world units is built by SpikesPrefab.
Prefab SpikesPrefab(float width);
/// The on-screen controls canvas: floating joystick, jump button, pause button.
Prefab TouchControlsPrefab();
/// The main camera with CameraFollow.
Prefab CameraRigPrefab();

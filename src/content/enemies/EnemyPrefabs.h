#pragma once
#include <string>
#include <vector>

#include "platform/engine/Object.h"

class EnemiesController;

// The enemy templates, named by the level records' "enemyPrefab" ids.

/// The template registered under an id ("enemies/patroller"), or an empty Prefab for an
/// unknown id.
Prefab EnemyPrefab(const std::string& id);
/// Every registered id, in a fixed order.
const std::vector<std::string>& EnemyPrefabIds();
/// Two empty children, the patrol points of one enemy.
Prefab WaypointsPrefab();
/// Adds the enemy population to a level object: enemies go under container, templates are
/// resolved by EnemyPrefab.
EnemiesController* AddEnemyPopulation(Object& host, Object* container);

/// Glorp, a slime that patrols and spits along its facing ("enemies/patroller").
Prefab PatrollerPrefab();
/// Skitter, a beetle that runs at the hero and lunges ("enemies/chaser").
Prefab ChaserPrefab();
/// Hopper, a frog that follows a path with ballistic jumps and spits at the hero
/// ("enemies/jumper").
Prefab JumperPrefab();
/// Gunner, a cannon-mouth that fires half-arc fans, triple bursts and boomerangs
/// ("enemies/shooter").
Prefab ShooterPrefab();
/// The Hive Skull, a skeletal boss that aims its head and hand cannon at the hero
/// ("enemies/skull_boss").
Prefab SkullBossPrefab();

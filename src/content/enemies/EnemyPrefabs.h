#pragma once
#include <string>
#include <vector>

#include "content/enemies/EnemyParts.h"
#include "core/ConfigRecords.h"
#include "platform/engine/Object.h"

class EnemiesController;

// The enemy templates, named by the level records' "enemyPrefab" ids.

/// The template registered under an id ("enemies/patroller"): its look with the tuning of
/// its alien kind record. An empty Prefab for an id without a look or without a record (the
/// latter logged; the start-up check keeps both from happening with shipped data).
Prefab EnemyPrefab(const std::string& id);
/// Every id with a look, in a fixed order.
const std::vector<std::string>& EnemyPrefabIds();
/// The look of an id, or nullptr.
const EnemyParts::AlienLook* EnemyLook(const std::string& id);
/// The alien kind records the templates read: the loaded records once they are set, else
/// data/alien_kinds.json under the data root, read on first use (tools and tests that build
/// templates without a boot).
const AlienKindsCollection& AlienKindRecords();
/// Two empty children, the patrol points of one enemy.
Prefab WaypointsPrefab();
/// Adds the enemy population to a level object: enemies go under container, templates are
/// resolved by EnemyPrefab.
EnemiesController* AddEnemyPopulation(Object& host, Object* container);

// The looks of the alien kinds; their tuning is authored in data/alien_kinds.json.

/// Glorp, a slime that patrols and spits along its facing ("enemies/patroller").
const EnemyParts::AlienLook& PatrollerLook();
/// Skitter, a beetle that runs at the hero and lunges ("enemies/chaser").
const EnemyParts::AlienLook& ChaserLook();
/// Hopper, a frog that follows a path with ballistic jumps and spits at the hero
/// ("enemies/jumper").
const EnemyParts::AlienLook& JumperLook();
/// Gunner, a cannon-mouth that fires half-arc fans, triple bursts and boomerangs
/// ("enemies/shooter").
const EnemyParts::AlienLook& ShooterLook();
/// The Hive Skull, a skeletal boss that aims its head and hand cannon at the hero
/// ("enemies/skull_boss").
const EnemyParts::AlienLook& SkullBossLook();
/// Shardback, an ice crab that follows a path with ballistic jumps and fans crystal shards from
/// its back, or fires them in bursts of three ("enemies/shardback"; Frozen Planet).
const EnemyParts::AlienLook& ShardbackLook();
/// Tusker, a woolly ice boar that charges the hero, gores it and snorts snowballs in bursts
/// ("enemies/tusker"; Frozen Planet).
const EnemyParts::AlienLook& TuskerLook();
/// Cinder, a lump of living basalt that rolls after the hero, spits embers at it and sprays
/// them in a fan ("enemies/cinder"; Lava Planet).
const EnemyParts::AlienLook& CinderLook();
/// Magmaw, a lava tortoise that plods between two points, spits embers at the hero and flings
/// spinning discs of slag along its facing ("enemies/magmaw"; Lava Planet).
const EnemyParts::AlienLook& MagmawLook();
/// The Frost Warden, an ice golem on the skull boss's rig: it patrols, aims its frost cannon
/// and bursts into shards ("enemies/frost_boss").
const EnemyParts::AlienLook& FrostBossLook();
/// The Magma Titan, a basalt beast on the same rig that leaps along its path, aims its magma
/// cannon and flings spinning slag ("enemies/lava_boss").
const EnemyParts::AlienLook& LavaBossLook();

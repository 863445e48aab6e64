#pragma once
#include <functional>

#include "core/ConfigRecords.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

/// Fills a level with its enemies: one copy of the entry's template per EnemyParameters, with
/// the entry's numbers written into its EnemyController. The level controller calls it once
/// while it builds the level.
class EnemiesController : public Component {
  public:
    /// The object under which every enemy is created.
    Ref<Object> enemiesContainer;
    /// Two children: the first becomes an enemy's first patrol point, the second its second.
    Prefab waypointsPrefab;
    /// Set once every enemy of the level has been created.
    bool enemiesInstantiated = false;
    /// Enemies created.
    int totalEnemiesCount = 0;
    /// Turns an entry's template name into the template (set by content).
    std::function<Prefab(const PrefabRef&)> resolveEnemyPrefab;

    /// Creates the level's enemies in list order. An entry whose template is unknown is
    /// logged and skipped.
    void InstantiateEnemiesForLevel(const LevelParameters& levelParameters);
};

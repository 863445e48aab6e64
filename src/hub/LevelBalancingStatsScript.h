#pragma once
#include <functional>

#include "core/ConfigRecords.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

/// The in-game balancing export: when first shown it writes the level table (measuring each
/// level's terrain from a copy made under gridContainer), the weapons table and the health
/// table into the data folder, from the live game state.
class LevelBalancingStatsScript : public Component {
  public:
    LevelsCollection levelsCollection;
    Ref<Object> gridContainer;
    /// Turns a level's `gridPrefab` into its template (content sets it).
    std::function<Prefab(const PrefabRef&)> gridPrefabs;

    void Start() override;
    /// Where a file goes: inside the data folder (the folder's path, a separator, the name).
    static std::string getPath(const std::string& fileName);
};

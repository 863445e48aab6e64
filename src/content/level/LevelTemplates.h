#pragma once
#include <memory>
#include <string>

#include "core/ConfigRecords.h"
#include "platform/engine/Object.h"

class TileMap;

/// The level templates named by the catalogue: terrains ("levels/<map>") and backgrounds
/// ("backgrounds/<planet>"), and the scene edges.
namespace LevelTemplates {

/// The template a catalogue name stands for, or an empty Prefab (logged) for an unknown one.
Prefab Resolve(const PrefabRef& ref);

/// "levels/<map>": a root "Grid" whose child 0 "Tilemap" carries the map's collider (layer
/// "Floor") and drawing, and whose other children are the map's objects (spikes, moving
/// platforms) from its "Objects" layer.
Prefab Terrain(const std::string& id);
/// "backgrounds/<planet>": parallax layers of the planet's scenery.
Prefab Background(const std::string& id);
/// True when Background(id) has scenery for the name.
bool HasBackground(const std::string& id);
/// Two markers of the level's horizontal ends (child 0 left, child 1 right), each with an
/// invisible wall just outside the level.
Prefab SceneEdges();

/// The map file a terrain name uses: data/<id>.tmj, or "" when it does not exist.
std::string MapPath(const std::string& id);
/// The same rule for a data folder named outright (the start-up check and the tools): the map
/// path under dataDir, or "" when the name has none.
std::string MapPathIn(const std::string& dataDir, const std::string& id);
/// The terrain's map, loaded once per run (nullptr, logged, when it cannot be read).
std::shared_ptr<const TileMap> LoadMap(const std::string& id);
/// The same without the log line: the reason (naming the file) goes to error.
std::shared_ptr<const TileMap> ReadMap(const std::string& id, std::string& error);
/// Why the level's terrain cannot be built (one line naming the map file), or "" when it can.
std::string TerrainProblem(const PrefabRef& ref);
/// The world y of the map's bottom row: the map's "bottomCellY" property times the cell size.
float MapBaseY(const TileMap& map);

}  // namespace LevelTemplates

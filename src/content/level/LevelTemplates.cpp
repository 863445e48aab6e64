/*
 * Turns catalogue names into templates the level can instantiate. The prefix of a name picks the
 * kind, and the whole name, prefix included, is also the relative path of the map file. Terrain,
 * LoadMap and TerrainProblem all go through ReadMap and its cache, so checking a level first and
 * building it later share one parsed map. A terrain template puts the tiles in a child shifted by
 * the map's base height and then adds the objects of the map with the same shift.
 */
#include "content/level/LevelTemplates.h"

#include <cmath>
#include <map>

#include "actors/MovingPlatform.h"
#include "content/actors/ActorPrefabs.h"
#include "content/level/TileMapRenderer.h"
#include "platform/engine/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Layers.h"
#include "platform/physics/TilemapCollider2D.h"
#include "platform/render/TextureCache.h"
#include "platform/store/DataFile.h"
#include "platform/store/DataRoot.h"
#include "platform/tilemap/TileMap.h"

namespace LevelTemplates {
namespace {
constexpr const char* kTerrainPrefix = "levels/";
constexpr const char* kBackgroundPrefix = "backgrounds/";
constexpr float kWallWidth = 1.0f;
constexpr float kWallHeight = 80.0f;

// Searching backwards from position 0 can match only at the start, so the rest of the string is
// not scanned.
bool StartsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

// The id keeps its prefix: "levels/a" under "data" gives "data/levels/a.tmj".
std::string MapPathWith(const std::string& dataDir, const std::string& id) {
    std::string own = dataDir + "/" + id + ".tmj";
    return DataFile::Exists(own) ? own : "";
}

// Object positions are relative to the map, so mapOrigin is added to each one; without it they
// would drift from the tiles whenever the base height is not 0.
void AddObjects(Object& root, const TileMap& map, Vec2 mapOrigin) {
    const ObjectLayer* layer = map.FindObjectLayer("Objects");
    if (!layer) return;
    for (const MapObject& o : layer->objects) {
        if (o.type == "Spikes") {
            // A row of spikes standing on the bottom edge of its rectangle.
            Vec2 at = mapOrigin + Vec2{o.area.Center().x, o.area.min.y};
            // Only the width of the rectangle shapes the row; its height is not used.
            Object::Instantiate(SpikesPrefab(o.area.Size().x), &root, at);
        } else if (o.type == "Icicle") {
            // Hangs from the middle of the rectangle's top edge.
            const Vec2 at = mapOrigin + Vec2{o.area.Center().x, o.area.max.y};
            // It shatters on the highest ground under it.
            const int cx = static_cast<int>(std::floor(o.area.Center().x / map.CellSize().x));
            // Walks down from the cell row of the top edge to the first solid cell. With cells of
            // size 1, a start in row 6 and solid ground in row 2, cy stops at 2 and the ground is
            // 3 above the map origin, the top of that cell. With nothing solid below, cy ends at
            // -1 and the ground is the map's bottom edge.
            int cy = static_cast<int>(std::floor(o.area.max.y / map.CellSize().y));
            while (cy >= 0 && !map.IsSolid(cx, cy)) --cy;
            const float ground = mapOrigin.y + (cy + 1) * map.CellSize().y;
            Object::Instantiate(FrostCloudPrefab(), &root, at);
            Object::Instantiate(IciclePrefab(ground, o.properties.GetInt("damage", 20)), &root, at);
        } else if (o.type == "Lava") {
            Vec2 at = mapOrigin + Vec2{o.area.Center().x, o.area.min.y};
            Object::Instantiate(LavaPrefab(o.area.Size()), &root, at);
        } else if (o.type == "MovingPlatform" && o.points.size() >= 2) {
            // Points are relative to the object's own position. Only the first and the last count;
            // points between them are ignored.
            Vec2 from = mapOrigin + o.position + o.points.front();
            Vec2 to = mapOrigin + o.position + o.points.back();
            Object* platform = Object::Instantiate(MovingPlatformPrefab(), &root, from);
            if (auto* mp =
                    platform->GetComponentInChildren<Game::Environment::MovingPlatform>(true)) {
                mp->position1 = from;
                mp->position2 = to;
                // A map without a "speed" property keeps the speed the template came with.
                mp->speed = o.properties.GetFloat("speed", mp->speed);
            }
        } else {
            // A platform with fewer than two points also arrives here, as it has no path to move
            // along.
            Log::Warning(map.Path() + ": object " + std::to_string(o.id) + " of unknown type \"" +
                         o.type + "\" is left out");
        }
    }
}
}  // namespace

std::string MapPath(const std::string& id) {
    return MapPathWith(TextureCache::DataRoot(), id);
}

std::string MapPathIn(const std::string& dataDir, const std::string& id) {
    return MapPathWith(dataDir, id);
}

std::shared_ptr<const TileMap> ReadMap(const std::string& id, std::string& error) {
    static std::map<std::string, std::shared_ptr<const TileMap>> cache;
    const std::string path = MapPath(id);
    if (path.empty()) {
        // The path is empty at this point, so the expected file name is put together again for the
        // message.
        error = "level terrain \"" + id + "\" has no map (" + DataRoot::File(id + ".tmj") + ")";
        return nullptr;
    }
    // A new path starts as an empty slot. A failed read leaves it empty, so the next call reads
    // again and reports its error again instead of returning a silent nullptr.
    auto& slot = cache[path];
    if (!slot) slot = TileMap::Read(path, error);
    return slot;
}

std::shared_ptr<const TileMap> LoadMap(const std::string& id) {
    std::string error;
    std::shared_ptr<const TileMap> map = ReadMap(id, error);
    if (!map) Log::Error(error);
    return map;
}

// A name without the terrain prefix is refused before any file is touched. A successful check
// leaves the map in the cache for Terrain.
std::string TerrainProblem(const PrefabRef& ref) {
    if (!StartsWith(ref.id, kTerrainPrefix)) return "no level template is named \"" + ref.id + "\"";
    std::string error;
    return ReadMap(ref.id, error) ? std::string() : error;
}

// With cells of size 1, a bottomCellY of -4 gives -4; without the property the base is 0.
float MapBaseY(const TileMap& map) {
    return static_cast<float>(map.Properties().GetInt("bottomCellY", 0)) * map.CellSize().y;
}

Prefab Terrain(const std::string& id) {
    std::shared_ptr<const TileMap> map = LoadMap(id);
    if (!map) return {};
    // The map is read when the template is made, not when it is instantiated. The captured shared
    // pointer keeps it alive as long as the template exists.
    return {"Grid", [map](Object& root) {
                const Vec2 origin{0.0f, MapBaseY(*map)};
                Object* tiles = Object::Create("Tilemap", &root);
                // The shift is applied to this child and not to the root, which is why AddObjects
                // is given the origin separately.
                tiles->transform.localPosition = origin;
                tiles->layer = Layers::NameToLayer("Floor");
                tiles->AddComponent<TilemapCollider2D>()->SetTileMap(map);
                auto* drawing = tiles->AddComponent<TileMapRenderer>();
                drawing->map = map;
                drawing->sortingOrder = -10;
                // Must follow the creation of "Tilemap", which has to remain child 0 of the root.
                AddObjects(root, *map, origin);
            }};
}

Prefab SceneEdges() {
    return {"SceneEdges", [](Object& root) {
                // Half a cell plus half a wall puts the wall's inner face on the outer edge of the
                // end cell. With cells of size 1 that is 0.5 + 0.5 = 1, so the wall covers 0.5 to
                // 1.5 beyond the marker.
                const float half = TileMap::kCellSize * 0.5f + kWallWidth * 0.5f;
                const char* names[] = {"LeftEdge", "RightEdge"};
                for (int i = 0; i < 2; ++i) {
                    Object* edge = Object::Create(names[i], &root);
                    auto* wall = edge->AddComponent<BoxCollider2D>();
                    wall->SetSize({kWallWidth, kWallHeight});
                    // The markers sit on the end cells' centres; the walls just beyond them.
                    wall->SetOffset({i == 0 ? -half : half, kWallHeight * 0.25f});
                }
            }};
}

// Names are matched by prefix alone here; whether a terrain's map exists shows only inside
// Terrain, which logs the reason and returns an empty Prefab.
Prefab Resolve(const PrefabRef& ref) {
    if (StartsWith(ref.id, kTerrainPrefix)) return Terrain(ref.id);
    if (StartsWith(ref.id, kBackgroundPrefix)) return Background(ref.id);
    Log::Error("No level template is named \"" + ref.id + "\"");
    return {};
}

}  // namespace LevelTemplates

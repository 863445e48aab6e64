#include "content/level/LevelTemplates.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "actors/MovingPlatform.h"
#include "content/actors/ActorPrefabs.h"
#include "content/level/TileMapRenderer.h"
#include "platform/engine/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Layers.h"
#include "platform/physics/TilemapCollider2D.h"
#include "platform/render/TextureCache.h"
#include "platform/store/DataRoot.h"
#include "platform/tilemap/TileMap.h"

namespace LevelTemplates {
namespace {
constexpr const char* kTerrainPrefix = "levels/";
constexpr const char* kBackgroundPrefix = "backgrounds/";
constexpr const char* kReuseFile = "levels/map_reuse.json";
constexpr float kWallWidth = 1.0f;
constexpr float kWallHeight = 80.0f;

bool StartsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

// Terrain names that borrow another level's map until their own is drawn, read from a reuse
// file (an empty table when it is missing or broken, the latter logged).
std::map<std::string, std::string> ReadReuseTable(const std::string& path) {
    std::map<std::string, std::string> t;
    std::ifstream in(path);
    if (!in) return t;
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (!j.is_object()) {
        Log::Error(path + ": not a JSON object of terrain names");
        return t;
    }
    for (auto& [from, to] : j.items())
        if (to.is_string()) t[from] = to.get<std::string>();
    return t;
}

const std::map<std::string, std::string>& ReuseTable() {
    static const std::map<std::string, std::string> table =
        ReadReuseTable(TextureCache::Resolve(kReuseFile));
    return table;
}

std::string MapPathWith(const std::string& dataDir, const std::string& id,
                        const std::map<std::string, std::string>& reuse) {
    std::string own = dataDir + "/" + id + ".tmj";
    if (std::filesystem::exists(own)) return own;
    auto it = reuse.find(id);
    if (it == reuse.end() || it->second == id) return "";
    std::string reused = dataDir + "/" + it->second + ".tmj";
    return std::filesystem::exists(reused) ? reused : "";
}

void AddObjects(Object& root, const TileMap& map, Vec2 mapOrigin) {
    const ObjectLayer* layer = map.FindObjectLayer("Objects");
    if (!layer) return;
    for (const MapObject& o : layer->objects) {
        if (o.type == "Spikes") {
            // A row of spikes standing on the bottom edge of its rectangle.
            Vec2 at = mapOrigin + Vec2{o.area.Center().x, o.area.min.y};
            Object::Instantiate(SpikesPrefab(o.area.Size().x), &root, at);
        } else if (o.type == "MovingPlatform" && o.points.size() >= 2) {
            Vec2 from = mapOrigin + o.position + o.points.front();
            Vec2 to = mapOrigin + o.position + o.points.back();
            Object* platform = Object::Instantiate(MovingPlatformPrefab(), &root, from);
            if (auto* mp =
                    platform->GetComponentInChildren<Game::Environment::MovingPlatform>(true)) {
                mp->position1 = from;
                mp->position2 = to;
                mp->speed = o.properties.GetFloat("speed", mp->speed);
            }
        } else {
            Log::Warning(map.Path() + ": object " + std::to_string(o.id) + " of unknown type \"" +
                         o.type + "\" is left out");
        }
    }
}
}  // namespace

std::string MapPath(const std::string& id) {
    return MapPathWith(TextureCache::DataRoot(), id, ReuseTable());
}

std::string MapPathIn(const std::string& dataDir, const std::string& id) {
    return MapPathWith(dataDir, id, ReadReuseTable(dataDir + "/" + kReuseFile));
}

std::shared_ptr<const TileMap> ReadMap(const std::string& id, std::string& error) {
    static std::map<std::string, std::shared_ptr<const TileMap>> cache;
    const std::string path = MapPath(id);
    if (path.empty()) {
        error = "level terrain \"" + id + "\" has no map (" + DataRoot::File(id + ".tmj") +
                ", or an entry in " + DataRoot::File(kReuseFile) + ")";
        return nullptr;
    }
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

std::string TerrainProblem(const PrefabRef& ref) {
    if (!StartsWith(ref.id, kTerrainPrefix)) return "no level template is named \"" + ref.id + "\"";
    std::string error;
    return ReadMap(ref.id, error) ? std::string() : error;
}

float MapBaseY(const TileMap& map) {
    return static_cast<float>(map.Properties().GetInt("bottomCellY", 0)) * map.CellSize().y;
}

Prefab Terrain(const std::string& id) {
    std::shared_ptr<const TileMap> map = LoadMap(id);
    if (!map) return {};
    return {"Grid", [map](Object& root) {
                const Vec2 origin{0.0f, MapBaseY(*map)};
                Object* tiles = Object::Create("Tilemap", &root);
                tiles->transform.localPosition = origin;
                tiles->layer = Layers::NameToLayer("Floor");
                tiles->AddComponent<TilemapCollider2D>()->SetTileMap(map);
                auto* drawing = tiles->AddComponent<TileMapRenderer>();
                drawing->map = map;
                drawing->sortingOrder = -10;
                AddObjects(root, *map, origin);
            }};
}

Prefab SceneEdges() {
    return {"SceneEdges", [](Object& root) {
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

Prefab Resolve(const PrefabRef& ref) {
    if (StartsWith(ref.id, kTerrainPrefix)) return Terrain(ref.id);
    if (StartsWith(ref.id, kBackgroundPrefix)) return Background(ref.id);
    Log::Error("No level template is named \"" + ref.id + "\"");
    return {};
}

}  // namespace LevelTemplates

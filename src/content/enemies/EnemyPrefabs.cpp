/*
 * Turns an alien id into a template by joining two sources: a fixed table of look functions and
 * the records that hold the tuning. An id needs an entry in both, otherwise EnemyPrefab returns an
 * empty template. AddEnemyPopulation gives a level's EnemiesController this lookup, so the
 * controller can work from ids alone.
 */
#include "content/enemies/EnemyPrefabs.h"

#include <map>

#include "actors/enemies/EnemiesController.h"
#include "content/ContentRecords.h"
#include "core/RecordsLoader.h"
#include "platform/engine/Log.h"
#include "platform/render/TextureCache.h"

namespace {
using Look = const EnemyParts::AlienLook& (*)();
// Holds functions instead of looks, so a look is built when its id is first asked for. The map
// sorts by id, which gives EnemyPrefabIds its fixed order.
const std::map<std::string, Look>& Registry() {
    static const std::map<std::string, Look> table{
        {"enemies/patroller", &PatrollerLook},  {"enemies/chaser", &ChaserLook},
        {"enemies/jumper", &JumperLook},        {"enemies/shooter", &ShooterLook},
        {"enemies/skull_boss", &SkullBossLook}, {"enemies/shardback", &ShardbackLook},
        {"enemies/tusker", &TuskerLook},        {"enemies/cinder", &CinderLook},
        {"enemies/magmaw", &MagmawLook},        {"enemies/frost_boss", &FrostBossLook},
        {"enemies/lava_boss", &LavaBossLook},
    };
    return table;
}
}  // namespace

// Loaded is asked on each call, so the boot's records take over even if the fallback was read
// earlier. The fallback is read once; a failed read is logged then and not tried again.
const AlienKindsCollection& AlienKindRecords() {
    if (ContentRecords::Loaded()) return ContentRecords::Get().alienKinds;
    static const AlienKindsCollection fromData = [] {
        RecordsResult r = RecordsLoader::Load(TextureCache::DataRoot());
        if (!r.ok) Log::Error(r.error);
        return r.records.alienKinds;
    }();
    return fromData;
}

const EnemyParts::AlienLook* EnemyLook(const std::string& id) {
    auto it = Registry().find(id);
    // The look functions return references to static objects, so this pointer stays valid after
    // the call.
    return it == Registry().end() ? nullptr : &it->second();
}

Prefab EnemyPrefab(const std::string& id) {
    const EnemyParts::AlienLook* look = EnemyLook(id);
    if (!look) return {};
    const AlienKindParameters* kind = AlienKindRecords().Find(id);
    if (!kind) {
        Log::Error("Alien template \"" + id + "\" has no record in alien_kinds.json");
        return {};
    }
    return EnemyParts::AlienPrefab(*look, *kind);
}

const std::vector<std::string>& EnemyPrefabIds() {
    static const std::vector<std::string> ids = [] {
        std::vector<std::string> out;
        for (const auto& [id, make] : Registry()) out.push_back(id);
        return out;
    }();
    return ids;
}

Prefab WaypointsPrefab() {
    return {"Waypoints", [](Object& root) {
                Object::Create("Waypoint1", &root);
                Object::Create("Waypoint2", &root);
            }};
}

EnemiesController* AddEnemyPopulation(Object& host, Object* container) {
    auto* population = host.AddComponent<EnemiesController>();
    population->enemiesContainer = container;
    population->waypointsPrefab = WaypointsPrefab();
    // Looks the id up at each call, so it uses the records that are current at that moment.
    population->resolveEnemyPrefab = [](const PrefabRef& ref) { return EnemyPrefab(ref.id); };
    return population;
}

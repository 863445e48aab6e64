#include "content/enemies/EnemyPrefabs.h"

#include <map>

#include "actors/enemies/EnemiesController.h"

namespace {
const std::map<std::string, Prefab (*)()>& Registry() {
    static const std::map<std::string, Prefab (*)()> table{
        {"enemies/patroller", &PatrollerPrefab},  {"enemies/chaser", &ChaserPrefab},
        {"enemies/jumper", &JumperPrefab},        {"enemies/shooter", &ShooterPrefab},
        {"enemies/skull_boss", &SkullBossPrefab},
    };
    return table;
}
}  // namespace

Prefab EnemyPrefab(const std::string& id) {
    auto it = Registry().find(id);
    return it == Registry().end() ? Prefab{} : it->second();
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
    population->resolveEnemyPrefab = [](const PrefabRef& ref) { return EnemyPrefab(ref.id); };
    return population;
}

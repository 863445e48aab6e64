/*
 * Turns a level's enemy entries into objects: each template is resolved and copied under the
 * container, given its own way points, and then the entry's numbers are written over the config
 * and state of its EnemyController. EnemyController::Start picks its first target from wayPoint1,
 * so these writes have to be in place before it runs.
 */
#include "actors/enemies/EnemiesController.h"

#include "actors/enemies/EnemyController.h"
#include "platform/engine/Log.h"

void EnemiesController::InstantiateEnemiesForLevel(const LevelParameters& levelParameters) {
    for (const EnemyParameters& entry : levelParameters.enemyParameters) {
        Prefab prefab = resolveEnemyPrefab ? resolveEnemyPrefab(entry.enemyPrefab) : Prefab{};
        if (!prefab) {
            Log::Error("Enemy template \"" + entry.enemyPrefab.id +
                       "\" is not authored; the enemy is left out");
            continue;
        }
        Object* enemy = Object::Instantiate(prefab, enemiesContainer.Get());
        enemy->transform.SetPosition(entry.transformPosition);
        // Counted before the controller check below, so an enemy without an EnemyController is
        // included, while an unresolved template is not.
        ++totalEnemiesCount;
        // Each alien gets its own pair of way points from the level entry.
        Object* points = waypointsPrefab ? Object::Instantiate(waypointsPrefab) : nullptr;
        Object* first = points ? points->transform.GetChild(0) : nullptr;
        Object* second = points ? points->transform.GetChild(1) : nullptr;
        if (first) first->transform.SetPosition(entry.wayPoint1Position);
        if (second) second->transform.SetPosition(entry.wayPoint2Position);
        auto* controller = enemy->GetComponent<EnemyController>();
        if (!controller) {
            Log::Error("Enemy template \"" + entry.enemyPrefab.id + "\" has no EnemyController");
            continue;
        }
        Game::Models::EnemyConfig& config = controller->enemyConfig;
        config.wayPoint1 = first;
        config.wayPoint2 = second;
        config.enemyWaypoints = entry.enemyWaypoints;
        config.health = entry.enemyHealth;
        // Damage subtracts from this copy and divides by the config's value for the bar; left at
        // its default 0, the first hit would kill.
        controller->enemyState.health = entry.enemyHealth;
        // The level entry sets the damage of every attack as well as the contact damage.
        for (Game::Models::EnemyAttack& attack : config.enemyAttacks)
            attack.damage = entry.enemyDamage;
        config.enemyDamage = entry.enemyDamage;
        config.coinsDropped = entry.coinLoot;
    }
    enemiesInstantiated = true;
}

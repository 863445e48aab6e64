/*
 * Start launches a coroutine that waits and then instantiates the prefab, if one is set.
 */
#include "actors/SpaceScript.h"

namespace {
constexpr float kSpawnDelay = 2.0f;
}

void SpaceScript::Start() {
    StartRoutine(SpawnLater());
}

Routine SpaceScript::SpawnLater() {
    co_await WaitForSeconds{kSpawnDelay};
    if (player) Object::Instantiate(player);
}

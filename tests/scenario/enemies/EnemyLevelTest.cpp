/*
 * Opens a real level and follows its aliens from placement to the first kill. The level's
 * parameters are the yardstick: enemies must match them in number, order, position and health, and
 * stay put until the game is started. After that the first one has to walk, and killing it must
 * raise both counters, drop a coin and remove it from the scene.
 */
#include <cmath>

#include "actors/enemies/EnemiesController.h"
#include "actors/enemies/EnemyController.h"
#include "core/GameController.h"
#include "level/PlayController.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/store/KeyValueStore.h"
#include "support/GameRun.h"
#include "support/TempDir.h"

namespace {

std::vector<EnemyController*> Enemies() {
    return SceneManager::ActiveScene()->FindObjectsOfType<EnemyController>();
}

/// The real game: the first Green Planet level, opened through the developer shortcut.
TEST(EnemyLevelTest, TheFirstLevelFillsWithItsAliensWhichWaitForTheStartThenFightAndCount) {
    TempDir dir;
    AppOptions options;
    options.planet = 0;
    options.level = 1;
    // A fixed seed keeps the run repeatable.
    options.seed = 3;
    GameRun run(dir.Path(), options);
    ASSERT_TRUE(run.Init());
    ASSERT_TRUE(run.WaitForScene("Scenes/Level"));
    PlayController* play = nullptr;
    // The level scene is open before its enemies exist, so each link is checked until the
    // controller reports them placed.
    ASSERT_TRUE(run.RunUntil([&] {
        play = SceneManager::ActiveScene()->FindObjectOfType<PlayController>();
        return play && play->enemiesController && play->enemiesController->enemiesInstantiated;
    }));
    const LevelParameters level = play->levelParameters;
    ASSERT_GE(level.enemyParameters.size(), 4u);
    EXPECT_EQ(play->enemiesController->totalEnemiesCount,
              static_cast<int>(level.enemyParameters.size()));
    std::vector<EnemyController*> enemies = Enemies();
    ASSERT_EQ(enemies.size(), level.enemyParameters.size());
    for (size_t i = 0; i < enemies.size(); ++i) {
        // Enemies and parameters are paired by index, so the search must return them in the order
        // of the level's list.
        EXPECT_EQ(enemies[i]->GetTransform().Position(),
                  level.enemyParameters[i].transformPosition);
        EXPECT_EQ(enemies[i]->enemyState.health, level.enemyParameters[i].enemyHealth);
    }

    // The start panel holds the game: nobody moves while it is paused.
    run.Frames(30);
    ASSERT_TRUE(GameController::Instance->gamePaused);
    for (size_t i = 0; i < enemies.size(); ++i)
        EXPECT_EQ(enemies[i]->GetTransform().Position(),
                  level.enemyParameters[i].transformPosition);

    play->StartGame();
    ASSERT_TRUE(run.RunUntil(
        [&] { return !GameController::Instance->gamePaused && Time::timeScale > 0.0f; }));
    // The first patroller is in reach of the view from the start and walks its patrol.
    EnemyController* first = enemies.front();
    ASSERT_TRUE(run.RunUntil(
        [&] {
            // Distance in either direction, as the patrol may set off to the left or right.
            return std::fabs(first->GetTransform().Position().x -
                             level.enemyParameters[0].transformPosition.x) > 0.5f;
        },
        300));
    EXPECT_TRUE(first->playerClose);

    // A kill is counted in the attempt and all time.
    const int killed = KeyValueStore::Main().GetInt("aliensKilled", 0);
    // Damage equal to the remaining health is just enough to kill.
    first->Damage(first->enemyState.health, PlayerDamageType::ProjectileDamage,
                  first->GetTransform());
    EXPECT_EQ(play->deadEnemiesCount, 1);
    EXPECT_EQ(KeyValueStore::Main().GetInt("aliensKilled", 0), killed + 1);
    ASSERT_TRUE(run.RunUntil([&] { return SceneManager::Find("Coin") != nullptr; }, 60));
    // The coin comes before the body is removed, so a little more time is needed before counting.
    run.Frames(30);
    EXPECT_EQ(Enemies().size(), enemies.size() - 1);
}

}  // namespace

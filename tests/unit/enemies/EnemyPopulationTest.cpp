/*
 * Feeds hand-made level parameters to the population object of the shared fixture and checks the
 * enemies that appear under its container. Entry builds one parameter record,
 * InstantiateEnemiesForLevel turns the records into objects, and the tests then read the total,
 * the done flag and the container's children. They cover a level with no entries, two entries that
 * share a template, and an entry whose template id is unknown.
 */
#include "platform/engine/Log.h"
#include "support/EnemyWorld.h"

namespace {

using EnemyPopulationTest = EnemyWorld;

EnemyParameters Entry(const std::string& id, Vec2 at, Vec2 wp1, Vec2 wp2, int health, int damage,
                      int coins) {
    EnemyParameters e;
    e.enemyPrefab.id = id;
    e.transformPosition = at;
    e.wayPoint1Position = wp1;
    e.wayPoint2Position = wp2;
    e.enemyHealth = health;
    e.enemyDamage = damage;
    e.coinLoot = coins;
    return e;
}

TEST_F(EnemyPopulationTest, ALevelWithoutEntriesCreatesNothingAndIsDone) {
    population_->InstantiateEnemiesForLevel(LevelParameters{});
    EXPECT_TRUE(population_->enemiesInstantiated);
    EXPECT_EQ(population_->totalEnemiesCount, 0);
    EXPECT_EQ(population_->enemiesContainer->transform.ChildCount(), 0);
}

TEST_F(EnemyPopulationTest, TwoEntriesOfOneTemplateAreIndependentEnemies) {
    LevelParameters level;
    level.enemyParameters = {Entry("enemies/shooter", {10, 1}, {8, 5}, {12, 5}, 70, 11, 3),
                             Entry("enemies/shooter", {30, 2}, {25, 0}, {35, 0}, 90, 17, 8)};
    population_->InstantiateEnemiesForLevel(level);
    ASSERT_EQ(population_->totalEnemiesCount, 2);
    Object* container = population_->enemiesContainer.Get();
    ASSERT_EQ(container->transform.ChildCount(), 2);
    struct Want {
        Vec2 at, wp1, wp2;
        int health, damage, coins;
    };
    // The rows repeat the entries in the same order, and the loop below pairs row i with child i,
    // so the container must keep the order of the level's list.
    const Want want[] = {{{10, 1}, {8, 5}, {12, 5}, 70, 11, 3},
                         {{30, 2}, {25, 0}, {35, 0}, 90, 17, 8}};
    for (int i = 0; i < 2; ++i) {
        Object* o = container->transform.GetChild(i);
        auto* c = o->GetComponent<EnemyController>();
        EXPECT_EQ(o->transform.Position(), want[i].at);
        EXPECT_EQ(c->enemyConfig.wayPoint1->transform.Position(), want[i].wp1);
        EXPECT_EQ(c->enemyConfig.wayPoint2->transform.Position(), want[i].wp2);
        EXPECT_EQ(c->enemyConfig.health, want[i].health);
        EXPECT_EQ(c->enemyState.health, want[i].health);
        EXPECT_EQ(c->enemyConfig.enemyDamage, want[i].damage);
        EXPECT_EQ(c->enemyConfig.coinsDropped, want[i].coins);
        // The entry has a single damage number, which must reach the separate attacks as well as
        // enemyDamage.
        for (const auto& a : c->enemyConfig.enemyAttacks) EXPECT_EQ(a.damage, want[i].damage);
    }
    // Each has its own patrol points.
    auto* first = container->transform.GetChild(0)->GetComponent<EnemyController>();
    auto* second = container->transform.GetChild(1)->GetComponent<EnemyController>();
    EXPECT_NE(first->enemyConfig.wayPoint1.Get(), second->enemyConfig.wayPoint1.Get());
    // The patrol target is read after a frame has run, so the controller has had a chance to
    // choose it.
    Frames(1);
    // Patrols start towards the first point's x at the enemy's own height.
    EXPECT_EQ(first->enemyState.targetName, "waypoint1");
    // The first enemy stands at y 1 while its first waypoint is at y 5, so a target of 1 shows
    // that the waypoint's height is not used.
    EXPECT_FLOAT_EQ(first->enemyState.target.y, 1.0f);
}

TEST_F(EnemyPopulationTest, AnUnknownTemplateIsLoggedAndLeftOut) {
    // The capture has to exist before the call below, or the message would be missed.
    Log::Capture log;
    LevelParameters level;
    level.enemyParameters = {Entry("enemies/dragon", {}, {}, {}, 1, 1, 1),
                             Entry("enemies/chaser", {}, {}, {}, 1, 1, 1)};
    population_->InstantiateEnemiesForLevel(level);
    EXPECT_TRUE(log.Contains("Enemy template \"enemies/dragon\" is not authored"));
    // The bad entry comes first, so a count of 1 also shows that the entries after it are still
    // handled.
    EXPECT_EQ(population_->totalEnemiesCount, 1);
    EXPECT_TRUE(population_->enemiesInstantiated);
}

}  // namespace

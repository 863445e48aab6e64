/*
 * Loads the shipped level records and checks every placed enemy against the tile map of its own
 * level, so an edit to a map or a record that leaves an enemy in the air or inside a wall fails
 * here. The record gives the position and path, while the enemy's prefab decides which path rules
 * apply. A second test checks the mix of enemies in the early levels and where the boss stands.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "actors/enemies/EnemyController.h"
#include "content/enemies/EnemyPrefabs.h"
#include "content/level/LevelTemplates.h"
#include "core/RecordsLoader.h"
#include "platform/tilemap/TileMap.h"
#include "support/EngineFixture.h"

namespace {

/// The authored enemies of the shipped levels, against the levels' own maps.
class EnemyPlacementTest : public EngineFixture {
  protected:
    // Records are loaded afresh for each test. A failed load is fatal here, so the test body does
    // not run on empty records.
    void SetUp() override {
        EngineFixture::SetUp();
        result_ = RecordsLoader::Load(ORBIT_SOURCE_DATA_DIR);
        ASSERT_TRUE(result_.ok) << result_.error;
    }
    // Turns a world point into a cell by first taking off the height at which the map's base lies.
    // floor is needed because a cast rounds towards zero: -0.3 cells must be column -1, not 0.
    static bool Solid(const TileMap& map, Vec2 world) {
        const Vec2 local{world.x, world.y - LevelTemplates::MapBaseY(map)};
        const Vec2 cell = map.CellSize();
        return map.IsSolid(static_cast<int>(std::floor(local.x / cell.x)),
                           static_cast<int>(std::floor(local.y / cell.y)));
    }
    /// Ground right under the feet and nothing solid at the body's height.
    static bool Stands(const TileMap& map, Vec2 feet) {
        // Three probes in one vertical line: 0.1 below the feet must be solid, 0.1 and 1.2 above
        // must be free. The small offsets keep the probes off the exact tile edge.
        return Solid(map, {feet.x, feet.y - 0.1f}) && !Solid(map, {feet.x, feet.y + 0.1f}) &&
               !Solid(map, {feet.x, feet.y + 1.2f});
    }
    RecordsResult result_;
};

TEST_F(EnemyPlacementTest, EveryPlacedEnemyStandsOnTheGroundOfItsLevelAndWalksOnIt) {
    int placed = 0;
    for (const PlanetParameters& planet : result_.records.planets.PlanetParameters) {
        for (const LevelParameters& level : planet.levelsCollection.levelParameters) {
            // A level without enemies is skipped before its map is loaded, so it needs no valid
            // map for this test.
            if (level.enemyParameters.empty()) continue;
            std::shared_ptr<const TileMap> map = LevelTemplates::LoadMap(level.gridPrefab.id);
            ASSERT_NE(map, nullptr) << level.gridPrefab.id;
            for (size_t i = 0; i < level.enemyParameters.size(); ++i, ++placed) {
                const EnemyParameters& e = level.enemyParameters[i];
                SCOPED_TRACE(planet.name + " " + std::to_string(level.levelNumber) + " enemy " +
                             std::to_string(i));
                Prefab prefab = EnemyPrefab(e.enemyPrefab.id);
                ASSERT_TRUE(static_cast<bool>(prefab)) << e.enemyPrefab.id;
                EXPECT_GT(e.enemyHealth, 0);
                EXPECT_TRUE(Stands(*map, e.transformPosition));
                // The movement type is set by the prefab and not by the level entry, so an
                // instance is made to read it.
                auto* c = Object::Instantiate(prefab)->GetComponent<EnemyController>();
                using Type = Game::Models::EnemyConfig::MovementType;
                if (c->enemyConfig.movementType == Type::DefaultMovementBetweenWaypoints) {
                    // The patrol runs at the enemy's own height between the points' x.
                    const float a = std::min(e.wayPoint1Position.x, e.wayPoint2Position.x);
                    // The two points may be authored in either order; min and max give the left
                    // and right ends, and the start must lie between them.
                    const float b = std::max(e.wayPoint1Position.x, e.wayPoint2Position.x);
                    EXPECT_LE(a, e.transformPosition.x);
                    EXPECT_GE(b, e.transformPosition.x);
                    // Sampling every quarter unit finds gaps and walls along the way that a check
                    // of the two ends would miss.
                    for (float x = a; x <= b; x += 0.25f)
                        EXPECT_TRUE(Stands(*map, {x, e.transformPosition.y}))
                            << "patrol at x " << x;
                } else if (c->enemyConfig.movementType == Type::MoveOrJumpBetweenWaypoints) {
                    ASSERT_GE(e.enemyWaypoints.size(), 2u);
                    // The path has to begin where the enemy is placed.
                    EXPECT_EQ(e.enemyWaypoints.front(), e.transformPosition);
                    for (size_t k = 0; k < e.enemyWaypoints.size(); ++k) {
                        // The path is a closed loop, so the last point is paired with the first:
                        // with three points, 2 is followed by 0.
                        const Vec2 p = e.enemyWaypoints[k],
                                   q = e.enemyWaypoints[(k + 1) % e.enemyWaypoints.size()];
                        EXPECT_TRUE(Stands(*map, p)) << "path point " << k;
                        // A jump straight up or down would be "reached" before it left the ground.
                        EXPECT_GT(std::fabs(p.x - q.x), 0.5f)
                            << "path points " << k << " and the next";
                    }
                }
            }
        }
    }
    // Guards against passing on nothing: with no enemies in the records, none of the checks above
    // would run.
    EXPECT_GE(placed, 20);
}

TEST_F(EnemyPlacementTest, TheFirstLevelsAreAFightAndTheBossLevelHasItsBoss) {
    const LevelsCollection& green = result_.records.planets.PlanetParameters.at(0).levelsCollection;
    ASSERT_EQ(green.worldName, "Green Planet");
    // Indexes 0..2 are reported as levels 1..3. at() throws if a level is missing, so the test
    // fails instead of reading past the end.
    for (int id = 0; id < 3; ++id) {
        const auto& enemies = green.levelParameters.at(id).enemyParameters;
        EXPECT_GE(enemies.size(), 4u) << "level " << id + 1;
        // The set drops repeated ids, so its size is the number of different kinds: four of one
        // kind would count as 1 and fail.
        std::set<std::string> kinds;
        for (const auto& e : enemies) kinds.insert(e.enemyPrefab.id);
        EXPECT_GE(kinds.size(), 2u) << "level " << id + 1;
    }
    int bosses = 0;
    for (const LevelParameters& level : green.levelParameters)
        for (const auto& e : level.enemyParameters)
            if (e.enemyPrefab.id == "enemies/skull_boss") {
                ++bosses;
                EXPECT_TRUE(level.isBossLevel) << level.levelNumber;
            }
    // Exactly one boss is expected on the whole planet, so a second one fails even if it stands in
    // a boss level.
    EXPECT_EQ(bosses, 1);
}

}  // namespace

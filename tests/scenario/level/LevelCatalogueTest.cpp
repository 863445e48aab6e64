/*
 * Checks the shipped levels against their tile maps, without running the game. The first test
 * loads each level's map through the level templates and measures whether the hero, portal, heal
 * boxes and respawn points stand just above solid ground. The second reads the same maps as raw
 * JSON for the editor's format, then through TileMap, and adds up obstacles and terrain shapes per
 * planet. Both rely on GroundUnder, which scans a column of cells downwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "content/level/LevelTemplates.h"
#include "core/RecordsLoader.h"
#include "platform/tilemap/TileMap.h"

namespace {
// The top of the highest solid cell under a world point, or nullopt over a bottomless column.
std::optional<float> GroundUnder(const TileMap& map, Vec2 p) {
    const float base = LevelTemplates::MapBaseY(map);
    const Vec2 cell = map.CellSize();
    const int cx = static_cast<int>(std::floor(p.x / cell.x));
    // Rows count upwards from the map's base, starting with the one that holds the point. With
    // 2.56 cells, a point 6 above the base starts in row 2; if only row 0 is solid, the result is
    // base + 2.56. A point below the base gives a negative row and so no ground.
    for (int cy = static_cast<int>(std::floor((p.y - base) / cell.y)); cy >= 0; --cy)
        if (map.IsSolid(cx, cy)) return base + (cy + 1) * cell.y;
    return std::nullopt;
}

// The point stands on ground: at most `reach` above it and not inside a solid cell.
::testing::AssertionResult StandsOnGround(const TileMap& map, Vec2 p, float reach) {
    auto top = GroundUnder(map, p);
    if (!top) return ::testing::AssertionFailure() << "nothing under x " << p.x;
    const float h = p.y - *top;
    // A point inside a solid cell gets that cell's top, which lies above it, so its height is
    // negative. Exactly 0 fails as well. A height of 1.5 passes with a reach of 1.6 but not with
    // 1.0.
    if (h <= 0.0f || h > reach)
        return ::testing::AssertionFailure()
               << "(" << p.x << ", " << p.y << ") is " << h << " over the ground";
    return ::testing::AssertionSuccess();
}
}  // namespace

TEST(LevelCatalogueTest, EveryLevelHasATerrainItsPlacementsStandOn) {
    RecordsResult records = RecordsLoader::Load(ORBIT_SOURCE_DATA_DIR);
    ASSERT_TRUE(records.ok) << records.error;
    const auto& planets = records.records.planets.PlanetParameters;
    EXPECT_GE(planets[0].levelsCollection.levelParameters.size(), 16u);
    for (const PlanetParameters& planet : planets) {
        for (const LevelParameters& level : planet.levelsCollection.levelParameters) {
            SCOPED_TRACE(planet.name + " " + std::to_string(level.levelNumber) + " " +
                         level.gridPrefab.id);
            auto map = LevelTemplates::LoadMap(level.gridPrefab.id);
            // The map is dereferenced below, so a failed load has to end the test here.
            ASSERT_NE(map, nullptr);
            EXPECT_TRUE(LevelTemplates::Background(level.backgroundPrefab.id));
            const CellBounds used = map->UsedBounds();
            // The used bounds are in cells; multiplying by the cell size gives world units, like
            // the placements.
            const float left = used.x * TileMap::kCellSize,
                        right = (used.x + used.width) * TileMap::kCellSize;
            EXPECT_TRUE(StandsOnGround(*map, level.playerPosition, 1.6f));
            EXPECT_TRUE(StandsOnGround(*map, level.portalPosition, 1.6f));
            // Hero and portal keep more than 1.28, half a 2.56 cell, from the ends of the used
            // terrain.
            EXPECT_GT(level.playerPosition.x, left + 1.28f);
            EXPECT_LT(level.portalPosition.x, right - 1.28f);
            for (const HealBox& box : level.healBoxes)
                EXPECT_TRUE(StandsOnGround(*map, box.location, 1.0f));
            for (Vec2 p : level.deathWithSpikesRespawnLocations)
                EXPECT_TRUE(StandsOnGround(*map, p, 1.6f));
        }
    }
}

TEST(LevelCatalogueTest, EveryLevelHasAnEditorMapOfItsOwnAndEachPlanetItsOwnObstacles) {
    RecordsResult r = RecordsLoader::Load(ORBIT_SOURCE_DATA_DIR);
    ASSERT_TRUE(r.ok) << r.error;
    // Declared outside the planet loop, so a map shared by two planets is caught too; the counters
    // and tilesets below start afresh for each planet.
    std::set<std::string> maps;
    for (const PlanetParameters& planet : r.records.planets.PlanetParameters) {
        SCOPED_TRACE(planet.name);
        // What the planet's maps hold between them.
        int spikes = 0, lava = 0, platforms = 0, ice = 0;
        bool step = false, gap = false;
        std::set<std::string> tilesets;
        for (const LevelParameters& level : planet.levelsCollection.levelParameters) {
            const std::string& id = level.gridPrefab.id;
            SCOPED_TRACE(id);
            const std::string path = std::string(ORBIT_SOURCE_DATA_DIR) + "/" + id + ".tmj";
            ASSERT_EQ(LevelTemplates::MapPath(id), path);
            EXPECT_TRUE(maps.insert(path).second) << "a map used twice";
            std::ifstream in(path);
            // With exceptions off, a missing or malformed file yields a discarded value, which the
            // next assertion reports under the level's trace.
            nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
            ASSERT_TRUE(j.is_object());
            EXPECT_EQ(j["type"], "map");
            EXPECT_EQ(j["orientation"], "orthogonal");
            EXPECT_EQ(j["infinite"], false);
            EXPECT_TRUE(j.contains("tiledversion"));
            for (const auto& layer : j["layers"])
                if (layer["type"] == "tilelayer") {
                    EXPECT_TRUE(
                        layer["data"].is_array());  // CSV layer data, as the editor saves it
                    EXPECT_FALSE(layer.contains("encoding"));
                }
            auto map = TileMap::Load(path);
            ASSERT_NE(map, nullptr);
            EXPECT_FLOAT_EQ(map->CellSize().x, 2.56f);
            ASSERT_FALSE(map->Tilesets().empty());
            EXPECT_TRUE(std::filesystem::exists(map->Tilesets()[0].image))
                << map->Tilesets()[0].image;
            tilesets.insert(map->Tilesets()[0].image);
            const ObjectLayer* objects = map->FindObjectLayer("Objects");
            ASSERT_NE(objects, nullptr);
            for (const MapObject& o : objects->objects) {
                // Each comparison adds 0 or 1, so the totals run over all of the planet's levels.
                spikes += o.type == "Spikes";
                lava += o.type == "Lava";
                platforms += o.type == "MovingPlatform";
            }
            // Steps rise above the ground the hero starts on; pits sink below it.
            const float ground = *GroundUnder(*map, level.playerPosition);
            for (int cx = 0; cx < map->Width(); ++cx) {
                // Samples the middle of each column from high up: x 1.28 for column 0, 3.84 for
                // column 1. Even a pit needs a floor, since a column without solid cells fails the
                // next assertion.
                auto top = GroundUnder(*map, {cx * 2.56f + 1.28f, 20.0f});
                ASSERT_TRUE(top.has_value());
                // The half-unit margin keeps rounding from counting as a step or a pit; a full
                // 2.56 cell is well past it.
                step |= *top > ground + 0.5f;
                gap |= *top < ground - 0.5f;
                for (int cy = 0; cy < map->Height(); ++cy)
                    ice += map->SolidTileFlag(cx, cy, "slippery");
            }
        }
        EXPECT_EQ(tilesets.size(), 1u) << "one tileset per planet";
        EXPECT_GE(spikes + lava, 5);
        EXPECT_GE(platforms, 2);
        // One step anywhere in the planet's maps is enough, while the pit check works both ways:
        // Lava Planet must have one and the others must have none.
        EXPECT_TRUE(step);
        // Pits are the lava's: elsewhere a pit would sink below the view's bottom edge.
        EXPECT_EQ(gap, planet.name == "Lava Planet");
        if (planet.name == "Frozen Planet") EXPECT_GT(ice, 20);
        if (planet.name == "Lava Planet") EXPECT_GE(lava, 10);
    }
}

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/engine/Log.h"
#include "platform/tilemap/TileMap.h"

namespace {
const std::string kMaps = ORBIT_TEST_FIXTURES "/maps/";
// Maps saved by the editor itself, kept with their licence (fixtures/third_party/LICENSE).
const std::string kSamples = ORBIT_TEST_FIXTURES "/third_party/";

// Paths come back lexically normalised ("a/../b" folded).
std::string Norm(const std::string& p) {
    return std::filesystem::path(p).lexically_normal().generic_string();
}

std::shared_ptr<const TileMap> MustLoad(const std::string& path) {
    std::string error;
    auto map = TileMap::Load(path, &error);
    EXPECT_TRUE(map) << error;
    return map;
}
}  // namespace

TEST(TileMapTest, PlainMapPlacesCellsYUpAndCompressesToTheGroundLayer) {
    auto map = MustLoad(kMaps + "plain.tmj");
    ASSERT_TRUE(map);
    EXPECT_EQ(map->Width(), 6);
    EXPECT_EQ(map->Height(), 4);
    EXPECT_FLOAT_EQ(map->PixelScale(), 2.56f / 32.0f);
    EXPECT_FLOAT_EQ(map->CellSize().x, TileMap::kCellSize);
    EXPECT_FLOAT_EQ(map->CellSize().y, TileMap::kCellSize);
    ASSERT_EQ(map->TileLayers().size(), 2u);
    EXPECT_FALSE(map->FindTileLayer("Decor")->solid);
    EXPECT_TRUE(map->FindTileLayer("Ground")->solid);

    // Row 3 (the editor's bottom row) is world cell row 0; the block on row 1 is cell (4, 2).
    EXPECT_TRUE(map->IsSolid(1, 0));
    EXPECT_TRUE(map->IsSolid(4, 0));
    EXPECT_TRUE(map->IsSolid(4, 2));
    EXPECT_FALSE(map->IsSolid(0, 0));
    EXPECT_FALSE(map->IsSolid(0, 3));  // the Decor tile is not solid
    EXPECT_FALSE(map->IsSolid(-1, 0));
    EXPECT_FALSE(map->IsSolid(6, 0));

    // Only the solid layer counts for the bounds: the Decor tile at the top-left is left out.
    EXPECT_EQ(map->UsedBounds(), (CellBounds{1, 0, 4, 3}));
    Bounds2D world = map->UsedWorldBounds();
    EXPECT_FLOAT_EQ(world.min.x, 2.56f);
    EXPECT_FLOAT_EQ(world.max.x, 5 * 2.56f);
    EXPECT_FLOAT_EQ(world.max.y, 3 * 2.56f);
    // What the level build derives from it: the centres of the first and last used columns.
    CellBounds b = map->UsedBounds();
    EXPECT_FLOAT_EQ(1.28f + b.x * 2.56f, 3.84f);
    EXPECT_FLOAT_EQ((b.width + b.x) * 2.56f - 1.28f, 11.52f);
}

TEST(TileMapTest, ResolvesStoredIdsForARenderer) {
    auto map = MustLoad(kMaps + "plain.tmj");
    ASSERT_TRUE(map);
    const TileLayer* ground = map->FindTileLayer("Ground");
    TileGid flipped = ground->AtCell(4, 0);
    EXPECT_EQ(flipped.Id(), 2u);
    EXPECT_TRUE(flipped.FlippedHorizontally());
    auto tile = map->Resolve(flipped);
    ASSERT_TRUE(tile);
    EXPECT_EQ(tile->tileset->name, "ground");
    EXPECT_EQ(tile->localId, 1);
    EXPECT_EQ(tile->source, (TileSourceRect{32, 0, 32, 32}));
    EXPECT_TRUE(tile->flipHorizontally);
    EXPECT_FALSE(tile->flipVertically);
    EXPECT_EQ(*tile->image, Norm(kMaps + "tiles/ground.png"));
    auto block = map->Resolve(ground->AtCell(4, 2));
    ASSERT_TRUE(block);
    EXPECT_EQ(block->source, (TileSourceRect{0, 32, 32, 32}));
    EXPECT_FALSE(map->Resolve(TileGid{0}));
    EXPECT_FALSE(map->Resolve(TileGid{99}));  // beyond the tileset's tiles
}

TEST(TileMapTest, EditorFileReadsExternalTilesetPropertiesAndObjects) {
    auto map = MustLoad(kMaps + "editor_level.tmj");
    ASSERT_TRUE(map);
    EXPECT_EQ(map->Version(), "1.10");
    EXPECT_EQ(map->TiledVersion(), "1.10.2");
    EXPECT_EQ(map->ClassName(), "Level");
    EXPECT_EQ(map->Properties().GetString("music", ""), "sounds/planet1.ogg");
    EXPECT_EQ(map->Properties().TypeOf("music"), "file");
    EXPECT_EQ(map->Properties().GetInt("par", 0), 3);

    // "solid" decides over the name: Terrain is solid, the hidden layer named Ground is not.
    const TileLayer* ground = map->FindTileLayer("Ground");
    ASSERT_TRUE(ground);
    EXPECT_FALSE(ground->solid);
    EXPECT_FALSE(ground->visible);
    EXPECT_FLOAT_EQ(ground->opacity, 0.5f);
    EXPECT_TRUE(map->FindTileLayer("Terrain")->solid);
    EXPECT_EQ(map->UsedBounds(), (CellBounds{0, 0, 8, 3}));

    ASSERT_EQ(map->Tilesets().size(), 2u);
    const Tileset& terrain = map->Tilesets()[0];
    EXPECT_EQ(terrain.name, "terrain");
    EXPECT_EQ(terrain.source, Norm(kMaps + "tiles/terrain.tsj"));
    EXPECT_EQ(terrain.image, Norm(kMaps + "images/terrain.png"));  // relative to the tileset file
    EXPECT_EQ(terrain.properties.GetString("surface", ""), "rock");
    auto inner =
        map->Resolve(TileGid{6});  // local 5: second row, second column, margin 1, spacing 2
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->source, (TileSourceRect{67, 67, 64, 64}));
    auto crate = map->Resolve(TileGid{9});  // an image-collection tile
    ASSERT_TRUE(crate);
    EXPECT_EQ(crate->tileset->name, "props");
    EXPECT_EQ(*crate->image, Norm(kMaps + "props/crate.png"));
    EXPECT_EQ(crate->source, (TileSourceRect{0, 0, 64, 64}));
    EXPECT_EQ(crate->tileset->FindTile(0)->type, "Crate");

    const ObjectLayer* spawns = map->FindObjectLayer("Spawns");
    ASSERT_TRUE(spawns);
    ASSERT_EQ(spawns->objects.size(), 3u);
    const MapObject* start = spawns->Find("PlayerStart");
    ASSERT_TRUE(start);
    EXPECT_EQ(start->shape, MapObject::Shape::Point);
    EXPECT_EQ(start->type, "Spawn");
    EXPECT_FLOAT_EQ(start->position.x, 96 * 0.04f);
    EXPECT_FLOAT_EQ(start->position.y, (320 - 200) * 0.04f);
    const MapObject* enemy = spawns->Find("Enemy1");
    ASSERT_TRUE(enemy);
    EXPECT_EQ(enemy->shape, MapObject::Shape::Rectangle);
    EXPECT_EQ(enemy->properties.GetString("kind", ""), "Walker");
    EXPECT_EQ(enemy->properties.GetInt("health", 0), 50);
    EXPECT_NEAR(enemy->area.min.x, 12.8f, 1e-4f);
    EXPECT_NEAR(enemy->area.min.y, 5.12f, 1e-4f);
    EXPECT_NEAR(enemy->area.max.y, 7.68f, 1e-4f);
    const MapObject* box = spawns->Find("Crate");
    ASSERT_TRUE(box);
    EXPECT_EQ(box->shape, MapObject::Shape::Tile);
    EXPECT_NEAR(box->area.min.y, 5.12f, 1e-4f);  // tile objects hang from their bottom edge
    EXPECT_NEAR(box->area.max.y, 7.68f, 1e-4f);
}

TEST(TileMapTest, OldEditorSampleWithEmbeddedTileset) {
    // Saved by editor 1.2.4: version as a number, embedded tileset, left-down render order.
    auto map = MustLoad(kSamples + "maps/simple_map.json");
    ASSERT_TRUE(map);
    EXPECT_EQ(map->Version(), "1.2");
    EXPECT_EQ(map->TiledVersion(), "1.2.4");
    EXPECT_EQ(map->RenderOrder(), "left-down");
    EXPECT_EQ(map->Width(), 16);
    EXPECT_EQ(map->Height(), 16);
    EXPECT_FLOAT_EQ(map->PixelScale(), 2.56f / 16.0f);
    ASSERT_EQ(map->Tilesets().size(), 1u);
    EXPECT_EQ(map->Tilesets()[0].image, Norm(kSamples + "demo-tileset.png"));
    EXPECT_EQ(map->Tilesets()[0].tileCount, 48);
    // No layer is solid, so the bounds come from the only tile layer: columns 0..13, rows 0..11.
    const TileLayer& layer = map->TileLayers()[0];
    EXPECT_FALSE(layer.solid);
    EXPECT_FALSE(map->IsSolid(0, 15));
    EXPECT_EQ(map->UsedBounds(), (CellBounds{0, 4, 14, 12}));
    EXPECT_EQ(layer.At(0, 0).Id(), 1u);
    EXPECT_EQ(layer.At(13, 1).Id(), 15u);
    auto tile = map->Resolve(layer.At(13, 1));  // local 14: row 1, column 6 of an 8-wide strip
    ASSERT_TRUE(tile);
    EXPECT_EQ(tile->source, (TileSourceRect{96, 16, 16, 16}));
}

TEST(TileMapTest, NewEditorSampleWithExternalClassTileset) {
    // Saved by editor 1.10.2: version as a string, external tileset with a class and a class
    // property.
    auto map = MustLoad(kSamples + "maps/map1.json");
    ASSERT_TRUE(map);
    EXPECT_EQ(map->Version(), "1.10");
    ASSERT_EQ(map->Tilesets().size(), 1u);
    const Tileset& ts = map->Tilesets()[0];
    EXPECT_EQ(ts.source, Norm(kSamples + "tilesets/tileset1.json"));
    EXPECT_EQ(ts.image, Norm(kSamples + "images/demo-tileset.png"));
    EXPECT_EQ(ts.className, "Player");
    EXPECT_FLOAT_EQ(ts.properties.GetFloat("Health", 0.0f), 200.0f);
    EXPECT_EQ(ts.properties.TypeOf("Transform"), "class");
    const nlohmann::json* transform = ts.properties.Raw("Transform");
    ASSERT_TRUE(transform);
    EXPECT_EQ((*transform)["Rotation"], 40);
    // The single tile sits at the editor's top-left: world cell (0, 19).
    EXPECT_EQ(map->UsedBounds(), (CellBounds{0, 19, 1, 1}));
    auto tile = map->Resolve(map->TileLayers()[0].AtCell(0, 19));
    ASSERT_TRUE(tile);
    EXPECT_EQ(tile->localId, 30);
    EXPECT_EQ(tile->source, (TileSourceRect{96, 48, 16, 16}));
}

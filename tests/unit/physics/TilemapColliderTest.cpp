/*
 * Checks how a tile map's solid cells become merged boxes and how a body behaves on them. The
 * first two tests call the static merge directly, on maps with rectangles written by hand and on
 * random maps. The last puts the collider in a scene, where a box falls on it, finds it with a ray
 * and runs along it.
 */
#include <random>
#include <string>
#include <vector>

#include "AsciiMap.h"
#include "PhysicsFixture.h"
#include "platform/physics/TilemapCollider2D.h"

namespace {
Object* MakeTerrain(std::shared_ptr<const TileMap> map) {
    Object* o = Object::Create("Terrain");
    o->layer = Layers::NameToLayer("Floor");
    o->AddComponent<TilemapCollider2D>()->SetTileMap(std::move(map));
    return o;
}
}  // namespace

class TilemapColliderTest : public PhysicsFixture {};

TEST_F(TilemapColliderTest, SolidCellsMergeIntoRowRunsStackedWhileTheyMatch) {
    struct Case {
        std::vector<std::string> rows;
        std::vector<CellBounds> rects;
    };
    // The last string is row 0, at the bottom. In {"#..#", "####"} the full row gives {0, 0, 4,
    // 1}; the row above has two narrower runs that match nothing below, so they start boxes at y
    // 1. The order of the boxes is compared too.
    const Case cases[] = {
        {{"....", "...."}, {}},
        {{"####", "####"}, {{0, 0, 4, 2}}},
        {{"#..#", "####"}, {{0, 0, 4, 1}, {0, 1, 1, 1}, {3, 1, 1, 1}}},
        {{"#...", "#...", "####"}, {{0, 0, 4, 1}, {0, 1, 1, 2}}},
        {{".##.", ".##.", "#..#"}, {{0, 0, 1, 1}, {3, 0, 1, 1}, {1, 1, 2, 2}}},
    };
    for (const Case& c : cases) {
        auto map = AsciiMap(c.rows);
        ASSERT_TRUE(map);
        EXPECT_EQ(TilemapCollider2D::MergeSolidCells(*map), c.rects) << c.rows[0];
    }
}

TEST_F(TilemapColliderTest, MergedBoxesCoverExactlyTheSolidCells) {
    std::mt19937 rng(7);
    for (int trial = 0; trial < 20; ++trial) {
        std::vector<std::string> rows(12, std::string(20, '.'));
        for (auto& r : rows)
            for (char& ch : r) ch = rng() % 3 ? '#' : '.';
        auto map = AsciiMap(rows);
        ASSERT_TRUE(map);
        // Counts the boxes over each cell, so an overlap shows up as 2 and a gap as 0 where a
        // solid cell expects 1.
        std::vector<int> cover(20 * 12, 0);
        for (const CellBounds& b : TilemapCollider2D::MergeSolidCells(*map))
            for (int y = b.y; y < b.y + b.height; ++y)
                for (int x = b.x; x < b.x + b.width; ++x) ++cover[y * 20 + x];
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 20; ++x)
                ASSERT_EQ(cover[y * 20 + x], map->IsSolid(x, y) ? 1 : 0)
                    << trial << " at " << x << "," << y;
    }
}

TEST_F(TilemapColliderTest, BodiesStandOnTheTileFloorAndTheGroundRayFindsIt) {
    MakeTerrain(AsciiMap({"..........", "..........", "##########", "##########"}));
    Object* hero = MakeBox("Hero", {6, 8}, {1, 1}, true);
    auto* rb = hero->GetComponent<Rigidbody2D>();
    rb->SetFreezeRotation(true);
    hero->GetComponent<BoxCollider2D>()->SetFriction(0.0f);
    Frames(100);
    const float top = 2 * TileMap::kCellSize;
    EXPECT_NEAR(hero->transform.Position().y, top + 0.5f, 0.02f);

    // The hero's ground test: from the box centre down half its height plus 0.3, on "Floor" only.
    Bounds2D b = hero->GetComponent<BoxCollider2D>()->Bounds();
    uint32_t floor = Layers::GetMask({"Floor"});
    // The box is 1 high, so the ray is 0.8 long and reaches 0.3 below the feet.
    RaycastHit2D hit = Physics2D::Raycast(b.Center(), {0, -1}, b.Extents().y + 0.3f, floor);
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit.collider->GetObject(), SceneManager::Find("Terrain"));
    EXPECT_NEAR(hit.point.y, top, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    EXPECT_FALSE(
        Physics2D::Raycast(b.Center(), {0, -1}, b.Extents().y + 0.3f, Layers::GetMask({"Enemy"})));

    // Running across many cells: the merged floor has no seams to catch on.
    rb->SetVelocity({8, 0});
    for (int i = 0; i < 50; ++i) {
        // The x speed is renewed before each frame while y is kept, so a hop or a fall still shows
        // in the height check.
        rb->SetVelocity({8, rb->Velocity().y});
        Frames(1);
        ASSERT_NEAR(hero->transform.Position().y, top + 0.5f, 0.02f) << i;
    }
    // 50 frames at speed 8 must cover 8 units, which means 0.02 s a frame.
    EXPECT_NEAR(hero->transform.Position().x, 6 + 8 * 1.0f, 0.05f);
}

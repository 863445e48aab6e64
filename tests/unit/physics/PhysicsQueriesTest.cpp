/*
 * Checks raycasts and overlap queries against a fixed scene of a solid floor, a trigger zone above
 * it and a kinematic enemy beside it. SetUp builds that scene for each test and the queries run
 * without stepping a frame, so they must find colliders that were only just created. Whether
 * triggers count is a world setting, not a query argument, so the tests switch it between calls.
 */
#include <algorithm>

#include "PhysicsFixture.h"

class PhysicsQueriesTest : public PhysicsFixture {
  protected:
    void SetUp() override {
        // The base has to run first: it creates the engine and scene the boxes need and resets the
        // physics settings, which would undo a gravity set earlier.
        PhysicsFixture::SetUp();
        Physics2D::SetGravity({0, 0});
        // The floor's top is at 0.5, the zone spans y 2.5 to 3.5, and the enemy spans x 4.5 to 5.5
        // and y 0.5 to 1.5. The expected distances below follow from these edges.
        floor_ = MakeBox("Floor", {0, 0}, {20, 1}, false);
        floor_->layer = Layers::NameToLayer("Floor");
        zone_ = MakeBox("Zone", {0, 3}, {2, 1}, false, Rigidbody2D::BodyType::Static, true);
        enemy_ = MakeBox("Enemy", {5, 1}, {1, 1}, true, Rigidbody2D::BodyType::Kinematic);
        enemy_->layer = Layers::NameToLayer("Enemy");
    }
    Object* floor_ = nullptr;
    Object* zone_ = nullptr;
    Object* enemy_ = nullptr;
};

TEST_F(PhysicsQueriesTest, RaycastFindsTheClosestAcceptedCollider) {
    struct Case {
        const char* name;
        Vec2 origin, dir;
        float length;
        uint32_t mask;
        bool triggers;
        const char* hit;  // nullptr: nothing
        float distance;
        Vec2 normal;
    };
    const uint32_t all = Layers::kAllLayers;
    // From y 5 the zone's top is 5 - 3.5 = 1.5 away and the floor's 5 - 0.5 = 4.5, so a ray of
    // length 4 ends at y 1 and misses. Length counts in world units even when the direction is {0,
    // -3}.
    const Case cases[] = {
        {"down to the floor, trigger skipped",
         {0, 5},
         {0, -1},
         10,
         all,
         false,
         "Floor",
         4.5f,
         {0, 1}},
        {"triggers asked for", {0, 5}, {0, -1}, 10, all, true, "Zone", 1.5f, {0, 1}},
        {"direction need not be unit", {0, 5}, {0, -3}, 10, all, false, "Floor", 4.5f, {0, 1}},
        {"too short", {0, 5}, {0, -1}, 4, all, false, nullptr, 0, {}},
        {"mask leaves the floor out",
         {0, 5},
         {0, -1},
         10,
         Layers::GetMask({"Enemy"}),
         false,
         nullptr,
         0,
         {}},
        {"sideways into the enemy",
         {0, 1},
         {1, 0},
         10,
         Layers::GetMask({"Enemy"}),
         false,
         "Enemy",
         4.5f,
         {-1, 0}},
        {"from inside a shape", {0, 0}, {0, -1}, 10, all, false, nullptr, 0, {}},
        {"zero direction", {0, 5}, {0, 0}, 10, all, false, nullptr, 0, {}},
    };
    for (const Case& c : cases) {
        // Set for every case, so that one asking for triggers does not affect those after it.
        Physics2D::SetQueriesHitTriggers(c.triggers);
        RaycastHit2D hit = Physics2D::Raycast(c.origin, c.dir, c.length, c.mask);
        if (!c.hit) {
            EXPECT_FALSE(hit) << c.name;
            continue;
        }
        ASSERT_TRUE(hit) << c.name;
        EXPECT_EQ(hit.collider->GetObject().name, c.hit) << c.name;
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.name;
        // The fraction is relative to the ray's full length: 4.5 of 10 gives 0.45.
        EXPECT_NEAR(hit.fraction, c.distance / c.length, 1e-4f) << c.name;
        EXPECT_NEAR(hit.normal.x, c.normal.x, 1e-4f) << c.name;
        EXPECT_NEAR(hit.normal.y, c.normal.y, 1e-4f) << c.name;
        EXPECT_NEAR(Vec2::Distance(hit.point, c.origin), c.distance, 1e-3f) << c.name;
    }
}

TEST_F(PhysicsQueriesTest, OverlapsHonourMasksAndTriggers) {
    EXPECT_EQ(Physics2D::OverlapCircle({5, 1}, 0.1f), enemy_->GetComponent<Collider2D>());
    EXPECT_EQ(Physics2D::OverlapCircle({5, 1}, 0.1f, Layers::GetMask({"Floor"})), nullptr);
    EXPECT_EQ(Physics2D::OverlapCircle({0, 3}, 0.1f), nullptr);  // only the trigger is there
    // This box spans y 0.45 to 0.65 and dips into the floor, while the next one starts at 0.7 and
    // clears it.
    EXPECT_EQ(Physics2D::OverlapBox({0, 0.55f}, {1, 0.2f}, 0), floor_->GetComponent<Collider2D>());
    EXPECT_EQ(Physics2D::OverlapBox({0, 0.8f}, {1, 0.2f}, 0), nullptr);
    // Turned by 45 degrees, the box reaches (0.5 + 0.1) * 0.707 = 0.42 below its centre, down to
    // about 0.38.
    EXPECT_EQ(Physics2D::OverlapBox({0, 0.8f}, {1, 0.2f}, 45),
              floor_->GetComponent<Collider2D>());  // turned, it reaches down

    // Sorting the names keeps the comparison independent of the order in which colliders are
    // found.
    auto names = [](std::vector<Collider2D*> found) {
        std::vector<std::string> n;
        for (Collider2D* c : found) n.push_back(c->GetObject().name);
        std::sort(n.begin(), n.end());
        return n;
    };
    // The area covers the zone too, which is left out while triggers are not asked for.
    EXPECT_EQ(names(Physics2D::OverlapBoxAll({0, 0}, {20, 8}, 0)),
              (std::vector<std::string>{"Enemy", "Floor"}));
    Physics2D::SetQueriesHitTriggers(true);
    // The circle spans y 0 to 4, touching floor and zone, but reaches only x 2, short of the enemy
    // at 4.5.
    EXPECT_EQ(names(Physics2D::OverlapCircleAll({0, 2}, 2.0f)),
              (std::vector<std::string>{"Floor", "Zone"}));
}

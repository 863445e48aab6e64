#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "AsciiMap.h"
#include "PhysicsFixture.h"
#include "platform/physics/TilemapCollider2D.h"

namespace {
using Lines = std::vector<std::string>;

Lines Sorted(Lines l) {
    std::sort(l.begin(), l.end());
    return l;
}

struct BurstOnEnter : Component {
    void OnTriggerEnter2D(Collider2D&) override { Object::Destroy(&GetObject()); }
};
}  // namespace

class FastTriggerTest : public PhysicsFixture {
  protected:
    Object* Bullet(const std::string& name, Vec2 position, Vec2 velocity) {
        Object* o = Object::Create(name);
        o->transform.localPosition = position;
        auto* rb = o->AddComponent<Rigidbody2D>();
        rb->SetFastTrigger(true);
        rb->SetGravityScale(0);
        rb->SetVelocity(velocity);
        auto* box = o->AddComponent<BoxCollider2D>();
        box->SetSize({0.2f, 0.2f});
        box->SetTrigger(true);
        Probe(o, name == "Bullet" ? "bullet" : name);
        return o;
    }
};

TEST_F(FastTriggerTest, SweepsCatchThinTargetsBetweenStepsWithoutABox2DBody) {
    Probe(MakeBox("Enemy", {5, 0}, {0.1f, 1}, false), "enemy");
    PhysicsWorld::Instance().Flush();
    int box2dBodies = PhysicsWorld::Instance().BodyCount();
    Object* bullet =
        Bullet("Bullet", {0, 0}, {300, 0});  // 6 units a step: it never overlaps at a step's end
    Frames(1);
    EXPECT_EQ(PhysicsWorld::Instance().BodyCount(), box2dBodies);
    EXPECT_EQ(PhysicsWorld::Instance().FastBodyCount(), 1);
    EXPECT_NEAR(bullet->transform.Position().x, 6.0f, 1e-5f);
    ASSERT_EQ(log_.size(), 4u);
    EXPECT_EQ(Sorted({log_[0], log_[1]}),
              (Lines{"bullet TriggerEnter Enemy", "enemy TriggerEnter Bullet"}));
    EXPECT_EQ(Sorted({log_[2], log_[3]}),
              (Lines{"bullet TriggerExit Enemy", "enemy TriggerExit Bullet"}));
    Frames(5);
    EXPECT_EQ(log_.size(), 4u);
}

TEST_F(FastTriggerTest, SolidTileCellsAreEnteredOnTheRightStepAndLeftAfterwards) {
    // A wall in column 5 (x 12.8 .. 15.36); at 1 unit a step the bullet's front reaches it on
    // step 13 and its back leaves it on step 16.
    Object* terrain = Object::Create("Terrain");
    terrain->AddComponent<TilemapCollider2D>()->SetTileMap(
        AsciiMap({".....#....", ".....#....", ".....#...."}));
    Probe(terrain, "terrain");
    Bullet("Bullet", {0, 3.84f}, {50, 0});
    Frames(12);
    EXPECT_TRUE(log_.empty()) << log_.front();
    Frames(1);
    EXPECT_EQ(Sorted(log_), (Lines{"bullet TriggerEnter Terrain", "terrain TriggerEnter Bullet"}));
    log_.clear();
    Frames(2);
    EXPECT_TRUE(log_.empty()) << log_.front();  // still inside the wall
    Frames(1);
    EXPECT_EQ(Sorted(log_), (Lines{"bullet TriggerExit Terrain", "terrain TriggerExit Bullet"}));
}

TEST_F(FastTriggerTest, LayerMatrixAppliesAndFastTriggersIgnoreEachOther) {
    struct Case {
        bool ignoreBulletEnemy;
        size_t lines;
    };
    for (Case c : {Case{false, 4}, Case{true, 0}}) {
        PhysicsWorld::Instance().ResetSettings();
        log_.clear();
        if (c.ignoreBulletEnemy)
            Physics2D::IgnoreLayerCollision(Layers::NameToLayer("Bullet"),
                                            Layers::NameToLayer("Enemy"));
        Object* enemy = MakeBox("Enemy", {5, 0}, {1, 1}, false);
        enemy->layer = Layers::NameToLayer("Enemy");
        Probe(enemy, "enemy");
        Object* a = Bullet("A", {0, 0}, {50, 0});
        a->layer = Layers::NameToLayer("Bullet");
        Object* b = Bullet("B", {10, 0}, {-50, 0});  // meets A head on, and is on Default
        b->layer = Layers::NameToLayer("Projectile");
        Physics2D::IgnoreLayerCollision(Layers::NameToLayer("Projectile"),
                                        Layers::NameToLayer("Enemy"));
        Frames(7);
        // A and B cross each other without a word; B never meets the enemy it ignores.
        for (const std::string& l : log_) {
            EXPECT_EQ(l.find(" B"), std::string::npos) << l;
            EXPECT_EQ(l.find("B "), std::string::npos) << l;
        }
        EXPECT_EQ(log_.size(), c.lines) << c.ignoreBulletEnemy;
        for (Object* o : {enemy, a, b}) Object::Destroy(o);
        Frames(1);
    }
}

TEST_F(FastTriggerTest, FastBodiesFollowVelocityAndGravityLikeBox2DBodies) {
    Object* fast = Bullet("Bullet", {0, 50}, {2, 0});
    fast->GetComponent<Rigidbody2D>()->SetGravityScale(1);
    Object* solid = MakeBox("Solid", {10, 50}, {0.2f, 0.2f}, true);
    solid->GetComponent<Rigidbody2D>()->SetVelocity({2, 0});
    Frames(30);
    Vec2 df = fast->transform.Position() - Vec2{0, 50};
    Vec2 ds = solid->transform.Position() - Vec2{10, 50};
    EXPECT_NEAR(df.x, ds.x, 1e-4f);
    EXPECT_NEAR(df.y, ds.y, 1e-3f);
    EXPECT_LT(df.y, -1.5f);
}

TEST_F(FastTriggerTest, ABulletBurstingInItsCallbackAndADisabledOneLeaveCleanly) {
    Physics2D::SetGravity({0, 0});
    Probe(MakeBox("Zone", {5, 0}, {2, 2}, false, Rigidbody2D::BodyType::Static, true), "zone");
    Object* burst = Bullet("Burst", {0, 0}, {100, 0});
    burst->AddComponent<BurstOnEnter>();
    Ref<Object> burstRef(burst);
    Object* parked = Bullet("Parked", {5, 0.5f}, {0, 0});
    Frames(3);
    EXPECT_FALSE(burstRef);
    EXPECT_EQ(PhysicsWorld::Instance().FastBodyCount(), 1);
    EXPECT_EQ(std::count(log_.begin(), log_.end(), "zone TriggerEnter Burst"), 1);
    EXPECT_EQ(std::count(log_.begin(), log_.end(), "zone TriggerEnter Parked"), 1);
    for (const std::string& l : log_) EXPECT_EQ(l.find("Exit"), std::string::npos) << l;
    log_.clear();
    parked->SetActive(false);
    Frames(1);
    EXPECT_EQ(log_, (Lines{"zone TriggerExit Parked"}));
    EXPECT_EQ(PhysicsWorld::Instance().FastBodyCount(), 0);
}

// The fast path steps from its own copy of a body's settings and shape: every change made
// while the bullet is already flying must reach that copy by the next step.
TEST_F(FastTriggerTest, ChangesMadeInFlightTakeEffectAtTheNextStep) {
    Physics2D::SetGravity({0, -10});
    Probe(MakeBox("High", {20, 3}, {1, 1}, false), "high");
    Object* bullet = Bullet("Bullet", {0, 0}, {50, 0});  // 1 unit a step
    auto* rb = bullet->GetComponent<Rigidbody2D>();
    Frames(3);
    const float x = bullet->transform.Position().x;
    EXPECT_GT(x, 0.5f);
    EXPECT_FLOAT_EQ(bullet->transform.Position().y, 0.0f);

    rb->SetVelocity({0, 50});
    Frames(3);
    EXPECT_NEAR(bullet->transform.Position().x, x, 1e-5f);
    EXPECT_GT(bullet->transform.Position().y, 0.5f);

    rb->SetVelocity({0, 0});
    rb->SetGravityScale(1);
    const float y = bullet->transform.Position().y;
    Frames(3);
    EXPECT_LT(bullet->transform.Position().y, y);
    EXPECT_LT(rb->Velocity().y, -0.1f);  // the falling speed is written back to the body

    // A teleport by the Transform, then a wider box: it now meets the target 2.5 units above
    // its path, which the small box would have missed.
    rb->SetGravityScale(0);
    rb->SetVelocity({50, 0});
    bullet->transform.localPosition = {15, 0.5f};
    bullet->GetComponent<BoxCollider2D>()->SetSize({0.2f, 4.0f});
    log_.clear();
    Frames(10);
    EXPECT_GT(bullet->transform.Position().x, 20.0f);
    EXPECT_NE(std::find(log_.begin(), log_.end(), "high TriggerEnter Bullet"), log_.end());
}

// An alien: a kinematic fast trigger walked by its transform. It pairs as a kinematic Box2D
// sensor would: with the dynamic hero and with dynamic (fast) bullets, never with the ground,
// the tile map or another alien, and gravity does not pull it.
TEST_F(FastTriggerTest, AKinematicFastTriggerMeetsOnlyDynamicBodiesAndIsABulletsTarget) {
    auto alienAt = [&](const std::string& name, Vec2 at) {
        Object* o = Bullet(name, at, {0, 0});
        o->GetComponent<Rigidbody2D>()->SetType(Rigidbody2D::BodyType::Kinematic);
        o->GetComponent<Rigidbody2D>()->SetGravityScale(1);
        o->GetComponent<BoxCollider2D>()->SetSize({1, 1});
        return o;
    };
    Object* alien = alienAt("Alien", {3, 0.5f});
    Object* other = alienAt("Other", {3.5f, 0.5f});              // overlaps the alien
    Probe(MakeBox("Ground", {0, 0}, {40, 1}, false), "ground");  // so do the ground and the tiles
    Object* terrain = Object::Create("Terrain");
    terrain->transform.localPosition = {-10, -1};
    terrain->AddComponent<TilemapCollider2D>()->SetTileMap(AsciiMap({"##########"}));
    Probe(terrain, "terrain");
    Object* hero = MakeBox("Hero", {8, 3}, {1, 2}, true);
    hero->GetComponent<Rigidbody2D>()->SetGravityScale(0);
    Probe(hero, "hero");
    Frames(5);
    EXPECT_TRUE(log_.empty()) << log_.front();
    EXPECT_FLOAT_EQ(alien->transform.Position().y, 0.5f);

    alien->transform.localPosition = {8, 2.5f};  // walked into the hero
    Frames(3);
    EXPECT_EQ(Sorted(log_), (Lines{"Alien TriggerEnter Hero", "hero TriggerEnter Alien"}));
    log_.clear();
    alien->transform.localPosition = {20, 2.5f};
    Frames(1);
    EXPECT_EQ(Sorted(log_), (Lines{"Alien TriggerExit Hero", "hero TriggerExit Alien"}));

    log_.clear();
    Bullet("Shot", {14, 2.5f}, {50, 0});  // 1 unit a step, through the alien and out
    Frames(12);
    EXPECT_EQ(Sorted(log_), (Lines{"Alien TriggerEnter Shot", "Alien TriggerExit Shot",
                                   "Shot TriggerEnter Alien", "Shot TriggerExit Alien"}));

    // Made dynamic where it stands, the other one meets the ground and the tiles, and falls.
    log_.clear();
    other->GetComponent<Rigidbody2D>()->SetType(Rigidbody2D::BodyType::Dynamic);
    Frames(1);
    EXPECT_EQ(Sorted(log_), (Lines{"Other TriggerEnter Ground", "Other TriggerEnter Terrain",
                                   "ground TriggerEnter Other", "terrain TriggerEnter Other"}));
    EXPECT_LT(other->transform.Position().y, 0.5f);
}

// A turned box under a turned, scaled parent is met by its axis-aligned box around its turned
// corners: a shot just inside that box's edge meets it, one just outside does not.
TEST_F(FastTriggerTest, ATurnedKinematicBoxIsMetByTheBoxAroundItsTurnedCorners) {
    Object* parent = Object::Create("Parent");
    parent->transform.localPosition = {10, 0};
    parent->transform.localRotation = 15;
    parent->transform.localScale = {2, 2};
    Object* alien = Bullet("Alien", {0, 0}, {0, 0});
    alien->transform.SetParent(parent);
    alien->transform.localPosition = {0, 0};
    alien->transform.localRotation = 30;  // 45 degrees in the world
    alien->GetComponent<Rigidbody2D>()->SetType(Rigidbody2D::BodyType::Kinematic);
    auto* box = alien->GetComponent<BoxCollider2D>();
    box->SetSize({2, 1});
    const Bounds2D b = box->Bounds();
    ASSERT_NEAR(b.max.x, 10 + 3 * std::sqrt(0.5f), 1e-4f);  // 4 x 2 in the world, turned 45 degrees
    Bullet("Inside", {b.max.x + 0.1f - 0.03f, -10}, {0, 50});
    Bullet("Outside", {b.max.x + 0.1f + 0.03f, -10}, {0, 50});
    Frames(30);
    EXPECT_EQ(Sorted(log_), (Lines{"Alien TriggerEnter Inside", "Alien TriggerExit Inside",
                                   "Inside TriggerEnter Alien", "Inside TriggerExit Alien"}));
}

// Tile maps are found by their own boxes wherever they are placed: a bullet crossing two walls
// of two maps meets each once, in order, and nothing in the open between them.
TEST_F(FastTriggerTest, EachOfSeveralPlacedTileMapsIsMetWhereItStands) {
    for (float x : {20.0f, 40.0f}) {
        Object* terrain = Object::Create(x < 30.0f ? "Near" : "Far");
        terrain->transform.localPosition = {x, -1.0f};
        terrain->AddComponent<TilemapCollider2D>()->SetTileMap(AsciiMap({"#"}));  // x .. x + 2.56
        Probe(terrain, terrain->name);
    }
    Bullet("Bullet", {0, 0}, {50, 0});  // 1 unit a step
    Frames(19);
    EXPECT_TRUE(log_.empty()) << log_.front();
    Frames(25);
    const Lines expected{"bullet TriggerEnter Near", "Near TriggerEnter Bullet",
                         "bullet TriggerExit Near",  "Near TriggerExit Bullet",
                         "bullet TriggerEnter Far",  "Far TriggerEnter Bullet",
                         "bullet TriggerExit Far",   "Far TriggerExit Bullet"};
    ASSERT_EQ(log_.size(), expected.size());
    for (size_t i = 0; i < log_.size(); i += 2)
        EXPECT_EQ(Sorted({log_[i], log_[i + 1]}), Sorted({expected[i], expected[i + 1]})) << i;
}

/*
 * Fires single bullets along a lane at muzzle height and checks what stops them, whom they hurt
 * and which number is shown. SetUp places the shooter and reads the lane height, and the tests
 * then put walls, targets and probes at that height. Probes record what entered them, which shows
 * contact even where nothing else happens. A bullet that bursts stays in the scene for a while
 * before it is destroyed, so tests follow it through a Ref.
 */
#include "FirearmScene.h"
#include "actors/firearm/TrailRenderer.h"
#include "platform/render/WorldText.h"

class BulletTest : public FirearmScene {
  protected:
    void SetUp() override {
        FirearmScene::SetUp();
        Shooter();
        Frames(1);
        // Read after a frame has run with the shooter in place. Everything put in the lane depends
        // on this value, so it must be set before a test builds its scene.
        laneY = Muzzle().Position().y;
    }
    /// A lane object with a probe: a box (or a trigger circle) with a tag.
    EnterProbe* LaneObject(const std::string& name, const std::string& tag, float x, bool trigger,
                           bool moving = false) {
        Object* o = Object::Create(name);
        o->tag = tag;
        o->transform.localPosition = {x, laneY};
        // Only the moving variant gets a body, kinematic so that gravity doesn't pull it out of
        // the lane.
        if (moving) o->AddComponent<Rigidbody2D>()->SetType(Rigidbody2D::BodyType::Kinematic);
        if (trigger) {
            auto* c = o->AddComponent<CircleCollider2D>();
            c->SetRadius(0.4f);
            c->SetTrigger(true);
        } else {
            o->AddComponent<BoxCollider2D>()->SetSize({1.0f, 2.0f});
        }
        return o->AddComponent<EnterProbe>();
    }
    /// Fires once and runs until the bullet has burst (or 2 s).
    Projectile* FireUntilBurst() {
        OneShot();
        std::vector<Projectile*> bullets = Bullets();
        EXPECT_EQ(bullets.size(), 1u);
        if (bullets.empty()) return nullptr;
        Ref<Projectile> bullet(bullets[0]);
        RunUntil([&] { return !bullet || bullet->Burst(); }, 120);
        return bullet.Get();
    }
    // Returns the first match or null, so a number left from an earlier hit must be gone before
    // the next one is looked up.
    static Object* DamageNumber() {
        for (WorldText* t : SceneManager::ActiveScene()->FindObjectsOfType<WorldText>())
            if (t->GetObject().name == "HitPoints") return &t->GetObject();
        return nullptr;
    }

    float laneY = 0.0f;
};

TEST_F(BulletTest, PassesThroughTheHeroLootAndProjectilesAndBurstsOnTheFirstWall) {
    std::vector<EnterProbe*> passed = {LaneObject("OtherHero", "Player", 3.0f, false),
                                       LaneObject("Coin", "Loot", 5.0f, true),
                                       LaneObject("AlienShot", "EnemyProjectile", 7.0f, true, true),
                                       LaneObject("Hint", "TutorialText", 9.0f, true),
                                       LaneObject("StrayBullet", "Projectile", 11.0f, true)};
    Wall({14.0f, laneY}, {1.0f, 6.0f});
    // Stands behind the first wall. An empty probe here shows that the bullet went no further
    // after bursting.
    EnterProbe* farWall = Wall({17.0f, laneY}, {1.0f, 6.0f})->AddComponent<EnterProbe>();

    Projectile* bullet = FireUntilBurst();
    ASSERT_NE(bullet, nullptr);
    ASSERT_TRUE(bullet->Burst());
    for (EnterProbe* p : passed) {
        SCOPED_TRACE(p->GetObject().name);
        // Exactly one entry each: none would mean the bullet missed the object or stopped before
        // it, and two that it entered twice.
        ASSERT_EQ(p->entered.size(), 1u) << "the bullet went through it";
        EXPECT_EQ(p->entered[0], "Bullet");
    }
    EXPECT_TRUE(farWall->entered.empty());

    // Burst at the wall's face: stopped, impact shown, bullet sprite gone, tracer off.
    Vec2 at = bullet->GetTransform().Position();
    // Touching the face, not inside the wall: the centre within a radius before it.
    EXPECT_LE(at.x, 13.5f + 1e-3f);
    EXPECT_GE(at.x, 13.5f - 0.1f - 1e-3f);
    EXPECT_NEAR(at.y, laneY, 0.02f);  // the figure breathes a little
    EXPECT_EQ(bullet->rigidBody2D->Velocity(), Vec2{});
    EXPECT_TRUE(bullet->Impact->ActiveSelf());
    EXPECT_EQ(bullet->GetObject().GetComponent<SpriteRenderer>(), nullptr);
    EXPECT_FALSE(bullet->Trail->GetComponent<TrailRenderer>()->emitting);

    // The object is destroyed while the test is still running, so from here on it is followed
    // through a Ref and not the raw pointer.
    Ref<Projectile> held(bullet);
    double burstAt = Time::time;
    Frames(20);
    EXPECT_NEAR(held->GetTransform().Position().x, at.x, 1e-5f) << "stays where it burst";
    ASSERT_TRUE(RunUntil([&] { return !held; }, 120));
    // The burst and the removal are each noticed only at the end of a frame, hence the tolerance
    // of two frames.
    EXPECT_NEAR(Time::time - burstAt, Projectile::kBurstLifetime, 2.0 / 60.0);
}

TEST_F(BulletTest, OneBulletDamagesOneEnemyOnce) {
    fire_->currentWeaponDamage = 17;
    TestTarget* first = Target("First", {5.0f, laneY});
    TestTarget* second = Target("Second", {30.0f, laneY});
    // Shows later that the bullet really touched this enemy. Without it, an empty hit list could
    // simply mean a miss.
    EnterProbe* secondProbe = second->GetObject().AddComponent<EnterProbe>();

    Projectile* bullet = FireUntilBurst();
    ASSERT_NE(bullet, nullptr);
    ASSERT_EQ(first->hits.size(), 1u);
    EXPECT_EQ(first->hits[0].amount, 17);
    EXPECT_EQ(first->hits[0].type, PlayerDamageType::ProjectileDamage);
    EXPECT_TRUE(first->hits[0].byBullet);
    float burstX = bullet->GetTransform().Position().x;
    // The target at x = 5 is 1 wide, so its face is at 4.5.
    EXPECT_LE(burstX, 4.5f + 1e-3f) << "burst at the enemy's face";
    EXPECT_GE(burstX, 4.5f - 0.1f - 1e-3f);

    // Another enemy walking into the bullet during its burst second takes nothing.
    second->GetTransform().localPosition = bullet->GetTransform().Position();
    Frames(10);
    ASSERT_EQ(secondProbe->entered.size(), 1u) << "the bullet touched it";
    EXPECT_TRUE(second->hits.empty());
    Ref<Projectile> held(bullet);
    ASSERT_TRUE(RunUntil([&] { return !held; }, 120));
    // Checked again after the bullet is gone, so a late second hit on the same enemy would be
    // caught too.
    EXPECT_EQ(first->hits.size(), 1u);
}

// Both cases deal 20 damage and differ only in the collider that is hit. The text shown is 20 for
// the body and half of that, 10, for the weapon part.
struct NumberCase {
    bool throughWeapon;
    const char* shown;
};

TEST_F(BulletTest, TheDamageNumberFloatsAboveTheEnemyForHalfASecond) {
    // A start bonus doubled the bullet's damage; through a "Weapon" part the base damage shows.
    fire_->currentWeaponDamage = 20;
    for (NumberCase c : {NumberCase{false, "20"}, NumberCase{true, "10"}}) {
        SCOPED_TRACE(c.throughWeapon ? "through its weapon" : "direct");
        TestTarget* alien = Target("Alien", {5.0f, laneY - 0.5f});
        if (c.throughWeapon) {
            // With the body's own box removed, the bullet can reach this enemy only through the
            // part built below.
            Object::Destroy(alien->GetObject().GetComponent<BoxCollider2D>());
            Object* part = &alien->GetObject();
            // Each new object becomes the parent of the next, so the loop ends with part at
            // "Weapon", four levels below the alien. A hit there has to find its way up to the
            // enemy.
            for (const char* name : {"Rig", "Arm", "Hand", "Weapon"})
                part = Object::Create(name, part);
            part->tag = "Enemy";
            // Sets the world position, which puts the collider in the lane although the alien
            // itself stands half a unit lower.
            part->transform.SetPosition({5.0f, laneY});
            part->AddComponent<BoxCollider2D>()->SetSize({1.0f, 1.0f});
        }
        Frames(1);
        OneShot();
        // Stops in the frame of the hit, so the number has just appeared and its height and
        // lifetime can be measured from here.
        ASSERT_TRUE(RunUntil([&] { return !alien->hits.empty(); }, 60));
        double hitAt = Time::time;
        ASSERT_EQ(alien->hits.size(), 1u);
        EXPECT_EQ(alien->hits[0].amount, 20);

        Object* number = DamageNumber();
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->GetComponent<WorldText>()->text, c.shown);
        Vec2 p = number->transform.Position();
        EXPECT_FLOAT_EQ(p.x, 5.0f);
        // 1.6 of body sprite plus 0.7 above the enemy, drifting up from there.
        EXPECT_GE(p.y, laneY - 0.5f + 1.6f + 0.7f - 1e-4f);
        // The number starts 1.8 above the lane (-0.5 + 1.6 + 0.7), and the extra 0.1 allows for
        // drift up to this frame.
        EXPECT_LE(p.y, laneY - 0.5f + 1.6f + 0.7f + 0.1f);
        Ref<Object> held(number);
        ASSERT_TRUE(RunUntil([&] { return !held; }, 60));
        EXPECT_NEAR(Time::time - hitAt, Projectile::kDamageNumberLifetime, 2.0 / 60.0);

        Object::Destroy(&alien->GetObject());
        // Lets the old bullet's burst run out, so the second case starts with an empty lane.
        Frames(70);  // the burst bullet goes too
    }
}

/*
 * Launches enemy projectiles directly, with no enemy firing them, and checks what they pass
 * through, what ends them and how a boomerang turns. A shot is instantiated from its prefab and
 * does its work once LaunchProjectile has set its direction, speed and damage. Tests then advance
 * the world and watch the shot through a Ref, which turns false when the object is destroyed.
 */
#include <cmath>

#include "actors/enemies/projectiles/BoomerangProjectile.h"
#include "actors/enemies/projectiles/MonsterProjectile.h"
#include "content/enemies/EnemyProjectiles.h"
#include "platform/physics/BoxCollider2D.h"
#include "support/EnemyWorld.h"

namespace {

using Game::Projectiles::BoomerangProjectile;
using Game::Projectiles::MonsterProjectile;

class ProjectileTest : public EnemyWorld {
  protected:
    // Places the bolt first and launches it second. The returned pointer is only good while the
    // shot lives, so tests that outlast it wrap it in a Ref at once.
    Object* Launch(Vec2 at, Vec2 direction, float speed, int damage = 20) {
        Object* shot = Object::Instantiate(EnemyProjectiles::PlasmaBolt(), nullptr, at);
        shot->GetComponent<MonsterProjectile>()->LaunchProjectile(direction, speed, damage, 1.0f,
                                                                  0.0f);
        return shot;
    }
    // The box is 1 wide, so the face a shot meets lies half a unit before x. It is 6 high around y
    // = 2, covering heights -1 to 5.
    Object* Wall(float x) {
        Object* wall = Object::Create("Wall");
        wall->layer = Layers::NameToLayer("Floor");
        wall->transform.localPosition = {x, 2.0f};
        wall->AddComponent<BoxCollider2D>()->SetSize({1.0f, 6.0f});
        return wall;
    }
};

TEST_F(ProjectileTest, FliesThroughEnemiesCoinsAndShotsAndVanishesOnAWallUnharmed) {
    SpawnStill("enemies/patroller", {4.0f, 0.0f});
    Object* coin = Object::Instantiate(CoinPrefab(), nullptr, {7.0f, 1.0f});
    Launch({9.0f, 1.0f}, {-1.0f, 0.0f}, 0.0f);  // a resting shot in the way
    Object* wall = Wall(12.0f);
    Ref<Object> shot(Launch({1.0f, 1.0f}, {1.0f, 0.0f}, 10.0f));
    // At speed 10 the shot goes from 1 to 10 in 0.9 s, past everything at 4, 7 and 9 but still
    // short of the wall.
    Frames(FramesFor(0.9));  // through the enemy, the coin and the resting shot
    ASSERT_TRUE(shot);
    EXPECT_NEAR(shot->transform.Position().x, 10.0f, 0.25f);
    EXPECT_TRUE(Ref<Object>(coin));
    Seconds(0.3);  // the wall's face is at 11.5
    EXPECT_FALSE(shot);
    EXPECT_TRUE(Ref<Object>(wall));
}

TEST_F(ProjectileTest, AnUnhitShotDisappearsFiveSecondsAfterLaunch) {
    Ref<Object> shot(Launch({0.0f, 3.0f}, {0.0f, 1.0f}, 1.0f));
    Ref<Object> still(Launch({-3.0f, 3.0f}, {}, 0.0f));  // an aimed shot with nothing to aim at
    // Two frames before the five seconds are up both shots must exist, and three frames later, one
    // past the limit, both must be gone.
    Frames(FramesFor(5.0) - 2);
    EXPECT_TRUE(shot);
    EXPECT_TRUE(still);
    EXPECT_NEAR(shot->transform.Position().y, 3.0f + 5.0f, 0.1f);
    Frames(3);
    EXPECT_FALSE(shot);
    EXPECT_FALSE(still);
}

TEST_F(ProjectileTest, HitsTheHeroOnceAndDisappears) {
    Player* hero = SpawnHero(6.0f);
    Frames(30);          // landed
    hero->isHit = true;  // in knock-back: projectiles hurt anyway
    const int before = hero->health;
    Ref<Object> shot(Launch({0.0f, hero->Body()->WorldCenterOfMass().y}, {1.0f, 0.0f}, 12.0f, 33));
    // The 6 units take about half a second at speed 12. The rest of the second would let a
    // repeated hit show up as more than 33 lost.
    Seconds(1.0);
    EXPECT_FALSE(shot);
    EXPECT_EQ(hero->health, before - 33);
}

TEST_F(ProjectileTest, ABoomerangFlyingLeftIsMirroredStartsTiltedUpAndSpinsCounterClockwise) {
    struct Case {
        float direction;
        float startAngle;
        float spinSign;
    };
    for (Case c : {Case{-1.0f, 60.0f, 1.0f}, Case{1.0f, -60.0f, -1.0f}}) {
        Object* shot = Object::Instantiate(EnemyProjectiles::Boomerang(), nullptr, {0.0f, 4.0f});
        auto* b = shot->GetComponent<BoomerangProjectile>();
        // The last argument is 123, yet the expected start angle is 60 towards the flight side, so
        // a boomerang must not take its tilt from that argument.
        b->LaunchProjectile({c.direction, 0.0f}, 5.0f, 10, c.direction, 123.0f);
        EXPECT_FLOAT_EQ(shot->transform.localScale.x, c.direction);
        EXPECT_FLOAT_EQ(shot->transform.Rotation(), c.startAngle);
        Frames(5);  // 0.1 s at 360 degrees a second
        float turned = shot->transform.Rotation() - c.startAngle;
        // Brings the difference into -180 to 180, in case the angle was wrapped. Turning from -60
        // to -96 but read as 264 gives 324, which becomes -36.
        turned = std::remainder(turned, 360.0f);
        EXPECT_NEAR(turned, c.spinSign * 36.0f, 0.01f);
        EXPECT_NEAR(shot->transform.Position().x, c.direction * 0.5f, 0.01f);
        EXPECT_FLOAT_EQ(shot->transform.Position().y, 4.0f);  // a straight path
        Object::Destroy(shot);
        Frames(1);
    }
}

}  // namespace

/*
 * Pins down the timing, direction, number and damage of enemy attacks by stepping a small world
 * frame by frame. Most tests spawn an enemy, replace its attack list with a single attack through
 * Armed, then wait out the wind-up and inspect the projectiles found by name. The lunge is
 * measured through the enemy's own movement instead, and the damage test reads the spawned
 * configuration. The expected numbers rest on a step of 0.02 s, so 0.1 s is 5 frames.
 */
#include <cmath>

#include "actors/enemies/projectiles/MonsterProjectile.h"
#include "content/enemies/EnemyProjectiles.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Log.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/EnemyWorld.h"

namespace {

using Game::Models::EnemyAttack;
using Game::Models::ShootingType;
using Game::Projectiles::MonsterProjectile;

/// An enemy whose only attack is one kind, firing plasma bolts; it attacks on its first frame.
EnemyController* Armed(EnemyController* e, ShootingType kind, int halfArc = 0) {
    // Damage 9 and speed 6 are the values the tests below look for on the projectiles.
    EnemyAttack a;
    a.attackType = kind;
    a.attackProjectile = EnemyProjectiles::PlasmaBolt();
    a.projectileSpeed = 6.0f;
    a.halfArcProjectilesNum = halfArc;
    a.damage = 9;
    // Read from the enemy's own first attack before the list is replaced, so the enemy must come
    // with at least one.
    a.headRenderer = e->enemyConfig.enemyAttacks.front().headRenderer;
    e->enemyConfig.enemyAttacks = {a};
    // Below zero, so even an enemy that has waited no time at all is past its cooldown.
    e->enemyConfig.waitSecondsBetweenShots = -1.0f;
    return e;
}

// A half arc of N gives N + 1 shots, with x going from -1 to 1 in steps of 2/N and y = 1 - |x|.
// For N = 4 the second shot has x = -0.5 and y = 0.5; N = 0 leaves just the shot to the left.
struct ArcCase {
    int halfArc;
    std::vector<Vec2> directions;  // before normalising
};

class HalfArcTest : public EnemyWorld, public ::testing::WithParamInterface<ArcCase> {};

TEST_P(HalfArcTest, FansFromLeftThroughUpToRightWhateverTheFacing) {
    const ArcCase c = GetParam();
    EnemyController* e =
        Armed(SpawnStill("enemies/shooter", {0.0f, 0.0f}), ShootingType::ShootHalfArc, c.halfArc);
    e->enemyState.direction = -1.0f;  // facing right makes no difference
    Frames(1);
    // The attack has begun, but its wind-up holds the shots back.
    EXPECT_TRUE(Named("Half-arc projectile").empty());
    ASSERT_TRUE(RunUntil([&] { return !Named("Half-arc projectile").empty(); }, FramesFor(0.6)));
    std::vector<Object*> shots = Named("Half-arc projectile");
    // Checked as soon as the first shot is seen, so the whole fan has to appear in the same frame.
    ASSERT_EQ(shots.size(), c.directions.size());
    // Shots and directions are paired by index, so the order matters: left first, right last.
    for (size_t i = 0; i < shots.size(); ++i) {
        auto* p = shots[i]->GetComponent<MonsterProjectile>();
        const Vec2 want = c.directions[i].Normalized();
        EXPECT_NEAR(p->normalizedVelocity.x, want.x, 1e-5f) << i;
        EXPECT_NEAR(p->normalizedVelocity.y, want.y, 1e-5f) << i;
        EXPECT_EQ(p->damage, 9);
        const Vec2 v = shots[i]->GetComponent<Rigidbody2D>()->Velocity();
        // The directions differ in length before normalising, (-0.5, 0.5) being about 0.71 long,
        // but each shot must still fly at the full speed of 6.
        EXPECT_NEAR(v.Length(), 6.0f, 1e-4f);
        // The factor turns radians into degrees: a shot to the left is turned by 180, one straight
        // up by 90.
        EXPECT_NEAR(shots[i]->transform.Rotation(), std::atan2(want.y, want.x) * 57.2957795f,
                    1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fans, HalfArcTest,
    ::testing::Values(ArcCase{4, {{-1, 0}, {-0.5f, 0.5f}, {0, 1}, {0.5f, 0.5f}, {1, 0}}},
                      ArcCase{6,
                              {{-1, 0},
                               {-2 / 3.f, 1 / 3.f},
                               {-1 / 3.f, 2 / 3.f},
                               {0, 1},
                               {1 / 3.f, 2 / 3.f},
                               {2 / 3.f, 1 / 3.f},
                               {1, 0}}},
                      ArcCase{0, {{-1, 0}}}));

using EnemyAttackTest = EnemyWorld;

TEST_F(EnemyAttackTest, TheLungeDashesAtFiveTimesSpeedForATenthOfASecond) {
    // Far to the left, so the chaser has someone to run at and does not reach him during the test.
    Player* hero = SpawnHero(-20.0f);
    (void)hero;
    EnemyController* e = Spawn("enemies/chaser", {0.0f, 0.0f}, {}, {});
    e->enemyConfig.speed = 2.0f;
    // With a cooldown of 100 s, setting the timer to 200 below starts the lunge on a chosen frame,
    // and no second one falls into the measured second.
    e->enemyConfig.waitSecondsBetweenShots = 100.0f;
    Frames(1);  // set up, one ordinary step towards the hero
    e->enemyState.timeSinceLastAttack = 200.0f;
    Frames(1);  // the lunge starts: no step this frame
    ASSERT_TRUE(e->enemyState.isShooting);
    EXPECT_EQ(e->_animator->GetInteger("State"), int(MonsterState::Ready));
    EXPECT_EQ(e->_animator->TriggerCount("Attack"), 1);
    std::vector<float> steps;
    for (int i = 0; i < FramesFor(1.0); ++i) {
        const float before = e->GetTransform().Position().x;
        Frames(1);
        // Old position minus new, so a step to the left, towards the hero, counts as positive.
        steps.push_back(before - e->GetTransform().Position().x);
    }
    // 0.6 s wind-up still, 0.1 s dash at 2 x 5 units/s, 0.1 s strike still, then walking
    // (each phase within a frame of its length).
    size_t i = 0;
    while (i < steps.size() && steps[i] == 0.0f) ++i;
    // 0.6 s at 0.02 s a frame is 30 frames.
    EXPECT_NEAR(static_cast<double>(i), 30.0, 1.0);
    // A dash step is 2 x 5 x 0.02 = 0.2 units and a walking step 2 x 0.02 = 0.04, so the limit of
    // 0.1 tells them apart.
    const size_t dash = i;
    while (i < steps.size() && steps[i] > 0.1f) EXPECT_NEAR(steps[i++], 0.2f, 1e-4f);
    EXPECT_NEAR(static_cast<double>(i - dash), 5.0, 1.0);
    const size_t strike = i;
    while (i < steps.size() && steps[i] == 0.0f) ++i;
    EXPECT_NEAR(static_cast<double>(i - strike), 5.0, 1.0);
    // At most 31 + 6 + 6 frames have gone by here, so these five reads stay within the 50 recorded
    // steps.
    for (int k = 0; k < 5; ++k, ++i) EXPECT_NEAR(steps[i], 0.04f, 1e-4f) << i;
    // The dash must not leave its higher speed behind in the configuration.
    EXPECT_FLOAT_EQ(e->enemyConfig.speed, 2.0f);
    // One trigger was counted when the lunge began; the second comes during the lunge.
    EXPECT_EQ(e->_animator->TriggerCount("Attack"), 2);
    // A lunge does finish and clears the current attack, unlike the single shot tested below.
    EXPECT_EQ(e->attackType, nullptr);
}

class HorizontalShotTest : public EnemyWorld, public ::testing::WithParamInterface<float> {};

TEST_P(HorizontalShotTest, FliesTheWayTheEnemyFacesMirroredByMinusItsDirection) {
    const float direction = GetParam();  // +1 faces left
    EnemyController* e =
        Armed(SpawnStill("enemies/shooter", {0.0f, 0.0f}), ShootingType::SimpleHorizontalShots);
    Log::Capture log;
    Frames(1);
    // Set only after the first frame, when the attack is already under way.
    e->enemyConfig.waitSecondsBetweenShots = 1e9f;  // just this one attack
    // Changed during the wind-up, so the shot has to take the facing at the moment it leaves, not
    // the one at the start of the attack.
    e->enemyState.direction = direction;
    e->Turn();
    EXPECT_EQ(e->_animator->GetInteger("State"), int(MonsterState::Shoot));
    ASSERT_TRUE(RunUntil([&] { return !Named("Simple horizontal shot projectile").empty(); },
                         FramesFor(0.6)));
    std::vector<Object*> shots = Named("Simple horizontal shot projectile");
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(log.Count("Launched"), 1);
    const float x0 = shots[0]->transform.Position().x;
    EXPECT_EQ(shots[0]->transform.localScale.x, -direction);
    Frames(10);
    // Ten frames are 0.2 s, so the shot covers 1.2 units, to the left for a direction of +1.
    EXPECT_NEAR(shots[0]->transform.Position().x - x0, -direction * 6.0f * 0.2f, 0.05f);
    // A single shot never finishes: it stays the current attack, but the enemy moves again.
    Seconds(0.6);
    EXPECT_FALSE(e->enemyState.isShooting);
    EXPECT_NE(e->attackType, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Facings, HorizontalShotTest, ::testing::Values(1.0f, -1.0f));

struct KindCase {
    ShootingType kind;
    const char* projectileName;
    int shotsAfterOneSecond;  // 1.2 s in fact: the triple's three are out by 0.92 s
};

class AttackKindTest : public EnemyWorld, public ::testing::WithParamInterface<KindCase> {};

TEST_P(AttackKindTest, EachKindFiresItsShots) {
    const KindCase c = GetParam();
    SpawnHero(-6.0f);
    // Armed without an arc count leaves it at 0, which is why the half-arc kind is expected to
    // fire a single shot.
    EnemyController* e = Armed(SpawnStill("enemies/shooter", {2.0f, 0.0f}), c.kind);
    (void)e;
    Seconds(1.2);
    EXPECT_EQ(Named(c.projectileName).size(), static_cast<size_t>(c.shotsAfterOneSecond));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, AttackKindTest,
    ::testing::Values(
        KindCase{ShootingType::SimpleHorizontalShots, "Simple horizontal shot projectile", 1},
        KindCase{ShootingType::MultipleAttacks, "Simple horizontal shot projectile", 1},
        KindCase{ShootingType::TripleHorizontalShot, "Simple horizontal shot projectile", 3},
        KindCase{ShootingType::ShootAtPlayer, "Shoot at target projectile", 1},
        KindCase{ShootingType::ShootHalfArc, "Half-arc projectile", 1},
        // Outside what the records may hold: still the simple shots (and logged, below).
        KindCase{static_cast<ShootingType>(9), "Simple horizontal shot projectile", 1}));

TEST_F(EnemyAttackTest, AKindNoRecordCanHoldIsLoggedOnceWithItsEnemy) {
    SpawnHero(-6.0f);
    EnemyController* e =
        Armed(SpawnStill("enemies/shooter", {2.0f, 0.0f}), static_cast<ShootingType>(9));
    // The log line is expected to carry this name, so it is set before the first frame runs.
    e->GetObject().name = "Gunner at 2";
    Log::Capture log;
    // The simple shots end after 1 s, so the enemy attacks again and again in 2.5 s.
    Seconds(2.5);
    // At least two launches show that the odd kind came up repeatedly, which gives the single log
    // line below its meaning.
    EXPECT_GE(log.Count("Launched"), 2);
    // The short text rules out a second line in other words, the full text fixes what the one line
    // says.
    EXPECT_EQ(log.Count("attack kind 9"), 1);
    EXPECT_EQ(log.Count("Gunner at 2: attack kind 9 is not an authored kind"), 1);
}

TEST_F(EnemyAttackTest, AnAimedShotFliesAtTheHerosCentre) {
    Player* hero = SpawnHero(-6.0f);
    EnemyController* e =
        Armed(SpawnStill("enemies/jumper", {4.0f, 0.0f}), ShootingType::ShootAtPlayer);
    ASSERT_TRUE(
        RunUntil([&] { return !Named("Shoot at target projectile").empty(); }, FramesFor(0.6)));
    std::vector<Object*> shots = Named("Shoot at target projectile");
    ASSERT_EQ(shots.size(), 1u);
    auto* p = shots[0]->GetComponent<MonsterProjectile>();
    // Measured once the shot is out, not when it was fired; the tolerance of 0.02 leaves room for
    // small movements in between.
    const Vec2 muzzle = e->enemyConfig.headRenderer->Bounds().Center();
    const Vec2 want = (hero->Body()->WorldCenterOfMass() - muzzle).Normalized();
    EXPECT_NEAR(p->normalizedVelocity.x, want.x, 0.02f);
    EXPECT_NEAR(p->normalizedVelocity.y, want.y, 0.02f);
    // This shot flies left, where a horizontal one would have a negative scale.
    EXPECT_GT(shots[0]->transform.localScale.x, 0.0f);  // aimed shots are never mirrored
}

TEST_F(EnemyAttackTest, EveryAttackDealsTheEntrysDamage) {
    // The last three arguments are health, damage and coins.
    EnemyController* e = Spawn("enemies/shooter", {0.0f, 0.0f}, {}, {}, 80, 23, 4);
    ASSERT_EQ(e->enemyConfig.enemyAttacks.size(), 3u);
    // The entry's 23 has to reach all three attacks, not just the contact damage.
    for (const EnemyAttack& a : e->enemyConfig.enemyAttacks) EXPECT_EQ(a.damage, 23);
    EXPECT_EQ(e->enemyConfig.enemyDamage, 23);
    EXPECT_EQ(e->enemyConfig.health, 80);
    EXPECT_EQ(e->enemyState.health, 80);
    EXPECT_EQ(e->enemyConfig.coinsDropped, 4);
}

}  // namespace

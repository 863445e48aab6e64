#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "actors/enemies/projectiles/BaseProjectile.h"
#include "content/enemies/EnemyProjectiles.h"
#include "platform/anim/SkeletonAnimation.h"
#include "support/EnemyWorld.h"

// The Frozen and Lava Planet aliens and bosses, each alone with the hero in a small world: it
// moves the way its record's movement says and every attack of its record fires what the
// record names, the bosses aiming their heads and cannons at the hero first.
namespace {

using Game::Models::EnemyConfig;
using Game::Models::ShootingType;

const char* const kNewKinds[] = {"enemies/shardback", "enemies/tusker",     "enemies/cinder",
                                 "enemies/magmaw",    "enemies/frost_boss", "enemies/lava_boss"};

class NewAlienKindTest : public EnemyWorld, public ::testing::WithParamInterface<const char*> {
  protected:
    const AlienKindParameters& Record() const {
        const AlienKindParameters* kind = AlienKindRecords().Find(GetParam());
        EXPECT_NE(kind, nullptr);
        return *kind;
    }
    /// Enough health that the hero's own fire never ends a test early.
    EnemyController* SpawnTough(Vec2 at, Vec2 wp1, Vec2 wp2, std::vector<Vec2> path = {}) {
        return Spawn(GetParam(), at, wp1, wp2, 1000000, 10, 5, std::move(path));
    }
    std::vector<Object*> Shots() const {
        std::vector<Object*> out;
        for (Object* o : Tagged("EnemyProjectile"))
            if (!o->IsDestroyed()) out.push_back(o);
        return out;
    }
};

TEST_P(NewAlienKindTest, MovesAsItsRecordSays) {
    const AlienKindParameters& kind = Record();
    SpawnHero(-12.0f);
    const Vec2 start{0.0f, 0.0f};
    EnemyController* e = nullptr;
    switch (static_cast<EnemyConfig::MovementType>(kind.movementType)) {
        case EnemyConfig::MovementType::MoveTowardsPlayer: {
            e = SpawnTough(start, start, start);
            e->enemyConfig.waitSecondsBetweenShots = 1e9f;
            Frames(2);
            const float x0 = e->GetTransform().Position().x;
            Seconds(1.0);
            const Vec2 p = e->GetTransform().Position();
            // Straight for the hero at its speed, never leaving the ground.
            EXPECT_NEAR(x0 - p.x, kind.speed, kind.speed * 0.05f);
            EXPECT_FLOAT_EQ(p.y, start.y);
            EXPECT_EQ(e->enemyState.direction, 1.0f);
            break;
        }
        case EnemyConfig::MovementType::DefaultMovementBetweenWaypoints: {
            e = SpawnTough(start, {-3.0f, 0.0f}, {3.0f, 0.0f});
            e->enemyConfig.waitSecondsBetweenShots = 1e9f;
            float lowest = 0.0f, highest = 0.0f;
            ASSERT_TRUE(RunUntil(
                [&] {
                    const float x = e->GetTransform().Position().x;
                    lowest = std::min(lowest, x);
                    highest = std::max(highest, x);
                    return highest > 2.9f;
                },
                FramesFor(12.0 / kind.speed + 1.0)));
            EXPECT_LT(lowest, -2.9f);  // first to waypoint 1, then back to waypoint 2
            EXPECT_FLOAT_EQ(e->GetTransform().Position().y, start.y);
            EXPECT_EQ(e->enemyState.direction, -1.0f);
            break;
        }
        case EnemyConfig::MovementType::MoveOrJumpBetweenWaypoints: {
            const std::vector<Vec2> path{{-2.0f, 0.0f}, {-5.0f, 3.0f}, {-8.0f, 0.0f}};
            e = SpawnTough(start, start, start, path);
            e->enemyConfig.waitSecondsBetweenShots = 1e9f;
            ASSERT_TRUE(RunUntil([&] { return e->enemyState.isJumping; },
                                 FramesFor(2.0 / kind.speed + 1.0)));
            // Up to the ledge in one flight lasting what its record's jump time makes of it.
            float apex = 0.0f;
            ASSERT_TRUE(RunUntil(
                [&] {
                    apex = std::max(apex, e->GetTransform().Position().y);
                    return e->enemyState.currentWaypointId == 2;
                },
                FramesFor(3.0 * kind.timeFromLowToHighJump + 1.0)));
            EXPECT_GT(apex, 3.5f);
            // It landed on the ledge's point and, the next point lying three below, leapt
            // down again in the same frame.
            EXPECT_LT((e->GetTransform().Position() - path[1]).Length(), 0.15f);
            EXPECT_TRUE(e->enemyState.isJumping);
            break;
        }
    }
    ASSERT_NE(e, nullptr);
}

TEST_P(NewAlienKindTest, EveryAttackOfItsRecordFiresWhatTheRecordNames) {
    const AlienKindParameters& kind = Record();
    Player* hero = SpawnHero(-6.0f);
    Frames(30);  // the hero lands
    for (size_t i = 0; i < kind.enemyAttacks.size(); ++i) {
        const AlienAttackParameters& record = kind.enemyAttacks[i];
        SCOPED_TRACE(std::to_string(i) + ": attack kind " + std::to_string(record.attackType));
        EnemyController* e = SpawnTough({2.0f, 0.0f}, {2.0f, 0.0f}, {2.0f, 0.0f});
        auto& attacks = e->enemyConfig.enemyAttacks;
        attacks = {attacks[i]};
        e->enemyConfig.waitSecondsBetweenShots = -1.0f;
        ASSERT_TRUE(RunUntil([&] { return e->enemyState.isShooting; }, 5));
        e->enemyConfig.waitSecondsBetweenShots = 1e9f;  // just this one attack

        const auto type = static_cast<ShootingType>(record.attackType);
        const float startSpeed = e->enemyConfig.speed;
        float fastest = startSpeed;
        float headTurned = 0.0f;
        Bone* head = nullptr;
        if (type == ShootingType::AimAndShootAtPlayer) {
            auto* skeleton = e->GetObject().GetComponent<SkeletonAnimation>();
            ASSERT_NE(skeleton, nullptr);
            head = skeleton->skeleton.FindBone("Head");
            ASSERT_NE(head, nullptr);
        }
        const float headStart = head ? head->rotation : 0.0f;
        // Shots are noted as they leave: some meet the floor or the hero soon after.
        struct Shot {
            Ref<Object> object;
            std::string name, sprite;
            int damage = 0;
            Vec2 direction;
            Vec2 on;  // a point of its flight, a step after it was seen
            bool placed = false;
        };
        std::vector<Shot> shots;
        auto seen = [&](Object* o) {
            for (const Shot& r : shots)
                if (r.object.Get() == o) return true;
            return false;
        };
        for (int f = 0; f < FramesFor(2.2); ++f) {
            Frames(1);
            fastest = std::max(fastest, e->enemyConfig.speed);
            if (head && e->enemyState.isAiming)
                headTurned = std::max(headTurned, std::fabs(head->rotation - headStart));
            for (Shot& shot : shots)
                if (Object* o = shot.object.Get(); o && !shot.placed) {
                    shot.on = o->transform.Position();
                    shot.placed = true;
                }
            for (Object* o : Shots()) {
                if (seen(o)) continue;
                auto* p = o->GetComponent<Game::Projectiles::BaseProjectile>();
                shots.push_back({o, o->name, o->GetComponent<SpriteRenderer>()->sprite, p->damage,
                                 p->normalizedVelocity});
            }
        }

        size_t want = 0;
        const char* name = "";
        switch (type) {
            case ShootingType::ShootAtPlayer:
            case ShootingType::AimAndShootAtPlayer:
                want = 1;
                name = "Shoot at target projectile";
                break;
            case ShootingType::ShootHalfArc:
                want = static_cast<size_t>(record.halfArcProjectilesNum) + 1;
                name = "Half-arc projectile";
                break;
            case ShootingType::TripleHorizontalShot:
                want = 3;
                name = "Simple horizontal shot projectile";
                break;
            case ShootingType::DoubleAnimationAttack:
                break;
            default:
                want = 1;
                name = "Simple horizontal shot projectile";
        }
        ASSERT_EQ(shots.size(), want);
        if (want > 0) {
            Object* shape = Object::Instantiate(EnemyProjectiles::ById(record.attackProjectile.id));
            for (const Shot& shot : shots) {
                EXPECT_EQ(shot.name, name);
                EXPECT_EQ(shot.sprite, shape->GetComponent<SpriteRenderer>()->sprite);
                EXPECT_EQ(shot.damage, 10);
            }
            Object::Destroy(shape);
        }
        if (type == ShootingType::DoubleAnimationAttack) {
            // The lunge: a dash at five times its speed, then its own speed again.
            EXPECT_FLOAT_EQ(fastest, startSpeed * 5.0f);
            EXPECT_FLOAT_EQ(e->enemyConfig.speed, startSpeed);
            EXPECT_EQ(e->_animator->TriggerCount("Attack"), 2);
        }
        if (type == ShootingType::AimAndShootAtPlayer || type == ShootingType::ShootAtPlayer) {
            // Straight at the hero's middle (the hero stands still on the floor): its line of
            // flight passes through it.
            const Shot& shot = shots.front();
            ASSERT_TRUE(shot.placed);
            const Vec2 to = hero->Body()->WorldCenterOfMass() - shot.on;
            EXPECT_NEAR(to.x * shot.direction.y - to.y * shot.direction.x, 0.0f, 0.1f);
            EXPECT_LT(shot.direction.x, -0.5f);
        }
        if (head) {
            EXPECT_GT(headTurned, 5.0f);  // the skull turned towards the hero before the shot
            EXPECT_EQ(e->enemyState.direction, 1.0f);
            EXPECT_FALSE(e->enemyState.isAiming);
        }
        Object::Destroy(&e->GetObject());
        for (const Shot& shot : shots)
            if (Object* o = shot.object.Get()) Object::Destroy(o);
        Frames(1);
    }
    EXPECT_GT(hero->health, 0);
}

INSTANTIATE_TEST_SUITE_P(FrozenAndLava, NewAlienKindTest, ::testing::ValuesIn(kNewKinds),
                         [](const auto& info) {
                             std::string name = info.param;
                             return name.substr(name.find('/') + 1);
                         });

}  // namespace

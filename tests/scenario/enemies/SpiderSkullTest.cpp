/*
 * Checks how a boss turns its head and gun towards the hero before an aimed shot, and what the
 * shot then does. The fixture leaves the boss one attack and holds the hero in the air, so the
 * target moves only when a test moves it. StartAim begins that attack, and the tests then step
 * frame by frame, reading bone rotations and enemyState. Bone angles ease towards the target by a
 * share of aimSpeed x frame time, take the shorter way round and snap when that share exceeds one.
 */
#include <cmath>

#include "actors/enemies/attacks/SpiderSkull.h"
#include "actors/enemies/projectiles/MonsterProjectile.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/EnemyWorld.h"

namespace {

using Game::Models::ShootingType;

/// At 30 frames a second, so that aimSpeed 3 closes a tenth of the angle each late step.
class SpiderSkullTest : public EnemyWorld {
  protected:
    SpiderSkullTest() : EnemyWorld(1.0 / 30.0) {}

    void SetUp() override {
        EnemyWorld::SetUp();
        hero_ = SpawnHero(-8.0f);
        boss_ = SpawnStill("enemies/skull_boss", {0.0f, 0.0f});
        auto& attacks = boss_->enemyConfig.enemyAttacks;
        // Leaves only the first attack, so the one that StartAim triggers is sure to be the aimed
        // shot.
        attacks = {attacks[0]};
        ASSERT_EQ(attacks[0].attackType, ShootingType::AimAndShootAtPlayer);
        Frames(20);  // the hero lands
        // Gravity is cut only after the landing. From then on the hero keeps its place, so the
        // target angle is constant between frames.
        hero_->Body()->SetGravityScale(0.0f);
        hero_->Body()->SetVelocity({});
        skeleton_ = &boss_->GetObject().GetComponent<SkeletonAnimation>()->skeleton;
        head_ = skeleton_->FindBone("Head");
        gun_ = skeleton_->FindBone("HandGun");
    }
    // Makes an attack due, runs the single frame that starts it, then raises the wait again so
    // that no second attack follows.
    void StartAim() {
        boss_->enemyState.timeSinceLastAttack = 1e9f;
        boss_->enemyConfig.waitSecondsBetweenShots = 0.0f;
        Frames(1);
        boss_->enemyConfig.waitSecondsBetweenShots = 1e9f;
        ASSERT_TRUE(boss_->enemyState.isAiming);
    }

    Player* hero_ = nullptr;
    EnemyController* boss_ = nullptr;
    Skeleton* skeleton_ = nullptr;
    Bone* head_ = nullptr;
    Bone* gun_ = nullptr;
};

TEST_F(SpiderSkullTest, EachLateStepClosesATenthOfTheRemainingAngle) {
    StartAim();
    // Track 0 is empty during the aim. The walk clip has to come back when the attack ends, as the
    // last test checks.
    EXPECT_EQ(boss_->GetObject().GetComponent<SkeletonAnimation>()->State().GetCurrent(0), nullptr);
    std::vector<float> heads{head_->rotation}, guns{gun_->rotation};
    for (int i = 0; i < 12; ++i) {
        Frames(1);
        heads.push_back(head_->rotation);
        guns.push_back(gun_->rotation);
    }
    // The target angle isn't needed. If each step closes a tenth, a remaining 100 shrinks to 90
    // and 81, so the steps 10, 9 and 8.1 keep a ratio of 0.9.
    for (size_t i = 1; i + 1 < heads.size(); ++i) {
        // Guards the division below, since a head that has stopped would make the ratio
        // meaningless.
        ASSERT_GT(std::fabs(heads[i] - heads[i - 1]), 1e-3f);
        EXPECT_NEAR((heads[i + 1] - heads[i]) / (heads[i] - heads[i - 1]), 0.9f, 1e-3f) << i;
        EXPECT_NEAR((guns[i + 1] - guns[i]) / (guns[i] - guns[i - 1]), 0.9f, 1e-3f) << i;
    }
    // The drawn parts follow their bones.
    EXPECT_FLOAT_EQ(boss_->GetObject().FindChild("HeadPart")->transform.localRotation,
                    head_->WorldRotation());
    EXPECT_FLOAT_EQ(boss_->GetObject().FindChild("Gun")->transform.localRotation,
                    gun_->WorldRotation());
}

TEST_F(SpiderSkullTest, SnapsAboveOneAndTurnsTheShortWay) {
    boss_->enemyConfig.aimSpeed = 100.0f;  // aimSpeed x frame time above 1
    StartAim();
    Frames(1);
    // 100 / 30 is about 3.3, so the step is capped at the full angle, and an unchanged head in the
    // next frame proves it had arrived.
    const float target = head_->rotation;
    Frames(1);
    EXPECT_FLOAT_EQ(head_->rotation, target);  // on target from the first step
    boss_->enemyConfig.aimSpeed = 3.0f;
    struct Case {
        float away;
        float step;
    };
    for (Case c :
         {Case{170.0f, 17.0f}, Case{190.0f, -17.0f}, Case{-170.0f, -17.0f}, Case{350.0f, -1.0f}}) {
        // The aim continues from this stored angle, so writing it sets the starting point. For 190
        // the short way is -170, and a tenth of that is -17; for 350 it is -10, giving -1.
        boss_->enemyState.prevAngleHead = target - c.away;
        Frames(1);
        EXPECT_NEAR(head_->rotation - (target - c.away), c.step, 1e-3f) << c.away;
    }
}

TEST_F(SpiderSkullTest, FacesTheHeroWhileItJumpsOverAndShootsWhereItWasAimedAt) {
    StartAim();
    Frames(5);
    EXPECT_EQ(boss_->enemyState.direction, 1.0f);
    EXPECT_GT(boss_->GetTransform().localScale.x, 0.0f);
    hero_->GetTransform().SetPosition({6.0f, 3.0f});  // over the boss to its right
    Frames(2);
    EXPECT_EQ(boss_->enemyState.direction, -1.0f);
    EXPECT_LT(boss_->GetTransform().localScale.x, 0.0f);
    ASSERT_TRUE(
        RunUntil([&] { return !Named("Shoot at target projectile").empty(); }, FramesFor(1.6)));
    Object* shot = Named("Shoot at target projectile").front();
    // Read in the frame where the shot is first found, before the boss can move on and shift the
    // head away from the firing point.
    const Vec2 muzzle = boss_->enemyConfig.headRenderer->Bounds().Center();
    const Vec2 want = (boss_->enemyState.aimTarget - muzzle).Normalized();
    const Vec2 got = shot->GetComponent<Game::Projectiles::MonsterProjectile>()->normalizedVelocity;
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
    // The hero was moved to x = 6 during the aim, so the shot has to use its new place and not the
    // one where aiming began.
    EXPECT_NEAR(boss_->enemyState.aimTarget.x, hero_->Body()->WorldCenterOfMass().x, 1e-3f);
    // The attack ends half a second later and the boss walks again.
    ASSERT_TRUE(RunUntil([&] { return !boss_->enemyState.isAiming; }, FramesFor(0.6)));
    EXPECT_FALSE(boss_->enemyState.isShooting);
    const auto* walking =
        boss_->GetObject().GetComponent<SkeletonAnimation>()->State().GetCurrent(0);
    ASSERT_NE(walking, nullptr);
    EXPECT_EQ(walking->name, "Walk");
}

}  // namespace

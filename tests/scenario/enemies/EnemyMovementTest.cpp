/*
 * Steps single enemies through a small world and checks how they patrol, chase, jump and follow a
 * path. Each test spawns an enemy with its waypoints, then overrides its config before the first
 * frame runs. The attack wait of 1e9 seconds keeps shooting out of the way, so position and
 * enemyState reflect movement alone. Patrolling and chasing must leave the height untouched, while
 * a path may change it by walking or by a computed jump. Direction 1 means facing left throughout.
 */
#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"
#include "support/EnemyWorld.h"

namespace {

using EnemyMovementTest = EnemyWorld;

// With a limit of 0.2 a frame, a target 0.15 away is reached exactly (9.85), one 0.2 away is just
// reached, and one 0.35 away leaves the enemy at 9.8, still short of it.
struct StepCase {
    float distance;  // from the patrol target
    float expectedX;
};

class PatrolStepTest : public EnemyWorld, public ::testing::WithParamInterface<StepCase> {};

TEST_P(PatrolStepTest, AStepNeverOvershootsItsTarget) {
    // Speed 10 at 0.02 s a frame: at most 0.2 units a frame.
    const StepCase c = GetParam();
    EnemyController* e =
        Spawn("enemies/patroller", {10.0f, 0.0f}, {10.0f - c.distance, 0.0f}, {30.0f, 0.0f});
    e->enemyConfig.speed = 10.0f;
    e->enemyConfig.waitSecondsBetweenShots = 1e9f;
    Frames(1);
    EXPECT_FLOAT_EQ(e->GetTransform().Position().x, c.expectedX);
    EXPECT_FLOAT_EQ(e->GetTransform().Position().y, 0.0f);
    EXPECT_EQ(e->enemyState.direction, 1.0f);  // walking left
}

INSTANTIATE_TEST_SUITE_P(Distances, PatrolStepTest,
                         ::testing::Values(StepCase{0.15f, 9.85f}, StepCase{0.2f, 9.8f},
                                           StepCase{0.35f, 9.8f}));

TEST_F(EnemyMovementTest, PatrolRunsBetweenThePointsAtItsOwnHeightAndFacesItsWay) {
    // The waypoints lie at heights 7 and -3 while the enemy stands at 2.5, so any use of a
    // waypoint's y would show in the height check.
    EnemyController* e = Spawn("enemies/patroller", {10.0f, 2.5f}, {8.0f, 7.0f}, {12.0f, -3.0f});
    e->enemyConfig.speed = 4.0f;
    e->enemyConfig.waitSecondsBetweenShots = 1e9f;
    float minX = 1e9f, maxX = -1e9f;
    // At speed 4 this covers 16 units: 2 to the left point, then three full crossings of 4 and
    // half of another, so both ends are reached more than once.
    for (int i = 0; i < FramesFor(4.0); ++i) {
        Frames(1);
        const Vec2 p = e->GetTransform().Position();
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        ASSERT_FLOAT_EQ(p.y, 2.5f);
        // Enemy art faces left at positive scale.
        ASSERT_EQ(e->GetTransform().localScale.x, e->enemyState.direction);
        ASSERT_EQ(e->enemyState.healthBar->transform.localScale.x, e->enemyState.direction);
    }
    // One frame moves the enemy 0.08, so a tolerance of 0.1 allows for a turn within a step of the
    // point.
    EXPECT_NEAR(minX, 8.0f, 0.1f);
    EXPECT_NEAR(maxX, 12.0f, 0.1f);
}

TEST_F(EnemyMovementTest, PatrolPointsAtOneXKeepTheEnemyThere) {
    EnemyController* e = Spawn("enemies/patroller", {10.0f, 0.0f}, {11.0f, 0.0f}, {11.0f, 0.0f});
    e->enemyConfig.waitSecondsBetweenShots = 1e9f;
    Seconds(1.0);
    std::string name = e->enemyState.targetName;
    // Already standing on both points, the enemy arrives anew each frame. The name is refreshed on
    // each pass, so consecutive frames are compared.
    for (int i = 0; i < 4; ++i) {
        Frames(1);
        EXPECT_FLOAT_EQ(e->GetTransform().Position().x, 11.0f);
        EXPECT_NE(e->enemyState.targetName, name);  // switches every frame
        name = e->enemyState.targetName;
    }
}

TEST_F(EnemyMovementTest, AChaserWalksToTheHeroAndNeverChangesHeight) {
    Player* hero = SpawnHero(2.0f);
    // Without gravity the hero stays at height 6, which gives the chaser a height difference it
    // must ignore.
    hero->GetObject().GetComponent<Rigidbody2D>()->SetGravityScale(0.0f);
    hero->GetTransform().SetPosition({2.0f, 6.0f});  // hovering above the chaser's line
    EnemyController* e = Spawn("enemies/chaser", {9.0f, 0.0f}, {9.0f, 0.0f}, {9.0f, 0.0f});
    e->enemyConfig.waitSecondsBetweenShots = 1e9f;
    e->enemyConfig.speed = 5.0f;
    Seconds(1.0);
    // 9 minus 5 units of walking gives 4. The remaining 2 units take 0.4 s, so the later check
    // finds it standing at the hero's x.
    EXPECT_NEAR(e->GetTransform().Position().x, 4.0f, 0.15f);
    EXPECT_EQ(e->enemyState.direction, 1.0f);
    Seconds(2.0);
    EXPECT_NEAR(e->GetTransform().Position().x, hero->GetTransform().Position().x, 1e-3f);
    EXPECT_FLOAT_EQ(e->GetTransform().Position().y, 0.0f);
}

TEST_F(EnemyMovementTest, AJumpFromZeroToThreeRisesToFourAndLandsAfterThreeSeconds) {
    Log::Capture log;
    camera_->GetObject().transform.localPosition = {15.0f, 0.0f};  // the whole flight near the view
    // Point 0 is where it stands; point 1 is 3 up and 30 along (u = 10).
    EnemyController* e =
        Spawn("enemies/jumper", {0.0f, 0.0f}, {}, {}, 100, 10, 5, {{0.0f, 0.0f}, {30.0f, 3.0f}});
    e->enemyConfig.waitSecondsBetweenShots = 1e9f;
    e->enemyConfig.timeFromLowToHighJump = 2.0f;
    ASSERT_TRUE(RunUntil([&] { return e->enemyState.isJumping; }, 10));
    // The velocity has already been changed by the elapsed jump time, so v - a * t recovers the
    // launch speed. After one 0.02 s step, for example, 3.96 + 2 * 0.02 = 4.
    EXPECT_FLOAT_EQ(
        e->enemyState.jumpVelocity.y - e->enemyState.verticalAcceleration * e->enemyState.jumpTime,
        4.0f);
    EXPECT_FLOAT_EQ(e->enemyState.verticalAcceleration, -2.0f);
    // Rising to 4 takes 2 s at -2, and falling the 1 unit back to height 3 takes another 1 s. The
    // 30 units along over 3 s give the horizontal 10.
    EXPECT_FLOAT_EQ(e->enemyState.totalTimeToTargetWhenJumping, 3.0f);
    EXPECT_TRUE(log.Contains("Initial vertical speed is 4"));
    EXPECT_TRUE(log.Contains("Vertical acceleration is -2"));
    EXPECT_TRUE(log.Contains("Initial velocity required: (10, 4)"));
    EXPECT_EQ(e->_animator->GetInteger("State"), int(MonsterState::Jump));

    double flight = frameSeconds_;  // the frame that started the jump moved too
    float apex = -1.0f, apexAt = 0.0f;
    // The waypoint id stays 1 during this flight and changes on landing, which ends the loop. The
    // 5 s limit stops it if the enemy never lands.
    for (;;) {
        Frames(1);
        // Landing snaps onto the point and, in the same frame, sets off for the next one.
        if (e->enemyState.currentWaypointId != 1 || flight > 5.0) break;
        flight += frameSeconds_;
        const float y = e->GetTransform().Position().y;
        if (y > apex) apex = y, apexAt = static_cast<float>(flight);
    }
    EXPECT_NEAR(flight, 3.0, 0.03);
    // Moving by the speed held before each step sums to about 4.04 at the top, a little above the
    // exact 4.
    EXPECT_NEAR(apex, 4.0f, 0.06f);  // stepped at 0.02 s
    EXPECT_NEAR(apexAt, 2.0f, 0.03f);
    // From exactly (30, 3), turned left and already one step into the jump back down to
    // (0, 0): apex 4, t1 1 s, t2 2 s, so (u, v) = (-10, 2).
    EXPECT_TRUE(log.Contains("Initial velocity required: (-10, 2)"));
    EXPECT_EQ(e->enemyState.direction, 1.0f);
    EXPECT_NEAR(e->GetTransform().Position().x, 30.0f - 10.0f * 0.02f, 1e-4f);
    // The first step uses the full launch speed, giving 3.04. Applying the acceleration first
    // would give 3.0392, which the 1e-4 tolerance rejects.
    EXPECT_NEAR(e->GetTransform().Position().y, 3.0f + 2.0f * 0.02f, 1e-4f);
    EXPECT_EQ(e->_animator->GetInteger("State"), int(MonsterState::Jump));
}

TEST_F(EnemyMovementTest, APathWalksWithinAUnitOfHeightAndWrapsRound) {
    EnemyController* e = Spawn("enemies/jumper", {0.0f, 0.0f}, {}, {}, 100, 10, 5,
                               {{2.0f, 0.0f}, {6.0f, 0.5f}, {0.0f, 0.0f}});
    e->enemyConfig.waitSecondsBetweenShots = 1e9f;
    e->enemyConfig.speed = 4.0f;
    std::vector<int> visited;
    // One round is about 12 units, or 3 s at speed 4, so 6 s is enough to come back to waypoint 0.
    for (int i = 0; i < FramesFor(6.0); ++i) {
        Frames(1);
        ASSERT_FALSE(e->enemyState.isJumping);
        // Only changes of waypoint are recorded, so each visit appears once however many frames it
        // lasts.
        if (visited.empty() || visited.back() != e->enemyState.currentWaypointId)
            visited.push_back(e->enemyState.currentWaypointId);
    }
    // This must be an assertion that stops the test, because begin() + 4 below would run past the
    // end of a shorter list.
    ASSERT_GE(visited.size(), 4u);
    EXPECT_EQ((std::vector<int>{visited.begin(), visited.begin() + 4}),
              (std::vector<int>{0, 1, 2, 0}));
}

}  // namespace

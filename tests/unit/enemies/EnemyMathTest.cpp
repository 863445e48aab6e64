/*
 * Checks the enemies' pure calculations without a scene or frames: the launch of a jump, a step
 * towards a point, a turn by a fraction, and the signed angle between vectors. Each test passes
 * plain numbers and compares the result with values worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "actors/enemies/EnemyState.h"
#include "actors/enemies/attacks/EnemyShots.h"
#include "actors/enemies/attacks/SpiderSkull.h"
#include "actors/enemies/movements/BaseMovement.h"
#include "actors/enemies/movements/MoveOrJumpBetweenWaypoints.h"
#include "platform/engine/Log.h"

namespace {

using Game::Movements::MoveOrJumpBetweenWaypoints;

struct JumpCase {
    Vec2 from, to;
    float timeFromLowToHigh;
    // Expected results: upward launch speed, vertical acceleration, total flight time and
    // horizontal speed.
    float v, a, total, u;
};

TEST(EnemyJumpTest, TheArcPeaksOneUnitAboveTheHigherEnd) {
    // The given time covers the leg between the lower end and the peak. In the first case the peak
    // is 3 + 1 = 4, reached in 2 s with speed 4 and acceleration -2; falling 1 unit takes 1 s
    // more, so 3 units across in 3 s is speed 1.
    const JumpCase cases[] = {
        {{0, 0}, {3, 3}, 2.0f, 4.0f, -2.0f, 3.0f, 1.0f},  // up: t1 2, t2 1
        {{0, 3}, {6, 0}, 2.0f, 2.0f, -2.0f, 3.0f, 2.0f},  // down: t1 1, t2 2
        {{0, 0},
         {-4, 1.5f},
         1.0f,
         5.0f,
         -5.0f,
         1.0f + std::sqrt(0.4f),
         -4.0f / (1.0f + std::sqrt(0.4f))},
    };
    for (const JumpCase& c : cases) {
        Game::Models::EnemyState s;
        Log::Capture log;
        MoveOrJumpBetweenWaypoints::StartJump(c.from, c.to, c.timeFromLowToHigh, s);
        EXPECT_TRUE(s.isJumping);
        EXPECT_NEAR(s.jumpVelocity.y, c.v, 1e-5f);
        EXPECT_NEAR(s.verticalAcceleration, c.a, 1e-5f);
        EXPECT_NEAR(s.totalTimeToTargetWhenJumping, c.total, 1e-5f);
        EXPECT_NEAR(s.jumpVelocity.x, c.u, 1e-5f);
        EXPECT_EQ(log.Lines().size(), 3u);
    }
}

TEST(EnemyStepTest, AStepLandsExactlyWhenNearerThanItsLength) {
    using Game::Movements::BaseMovement;
    EXPECT_EQ(BaseMovement::StepTowards({0, 0}, {0.15f, 0}, 0.2f), Vec2(0.15f, 0));
    EXPECT_EQ(BaseMovement::StepTowards({0, 0}, {3, 4}, 1.0f), Vec2(0.6f, 0.8f));
    // With no distance left there is no direction to normalize, and the point must come back
    // unchanged.
    EXPECT_EQ(BaseMovement::StepTowards({1, 1}, {1, 1}, 0.5f), Vec2(1, 1));
    EXPECT_EQ(BaseMovement::DirectionOf(5.0f, 5.0f), 1.0f);  // standing still faces left
    EXPECT_EQ(BaseMovement::DirectionOf(5.0f, 6.0f), -1.0f);
}

TEST(SpiderSkullTurnTest, TurnsTheShorterWayByTheFraction) {
    struct Case {
        float from, target, fraction, want;
    };
    // From 0 to 190 the short way is -170, so a tenth is -17. The result is not wrapped: 350 to 10
    // goes up by 20, and half of that gives 360. An exact half turn, -90 to 90, goes upwards.
    const Case cases[] = {
        {0, 170, 0.1f, 17},   {0, 190, 0.1f, -17}, {350, 10, 0.5f, 360},
        {10, -350, 1.0f, 10}, {-90, 90, 1.0f, 90}, {30, 30, 0.7f, 30},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Game::Attacks::SpiderSkull::TurnTowards(c.from, c.target, c.fraction), c.want,
                    1e-4f)
            << c.from << " -> " << c.target;
}

TEST(EnemyShotsTest, SignedAnglesAreCounterClockwiseFromTheFirstVector) {
    using Game::Attacks::EnemyShots;
    EXPECT_NEAR(EnemyShots::SignedAngle({1, 0}, {0, 1}), 90.0f, 1e-4f);
    EXPECT_NEAR(EnemyShots::SignedAngle({1, 0}, {0, -2}), -90.0f, 1e-4f);
    EXPECT_NEAR(EnemyShots::SignedAngle({1, 0}, {-1, 0}), 180.0f, 1e-4f);
    // A zero vector has no angle, and the answer is exactly 0 instead of NaN.
    EXPECT_EQ(EnemyShots::SignedAngle({1, 0}, {0, 0}), 0.0f);
}

}  // namespace

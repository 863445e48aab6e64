#include <gtest/gtest.h>

#include <cmath>

#include "actors/Player.h"
#include "support/EngineFixture.h"

class RotateArmTest : public EngineFixture {};

struct AimCase {
    Vec2 target;
    float startRotation;
    float expected;
};

TEST_F(RotateArmTest, TurnsTheBareArmOntoTheTargetWithinNinetyDegrees) {
    Object* arm = Object::Create("Arm");
    for (AimCase c : {AimCase{{1, 1}, 0, 45}, AimCase{{0, 2}, 0, 90}, AimCase{{1, -1}, 0, -45},
                      AimCase{{1, 1}, 30, 45}, AimCase{{1, 1}, 350, 45}, AimCase{{-1, 1}, 0, 90},
                      AimCase{{-1, -1}, 0, -90}, AimCase{{-2, 0.01f}, 0, 90}}) {
        SCOPED_TRACE(testing::Message() << c.target.x << "," << c.target.y << " from " << c.startRotation);
        arm->transform.localRotation = c.startRotation;
        Player::RotateArm(arm->transform, arm->transform, c.target, -90.0f, 90.0f);
        EXPECT_NEAR(arm->transform.localRotation, c.expected, 1e-3f);
    }
}

TEST_F(RotateArmTest, AMirroredHeroAimsInItsOwnFrame) {
    Object* hero = Object::Create("Hero");
    hero->transform.localScale = {-1.4f, 1.4f};
    Object* arm = Object::Create("Arm", hero);
    arm->transform.localPosition = {0.2f, 0.5f};
    Vec2 pivot = arm->transform.Position();
    Vec2 target = pivot + Vec2{-3.0f, 3.0f};  // up and to the left: ahead of a hero facing left
    Player::RotateArm(arm->transform, arm->transform, target, -90.0f, 90.0f);
    EXPECT_NEAR(arm->transform.localRotation, 45.0f, 1e-3f);
    Vec2 r = arm->transform.Right();
    EXPECT_NEAR(r.x, -std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(r.y, std::sqrt(0.5f), 1e-4f);
}

TEST_F(RotateArmTest, TheMuzzleLineBesideThePivotPassesThroughTheTarget) {
    Object* arm = Object::Create("Arm");
    arm->transform.localPosition = {1.0f, 2.0f};
    Object* muzzle = Object::Create("Muzzle", arm);
    muzzle->transform.localPosition = {0.8f, 0.25f};
    for (Vec2 target : {Vec2{6, 2}, Vec2{5, 6}, Vec2{4, -1}, Vec2{2, 7}}) {
        SCOPED_TRACE(testing::Message() << target.x << "," << target.y);
        arm->transform.localRotation = 10.0f;
        Player::RotateArm(arm->transform, muzzle->transform, target, -90.0f, 90.0f);
        EXPECT_NEAR(muzzle->transform.InverseTransformPoint(target).y, 0.0f, 1e-3f);
        EXPECT_GT(muzzle->transform.InverseTransformPoint(target).x, 0.0f);
    }
}

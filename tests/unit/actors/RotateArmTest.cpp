/*
 * Calls the player's static arm rotation on bare transforms, with no player component made, and
 * checks the angle it leaves. The first transform is the one turned and the second supplies the
 * line that has to reach the target: the arm passed twice aims its own x axis, a child passed
 * second aims the child's. Angles are local to the parent and held between -90 and 90 degrees.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "actors/Player.h"
#include "support/EngineFixture.h"

class RotateArmTest : public EngineFixture {};

// The target is a world position seen from an arm at the origin; both angles are in degrees.
struct AimCase {
    Vec2 target;
    float startRotation;
    float expected;
};

TEST_F(RotateArmTest, TurnsTheBareArmOntoTheTargetWithinNinetyDegrees) {
    Object* arm = Object::Create("Arm");
    // Targets behind the arm stop at the nearer limit: {-1, 1} lies at 135 degrees and gives 90,
    // {-1, -1} lies at -135 and gives -90. Starting from 350 must still end at 45, not at 405.
    for (AimCase c : {AimCase{{1, 1}, 0, 45}, AimCase{{0, 2}, 0, 90}, AimCase{{1, -1}, 0, -45},
                      AimCase{{1, 1}, 30, 45}, AimCase{{1, 1}, 350, 45}, AimCase{{-1, 1}, 0, 90},
                      AimCase{{-1, -1}, 0, -90}, AimCase{{-2, 0.01f}, 0, 90}}) {
        SCOPED_TRACE(testing::Message()
                     << c.target.x << "," << c.target.y << " from " << c.startRotation);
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
    // In the hero's frame the offset (-3, 3) is divided by the scale (-1.4, 1.4) and becomes about
    // (2.14, 2.14), which is 45 degrees.
    EXPECT_NEAR(arm->transform.localRotation, 45.0f, 1e-3f);
    // As drawn: the arm's own x axis, mirrored with the hero, points at the target.
    Vec2 drawn = (arm->transform.TransformPoint({1.0f, 0.0f}) - pivot).Normalized();
    EXPECT_NEAR(drawn.x, -std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(drawn.y, std::sqrt(0.5f), 1e-4f);
}

struct MuzzleCase {
    float facing;
    Vec2 target;
};

TEST_F(RotateArmTest, TheMuzzleLineBesideThePivotPassesThroughTheTarget) {
    Object* hero = Object::Create("Hero");
    Object* arm = Object::Create("Arm", hero);
    arm->transform.localPosition = {1.0f, 2.0f};
    Object* muzzle = Object::Create("Muzzle", arm);
    // The muzzle sits 0.25 above the arm's axis, so turning the arm straight at the target would
    // make the muzzle line miss it; the angle has to allow for that offset.
    muzzle->transform.localPosition = {0.8f, 0.25f};
    for (MuzzleCase c :
         {MuzzleCase{1, {6, 2}}, MuzzleCase{1, {5, 6}}, MuzzleCase{1, {4, -1}},
          MuzzleCase{1, {2, 7}}, MuzzleCase{-1, {-6, 3}}, MuzzleCase{-1, {-2, -4}}}) {
        Vec2 target = c.target;
        SCOPED_TRACE(testing::Message() << c.facing << ": " << target.x << "," << target.y);
        hero->transform.localScale = {c.facing * 1.4f, 1.4f};
        // Reset for each case so that no result depends on the angle the previous one left.
        arm->transform.localRotation = 10.0f;
        Player::RotateArm(arm->transform, muzzle->transform, target, -90.0f, 90.0f);
        // In the muzzle's own frame, y = 0 puts the target on the muzzle line and x > 0 puts it in
        // front. Without the second check an arm pointing the opposite way would pass.
        EXPECT_NEAR(muzzle->transform.InverseTransformPoint(target).y, 0.0f, 1e-3f);
        EXPECT_GT(muzzle->transform.InverseTransformPoint(target).x, 0.0f);
    }
}

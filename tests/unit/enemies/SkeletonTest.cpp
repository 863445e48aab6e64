/*
 * Checks how bone poses are worked out and how SkeletonAnimation drives them. The first two tests
 * use a bare Skeleton, where local values change at once but world values wait for
 * UpdateWorldTransform. The fixture then adds a component with a two-bone skeleton, an attached
 * object and a one-second clip. Its tests run frames of 1/60 s, so the expected angles follow from
 * the number of frames.
 */
#include <cmath>

#include "platform/anim/SkeletonAnimation.h"
#include "platform/engine/Log.h"
#include "support/EngineFixture.h"

namespace {

TEST(SkeletonTest, WorldPosesFollowTheParentsTurnRelativeToTheRoot) {
    Skeleton k;
    k.AddBone("Root", "", {1.0f, 0.0f});
    // The reference is still used after Hand is added, so adding a bone must not move the earlier
    // ones in memory.
    Bone& arm = k.AddBone("Arm", "Root", {2.0f, 0.0f}, 90.0f);
    Bone& hand = k.AddBone("Hand", "Arm", {1.0f, 0.0f}, 45.0f);
    k.UpdateWorldTransform();
    // Root is at (1, 0), so Arm, two along x, lands at (3, 0). Arm's turn of 90 degrees carries
    // Hand's offset (1, 0) to (0, 1), which gives (3, 1), and the turns add up to 90 + 45 = 135.
    EXPECT_NEAR(arm.WorldX(), 3.0f, 1e-5f);
    EXPECT_NEAR(arm.WorldY(), 0.0f, 1e-5f);
    EXPECT_NEAR(hand.WorldX(), 3.0f, 1e-5f);  // one along the arm, which points up
    EXPECT_NEAR(hand.WorldY(), 1.0f, 1e-5f);
    EXPECT_NEAR(hand.WorldRotation(), 135.0f, 1e-4f);
    arm.rotation = 0.0f;
    EXPECT_NEAR(hand.WorldY(), 1.0f, 1e-5f);  // only after an update
    k.UpdateWorldTransform();
    // With Arm turned back to 0, Hand lies one further along x: 3 + 1 = 4.
    EXPECT_NEAR(hand.WorldX(), 4.0f, 1e-5f);
    EXPECT_NEAR(hand.WorldY(), 0.0f, 1e-5f);
    EXPECT_EQ(k.FindBone("Hand"), &hand);
    EXPECT_EQ(k.FindBone("Tail"), nullptr);
    EXPECT_EQ(hand.Parent(), &arm);
}

TEST(SkeletonTest, UpdatingOneBoneMovesItAndTheBonesBelowItOnly) {
    // Root -> Arm -> Hand, and Root -> Leg added between them in order: the leg comes after the
    // arm yet is not below it.
    Skeleton k;
    k.AddBone("Root", "", {});
    Bone& arm = k.AddBone("Arm", "Root", {2.0f, 0.0f});
    Bone& leg = k.AddBone("Leg", "Root", {0.0f, -1.0f});
    Bone& hand = k.AddBone("Hand", "Arm", {1.0f, 0.0f});
    k.UpdateWorldTransform();
    // Two local values change here, but the update below is asked for Arm alone, so Leg's new x
    // must not show yet.
    arm.rotation = 90.0f;
    leg.x = 5.0f;
    k.UpdateWorldTransform(arm);
    // Arm stays at (2, 0), and its turn of 90 degrees puts Hand one above it, at (2, 1).
    EXPECT_NEAR(hand.WorldX(), 2.0f, 1e-5f);
    EXPECT_NEAR(hand.WorldY(), 1.0f, 1e-5f);
    EXPECT_NEAR(hand.WorldRotation(), 90.0f, 1e-4f);
    EXPECT_NEAR(leg.WorldX(), 0.0f, 1e-5f);  // not below the arm: left as it was
    Skeleton other;
    Bone& stranger = other.AddBone("Root", "", {7.0f, 0.0f});
    k.UpdateWorldTransform(stranger);  // not one of its bones: nothing moves
    // The stranger's local x is 7, yet its world x is still 0 because its own skeleton has not
    // been updated either.
    EXPECT_NEAR(stranger.WorldX(), 0.0f, 1e-5f);
    k.UpdateWorldTransform();
    EXPECT_NEAR(leg.WorldX(), 5.0f, 1e-5f);
}

class SkeletonAnimationTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Object* o = Object::Create("Skull");
        part_ = Object::Create("HeadPart", o);
        s_ = o->AddComponent<SkeletonAnimation>();
        s_->skeleton.AddBone("Root", "", {});
        s_->skeleton.AddBone("Head", "Root", {0.0f, 2.0f}).attachment = part_;
        SkeletonClip nod;
        nod.name = "Nod";
        nod.duration = 1.0f;
        // The keys are pairs of time and angle: 0 degrees at 0 s and 60 at 1 s, so the head turns
        // one degree per frame.
        nod.timelines = {{"Head", {{0.0f, 0.0f}, {1.0f, 60.0f}}, {}}};
        s_->animations["Nod"] = nod;
        // With no mix a new clip shows its own pose at once. The test that needs a blend sets its
        // own value.
        s_->State().defaultMix = 0.0f;
        head_ = s_->skeleton.FindBone("Head");
    }
    SkeletonAnimation* s_ = nullptr;
    Object* part_ = nullptr;
    Bone* head_ = nullptr;
};

TEST_F(SkeletonAnimationTest, PlaysKeysOnTrackZeroAndMovesTheAttachments) {
    ASSERT_NE(s_->State().SetAnimation(0, "Nod", true), nullptr);
    Frames(30);  // half a second
    // Half of 60 degrees is 30. The tolerance of 1.5 allows for being one frame early or late.
    EXPECT_NEAR(head_->rotation, 30.0f, 1.5f);
    EXPECT_EQ(part_->transform.localPosition, Vec2(0.0f, 2.0f));
    EXPECT_FLOAT_EQ(part_->transform.localRotation, head_->WorldRotation());
    Frames(45);  // looped past the end
    // 75 frames are 1.25 s, which loops round to 0.25 s in the clip: 60 * 0.25 = 15.
    EXPECT_NEAR(head_->rotation, 15.0f, 1.5f);
    EXPECT_EQ(s_->State().GetCurrent(0)->name, "Nod");
}

TEST_F(SkeletonAnimationTest, EmptyAnimationsWithoutMixLeaveTheBonesToTheGame) {
    s_->State().SetAnimation(0, "Nod", true);
    Frames(30);
    s_->State().SetEmptyAnimations(0.0f);
    // With a mix of zero the track is empty at once, with no frame needed to fade it out.
    EXPECT_EQ(s_->State().GetCurrent(0), nullptr);
    head_->rotation = -75.0f;
    Frames(20);
    EXPECT_FLOAT_EQ(head_->rotation, -75.0f);
    // The attached part still follows the bone, so world poses are updated even while no clip
    // plays.
    EXPECT_FLOAT_EQ(part_->transform.localRotation, -75.0f);
}

TEST_F(SkeletonAnimationTest, AMixBlendsFromThePoseShown) {
    // No clip is playing, so this angle stays and becomes the pose from which the blend starts.
    head_->rotation = 90.0f;
    Frames(1);
    s_->State().defaultMix = 0.5f;
    SkeletonClip hold;
    hold.name = "Hold";
    hold.duration = 1.0f;
    // A single key holds 0 degrees for the whole clip, so any other angle seen below comes from
    // the mix: half way from 90 to 0 is 45.
    hold.timelines = {{"Head", {{0.0f, 0.0f}}, {}}};
    s_->animations["Hold"] = hold;
    s_->State().SetAnimation(0, "Hold", true);
    Frames(15);  // a quarter second: half way
    EXPECT_NEAR(head_->rotation, 45.0f, 2.0f);
    Frames(30);
    // After 45 frames, or 0.75 s, the half-second mix is over and the clip's value applies
    // exactly.
    EXPECT_FLOAT_EQ(head_->rotation, 0.0f);
}

TEST_F(SkeletonAnimationTest, AnUnknownAnimationIsLoggedAndChangesNothing) {
    Log::Capture log;
    EXPECT_EQ(s_->State().SetAnimation(0, "Dance", true), nullptr);
    EXPECT_TRUE(log.Contains("Skeleton animation not found: Dance"));
    EXPECT_EQ(s_->State().GetCurrent(0), nullptr);
}

}  // namespace

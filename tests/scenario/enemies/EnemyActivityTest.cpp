#include "platform/anim/Animator.h"
#include "support/EnemyWorld.h"

namespace {

struct DistanceCase {
    float widths;  // from the view's centre, in camera widths
    bool acts;
    bool animated;
};

class EnemyActivityTest : public EnemyWorld, public ::testing::WithParamInterface<DistanceCase> {};

TEST_P(EnemyActivityTest, ActsWithinATenthMoreThanAWidthAndAnimatesOnlyInView) {
    const DistanceCase c = GetParam();
    const float x = c.widths * CameraWidth();
    // The patrol stays on its side of the 1.1-width line.
    const float in = x > 0.0f ? -1.0f : 1.0f;
    EnemyController* e =
        Spawn("enemies/patroller", {x, 0.0f}, {x + 1.5f * in, 0.0f}, {x - 0.4f * in, 0.0f});
    e->enemyConfig.waitSecondsBetweenShots = 1.0f;
    Frames(10);  // the first nearness check has run
    Animator* animator = e->_animator.Get();
    ASSERT_NE(animator, nullptr);
    const int framesShown = animator->FramesShown();

    float moved = 0.0f;  // along the patrol, which turns back and forth
    for (int i = 0; i < FramesFor(0.8); ++i) {
        const float before = e->GetTransform().Position().x;
        Frames(1);
        moved += std::fabs(e->GetTransform().Position().x - before);
    }
    EXPECT_EQ(moved > 0.5f, c.acts) << "moved " << moved;
    EXPECT_EQ(animator->Enabled(), c.animated);
    EXPECT_EQ(animator->FramesShown() > framesShown, c.animated);

    // Past the one-second cooldown an active enemy shoots; a dormant one never does.
    Seconds(1.0);
    EXPECT_EQ(!Named("Simple horizontal shot projectile").empty(), c.acts);
}

INSTANTIATE_TEST_SUITE_P(Distances, EnemyActivityTest,
                         ::testing::Values(DistanceCase{0.3f, true, true},
                                           DistanceCase{1.05f, true, false},
                                           DistanceCase{1.2f, false, false},
                                           DistanceCase{-1.05f, true, false}));

using EnemyWakeTest = EnemyWorld;

TEST_F(EnemyWakeTest, AnimatorWakesWhenTheViewComesNear) {
    const float x = 1.05f * CameraWidth();
    EnemyController* e = SpawnStill("enemies/shooter", {x, 0.0f});
    Frames(10);
    ASSERT_FALSE(e->_animator->Enabled());
    camera_->GetObject().transform.localPosition = {x - 2.0f, 0.0f};
    Frames(5);  // one nearness check later
    EXPECT_TRUE(e->_animator->Enabled());
    const int shown = e->_animator->FramesShown();
    Seconds(1.0);
    EXPECT_GT(e->_animator->FramesShown(), shown);
}

}  // namespace

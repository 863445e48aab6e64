/*
 * Drives an Animator frame by frame and looks at the sprite and transform it writes to. A state
 * number selects a lasting animation, a trigger plays one over it for a while, and each frame may
 * move, scale or tilt the target part relative to its rest pose. Timing is counted in engine
 * frames: at 6 pictures a second and 1/60 s a frame, a picture lasts 10 frames.
 */
#include "content/enemies/EnemyParts.h"
#include "platform/anim/Animator.h"
#include "platform/anim/MonsterState.h"
#include "platform/engine/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "support/EngineFixture.h"

namespace {

// Builds frames that change only the picture: no offset, scale 1 and no rotation, so the part
// stays at rest.
FrameAnimation Anim(const std::string& name, float fps, bool loop,
                    std::vector<std::string> sprites) {
    FrameAnimation a;
    a.name = name;
    a.framesPerSecond = fps;
    a.loop = loop;
    for (auto& s : sprites) a.frames.push_back({s, {}, {1.0f, 1.0f}, 0.0f});
    return a;
}

/// One animator on a sprite part, at 1/60 s a frame (EngineFixture).
class AnimatorTest : public EngineFixture {
  protected:
    // The animator sits on the root and draws through a sprite on the child, so pose changes are
    // read from the child's transform. The pointers kept here do not own their components.
    void SetUp() override {
        EngineFixture::SetUp();
        Object* root = Object::Create("Monster");
        Object* body = Object::Create("Body", root);
        sprite_ = body->AddComponent<SpriteRenderer>();
        animator_ = root->AddComponent<Animator>();
        animator_->target = sprite_;
        animator_->states[int(MonsterState::Idle)] = Anim("Idle", 6, true, {"i0", "i1"});
        animator_->states[int(MonsterState::Death)] = Anim("Death", 6, false, {"d0", "d1", "d2"});
        animator_->triggerAnimations["Attack"] = Anim("Attack", 6, false, {"a0", "a1"});
    }
    SpriteRenderer* sprite_ = nullptr;
    Animator* animator_ = nullptr;
};

TEST_F(AnimatorTest, TheStateParameterPicksTheAnimationAndLoopsOrHolds) {
    Frames(1);
    EXPECT_EQ(animator_->CurrentAnimation(), "Idle");
    EXPECT_EQ(sprite_->sprite, "i0");
    Frames(10);  // 1/6 s later
    EXPECT_EQ(sprite_->sprite, "i1");
    Frames(10);
    EXPECT_EQ(sprite_->sprite, "i0");  // looped
    animator_->SetInteger("State", int(MonsterState::Death));
    Frames(1);
    EXPECT_EQ(animator_->CurrentAnimation(), "Death");
    EXPECT_EQ(sprite_->sprite, "d0");
    // The three pictures take 30 frames, so 60 goes well past the end and would show a wrap to d0.
    Frames(60);
    EXPECT_EQ(sprite_->sprite, "d2");  // held on its last frame
    EXPECT_EQ(animator_->CurrentFrame(), 2);
}

TEST_F(AnimatorTest, TheAttackTriggerPlaysOnceThenClearsActionAndReturns) {
    // Starting partway through an idle picture shows that the attack begins at its own first
    // frame.
    Frames(5);
    animator_->SetBool("Action", true);
    animator_->SetTrigger("Attack");
    EXPECT_TRUE(animator_->GetTrigger("Attack"));
    Frames(1);
    EXPECT_FALSE(animator_->GetTrigger("Attack"));  // consumed
    EXPECT_EQ(animator_->CurrentAnimation(), "Attack");
    EXPECT_EQ(sprite_->sprite, "a0");
    EXPECT_TRUE(animator_->GetBool("Action"));
    // Together with the frame above this makes 20, the full length of two pictures at 10 frames
    // each, and a1 is still showing. The next two frames carry it past the end.
    Frames(19);
    EXPECT_EQ(animator_->CurrentAnimation(), "Attack");
    EXPECT_EQ(sprite_->sprite, "a1");
    Frames(2);
    EXPECT_EQ(animator_->CurrentAnimation(), "Idle");
    EXPECT_EQ(sprite_->sprite, "i0");
    EXPECT_FALSE(animator_->GetBool("Action"));
    // The count outlives the trigger, which was already consumed when the attack started.
    EXPECT_EQ(animator_->TriggerCount("Attack"), 1);
}

TEST_F(AnimatorTest, ADisabledAnimatorHoldsItsFrame) {
    Frames(1);
    animator_->SetEnabled(false);
    // The count of shown frames is compared as well as the sprite, since a looping animation could
    // be back on i0 by chance.
    const int shown = animator_->FramesShown();
    Frames(60);
    EXPECT_EQ(animator_->FramesShown(), shown);
    EXPECT_EQ(sprite_->sprite, "i0");
    animator_->SetEnabled(true);
    // Twelve frames are more than one picture's length, so at least one change must be seen after
    // enabling.
    Frames(12);
    EXPECT_GT(animator_->FramesShown(), shown);
}

TEST_F(AnimatorTest, FramesNudgeThePartFromItsRestPose) {
    // This position serves as the rest pose, and a frame's offset is added to it: y becomes 2.0 +
    // 0.5 = 2.5.
    sprite_->GetTransform().localPosition = {1.0f, 2.0f};
    FrameAnimation hop = Anim("Hop", 6, true, {"h0"});
    hop.frames[0].offset = {0.0f, 0.5f};
    hop.frames[0].scale = {2.0f, 0.5f};
    hop.frames[0].rotation = 10.0f;
    animator_->states[int(MonsterState::Jump)] = hop;
    animator_->SetInteger("State", int(MonsterState::Jump));
    Frames(1);
    const Transform& t = sprite_->GetTransform();
    EXPECT_EQ(t.localPosition, Vec2(1.0f, 2.5f));
    EXPECT_EQ(t.localScale, Vec2(2.0f, 0.5f));
    EXPECT_FLOAT_EQ(t.localRotation, 10.0f);
    animator_->SetInteger("State", int(MonsterState::Idle));
    Frames(1);
    // The offset is taken from rest each time and does not build up, so leaving the hop restores y
    // to 2.0.
    EXPECT_EQ(t.localPosition, Vec2(1.0f, 2.0f));  // back at rest
}

}  // namespace

// The aliens' key frames are written with the helpers of their parts: a tilted frame keeps the
// rest size, and a frame that would squash the part to nothing is logged and drawn at rest.
TEST_F(AnimatorTest, AliensKeyFramesKeepTheirPartsSize) {
    sprite_->GetTransform().localScale = {1.3f, 1.3f};
    Log::Capture log;
    animator_->states[int(MonsterState::Run)] = EnemyParts::Cycle(
        "Run", 6, true,
        {EnemyParts::Frame("a", {}, {1.0f, 0.9f}), EnemyParts::Tilt("b", {0.0f, 0.1f}, -4.0f),
         EnemyParts::Frame("c", {}, {0.0f, 1.0f})});
    // Checked before any frame has run, so the message must come from building the cycle and not
    // from playing it.
    EXPECT_EQ(log.Count("zero scale"), 1);
    animator_->SetInteger("State", int(MonsterState::Run));
    // A frame's scale multiplies the rest scale: 1.3 * 0.9 = 1.17 for the first. The tilted frame
    // and the one with a zero scale both keep 1.3.
    const Vec2 want[] = {{1.3f, 1.17f}, {1.3f, 1.3f}, {1.3f, 1.3f}};
    for (int f = 0; f < 3; ++f) {
        // One frame starts the animation, then 10 frames lead to each next picture.
        Frames(f == 0 ? 1 : 10);
        ASSERT_EQ(animator_->CurrentFrame(), f);
        EXPECT_NEAR(sprite_->GetTransform().localScale.x, want[f].x, 1e-5f) << f;
        EXPECT_NEAR(sprite_->GetTransform().localScale.y, want[f].y, 1e-5f) << f;
        EXPECT_FLOAT_EQ(sprite_->GetTransform().localRotation, f == 1 ? -4.0f : 0.0f) << f;
    }
}

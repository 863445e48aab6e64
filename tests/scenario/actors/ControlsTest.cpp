/*
 * Drives the on-screen joystick and jump button by simulated touches and by the scripted jump key,
 * and reads the result from the hero's velocity and remaining jumps and from the controls' look.
 * The fixture connects the button's pointer-down to the hero's jump and waits for the landing, so
 * the tests start with two jumps available.
 */
#include "ActorScene.h"
#include "actors/CustomFloatingJoystick.h"
#include "actors/JumpButton.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerDownTrigger.h"

class ControlsTest : public ActorScene {
  protected:
    void SetUp() override {
        ActorScene::SetUp();
        MainCamera();
        Floor(-50.0f, 50.0f);
        controls = Object::Instantiate(TouchControlsPrefab());
        hero = Hero();
        // As the level does: the jump button's pointer-down makes the hero jump.
        jumps = controls->FindChild("JumpButton")
                    ->GetComponent<PointerDownTrigger>()
                    ->onPointerDown.Subscribe([this] { hero->Jump(); });
        ASSERT_TRUE(Landed(hero));
    }
    Object* Ring() const { return controls->FindChild("Joystick/Background"); }
    float JumpAlpha() const {
        return controls->FindChild("JumpButton")->GetComponent<Image>()->color.a;
    }

    Object* controls = nullptr;
    Player* hero = nullptr;
    Subscription jumps;
};

TEST_F(ControlsTest, TheJoystickRingIsShownUntilTheFirstReleaseAndThenOnlyWhileTouched) {
    EXPECT_TRUE(Ring()->ActiveInHierarchy());
    Rect area = UiSystem::ScreenRectOf(*controls->FindChild("Joystick"));
    // Touching at 60% of the width, off the middle, lets the check below tell a ring that moved to
    // the finger from one that stayed centred.
    Vec2 touch{area.x + area.w * 0.6f, area.y + area.h * 0.5f};
    ASSERT_TRUE(UiSystem::PressAt(touch));
    EXPECT_TRUE(Ring()->ActiveInHierarchy());
    EXPECT_NEAR(UiSystem::ScreenRectOf(*Ring()).Center().x, touch.x, 0.5f);

    // Dragging right past the dead zone runs the hero at full speed.
    UiSystem::MoveTo({touch.x + 200.0f, touch.y});
    // The drag only changes the pointer; the hero takes up the new speed when frames run.
    Frames(5);
    EXPECT_FLOAT_EQ(hero->Body()->Velocity().x, 12.0f);

    UiSystem::ReleaseAt({touch.x + 200.0f, touch.y});
    Frames(1);
    EXPECT_FALSE(Ring()->ActiveInHierarchy());
    EXPECT_FLOAT_EQ(hero->Body()->Velocity().x, 0.0f);
}

TEST_F(ControlsTest, TwoJumpPressesFlashTheButtonAndJumpTwice) {
    EXPECT_FLOAT_EQ(JumpAlpha(), 0.5f);
    Object* button = controls->FindChild("JumpButton");
    ASSERT_TRUE(UiSystem::Tap(button));
    EXPECT_FLOAT_EQ(JumpAlpha(), 0.8f);
    EXPECT_EQ(hero->AllowedJumps(), 1);
    double first = Time::time;
    // Short enough that the second press comes while the first flash, 0.2 s long, is still
    // running.
    Seconds(0.1);
    ASSERT_TRUE(UiSystem::Tap(button));
    EXPECT_EQ(hero->AllowedJumps(), 0);
    // One frame past the first flash's end, when the second press is only about 0.12 s old. The
    // first routine ends the highlight for both presses.
    ASSERT_TRUE(RunUntil([&] { return Time::time >= first + 0.2 + 1.0 / 60.0; }));
    EXPECT_FLOAT_EQ(JumpAlpha(), 0.5f);  // the first press's routine put it back
    // Now past 0.3 s, where the second press's own routine ends too; it must leave the alpha at
    // its resting value.
    Seconds(0.15);
    EXPECT_FLOAT_EQ(JumpAlpha(), 0.5f);
}

TEST_F(ControlsTest, TheJumpKeyPressesTheSameButton) {
    InputSystem input(*engine_);  // closes each frame's input, as the game's loop does
    Input::SetScriptJump(true);
    Frames(1);
    EXPECT_EQ(hero->AllowedJumps(), 1);
    EXPECT_FLOAT_EQ(JumpAlpha(), 0.8f);
    EXPECT_GT(hero->Body()->Velocity().y, 10.0f);
    Frames(3);  // held, not pressed again
    // If a held key counted as a new press in later frames, the second jump would be spent here
    // and this would read 0.
    EXPECT_EQ(hero->AllowedJumps(), 1);
    Input::SetScriptJump(false);
}

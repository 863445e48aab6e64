/*
 * Feeds made-up SDL events to the input system and reads the result through the static Input,
 * UiSystem and AppLifecycle interfaces. The Push helpers queue an event, world.Frame() lets the
 * input system take it in, and the checks follow; a press is therefore seen only after a frame.
 * Keys, controllers and the script layer merge into the same axis and jump state. Two lifecycle
 * events are the exception and act during the push itself. The last test runs the script layer
 * with no SDL events at all.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/input/AppLifecycle.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "support/OffScreenWorld.h"
#include "support/UiTestKit.h"

namespace {

// Only the scancode is filled in, not the key symbol, so the input system has to go by the key's
// position. SDL_PushEvent returns 1 when the event was queued; 0 means a filter dropped it.
void PushKey(SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = code;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
}

// Fills the button part of the event union, so type must be a mouse button event and not motion or
// wheel.
void PushMouse(Uint32 type, int x, int y, Uint32 which) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
}

// SDL_Event is a union, so the fields to fill depend on the type. control is an axis or a button
// number, and value counts for axis motion only. A removal uses neither.
void PushPad(Uint32 type, SDL_JoystickID pad, int control, int value = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_CONTROLLERAXISMOTION) {
        e.caxis.which = pad;
        e.caxis.axis = static_cast<Uint8>(control);
        e.caxis.value = static_cast<Sint16>(value);
    } else if (type == SDL_CONTROLLERDEVICEREMOVED) {
        e.cdevice.which = pad;
    } else {
        e.cbutton.which = pad;
        e.cbutton.button = static_cast<Uint8>(control);
    }
    ASSERT_EQ(SDL_PushEvent(&e), 1);
}

// A live SDL event queue (dummy video, off-screen) with the input system polling it each frame.
class InputFromSdl : public ::testing::Test {
  protected:
    // Declared before input, which is built from its engine: members are made in this order and
    // destroyed in reverse.
    OffScreenWorld world{1280, 720};
    InputSystem input{*world.engine};
};

TEST_F(InputFromSdl, KeysByScancodeMergeWithTheScriptAxis) {
    struct Case {
        std::vector<SDL_Scancode> held;
        float script;
        float horizontal;
    };
    // Each key counts as -1 or 1 and the script axis is added before the clamp to -1..1. Left with
    // script 0.25 gives -0.75, and D with script 0.5 gives 1.5, cut to 1.
    const Case cases[] = {
        {{}, 0, 0},
        {{SDL_SCANCODE_RIGHT}, 0, 1},
        {{SDL_SCANCODE_A}, 0, -1},
        {{SDL_SCANCODE_LEFT, SDL_SCANCODE_D}, 0, 0},  // both ways cancel
        {{}, 0.35f, 0.35f},
        {{SDL_SCANCODE_D}, 0.5f, 1},  // added, then clamped
        {{SDL_SCANCODE_LEFT}, 0.25f, -0.75f},
        {{}, 7, 1},  // the script axis is clamped too
    };
    for (const auto& c : cases) {
        for (SDL_Scancode k : c.held) PushKey(k, true);
        Input::SetScriptAxis(c.script);
        world.Frame();
        EXPECT_FLOAT_EQ(Input::Horizontal(), c.horizontal) << "case with script " << c.script;
        // Letting go and running a frame clears the keys, so the next case starts with nothing
        // held.
        for (SDL_Scancode k : c.held) PushKey(k, false);
        world.Frame();
    }
    Input::SetScriptAxis(0);
    EXPECT_EQ(Input::Horizontal(), 0.0f);
}

TEST_F(InputFromSdl, JumpIsPressedForOneFrameAndHeldUntilReleased) {
    PushKey(SDL_SCANCODE_SPACE, true);
    world.Frame();
    EXPECT_TRUE(Input::JumpPressedThisFrame());
    EXPECT_TRUE(Input::JumpHeld());
    // No new event arrives, so the press is over after its one frame while the hold goes on.
    world.Frame();
    EXPECT_FALSE(Input::JumpPressedThisFrame());
    EXPECT_TRUE(Input::JumpHeld());
    PushKey(SDL_SCANCODE_SPACE, false);
    world.Frame();
    EXPECT_FALSE(Input::JumpHeld());
    // A tap that goes down and up between two frames still counts once.
    PushKey(SDL_SCANCODE_W, true);
    PushKey(SDL_SCANCODE_W, false);
    world.Frame();
    EXPECT_TRUE(Input::JumpPressedThisFrame());
    EXPECT_FALSE(Input::JumpHeld());
    // The script layer presses the same way.
    Input::SetScriptJump(true);
    world.Frame();
    EXPECT_TRUE(Input::JumpPressedThisFrame());
    world.Frame();
    EXPECT_FALSE(Input::JumpPressedThisFrame());
    EXPECT_TRUE(Input::JumpHeld());
    Input::SetScriptJump(false);
    // Releasing the script jump shows at once, without a frame in between.
    EXPECT_FALSE(Input::JumpHeld());
    PushKey(SDL_SCANCODE_ESCAPE, true);
    world.Frame();
    EXPECT_TRUE(Input::PausePressedThisFrame());
    EXPECT_TRUE(Input::KeyHeld(SDL_SCANCODE_ESCAPE));
}

TEST_F(InputFromSdl, MouseClicksWidgetsButMouseMadeFromTouchIsIgnored) {
    Canvas* canvas = MakeCanvas("Canvas");
    ClickCounter clicks;
    MakeButton("Play", &canvas->GetObject(), {}, {200, 100}, clicks);
    // SDL can make mouse events out of touches and marks them with this id. Counting them as well
    // as the finger events would handle one touch twice.
    PushMouse(SDL_MOUSEBUTTONDOWN, 640, 360, SDL_TOUCH_MOUSEID);
    PushMouse(SDL_MOUSEBUTTONUP, 640, 360, SDL_TOUCH_MOUSEID);
    world.Frame();
    EXPECT_EQ(clicks.count, 0);
    PushMouse(SDL_MOUSEBUTTONDOWN, 640, 360, 0);
    // Released a little away from the press but still on the button, which spans x 540..740 and y
    // 310..410, so it is a click.
    PushMouse(SDL_MOUSEBUTTONUP, 650, 370, 0);
    world.Frame();
    EXPECT_EQ(clicks.count, 1);
}

TEST_F(InputFromSdl, FingersPressAtTheirScreenPoints) {
    Canvas* canvas = MakeCanvas("Canvas");
    ClickCounter left, right;
    MakeButton("Left", &canvas->GetObject(), {-400, 0}, {200, 200}, left);   // screen x 140..340
    MakeButton("Right", &canvas->GetObject(), {400, 0}, {200, 200}, right);  // screen x 940..1140
    // SDL gives finger positions as fractions of the window: 0.1875 of 1280 is 240 and 0.5 of 720
    // is 360.
    auto finger = [](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    };
    finger(SDL_FINGERDOWN, 1, 0.1875f, 0.5f);  // (240, 360)
    finger(SDL_FINGERDOWN, 2, 0.8125f, 0.5f);  // (1040, 360)
    world.Frame();
    EXPECT_TRUE(UiSystem::IsHeld(1));
    EXPECT_TRUE(UiSystem::IsHeld(2));
    // Fingers are tracked by id, so lifting the second clicks its own button and leaves the first
    // one held.
    finger(SDL_FINGERUP, 2, 0.8125f, 0.5f);
    world.Frame();
    EXPECT_EQ(right.count, 1);
    EXPECT_EQ(left.count, 0);
    // The finger lifts at x 640, outside the left button's 140..340. The hold ends without a
    // click.
    finger(SDL_FINGERUP, 1, 0.5f, 0.5f);  // slid off before lifting
    world.Frame();
    EXPECT_EQ(left.count, 0);
    EXPECT_FALSE(UiSystem::IsHeld(1));
}

TEST_F(InputFromSdl, ControllerStickDpadAndSouthButton) {
    // No such device is open; the first event from an unknown id is enough for the pad to be
    // counted.
    const SDL_JoystickID pad = 42;
    // 3000 of 32767 is about 0.09, small enough to be read as no movement.
    PushPad(SDL_CONTROLLERAXISMOTION, pad, SDL_CONTROLLER_AXIS_LEFTX, 3000);  // resting noise
    world.Frame();
    EXPECT_EQ(Input::Horizontal(), 0.0f);
    EXPECT_EQ(Input::ControllerCount(), 1);
    // The value passes through unscaled: -26214 / 32767 is -0.8, with no stretching to make up for
    // the ignored range near the centre.
    PushPad(SDL_CONTROLLERAXISMOTION, pad, SDL_CONTROLLER_AXIS_LEFTX, -26214);  // -0.8
    world.Frame();
    EXPECT_NEAR(Input::Horizontal(), -0.8f, 1e-3f);
    // The stick goes back to the centre first, so that the axis below comes from the d-pad alone.
    PushPad(SDL_CONTROLLERAXISMOTION, pad, SDL_CONTROLLER_AXIS_LEFTX, 0);
    PushPad(SDL_CONTROLLERBUTTONDOWN, pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    PushPad(SDL_CONTROLLERBUTTONDOWN, pad, SDL_CONTROLLER_BUTTON_A);
    world.Frame();
    EXPECT_EQ(Input::Horizontal(), 1.0f);
    EXPECT_TRUE(Input::JumpPressedThisFrame());
    EXPECT_TRUE(Input::JumpHeld());
    PushPad(SDL_CONTROLLERBUTTONDOWN, pad, SDL_CONTROLLER_BUTTON_START);
    world.Frame();
    EXPECT_TRUE(Input::PausePressedThisFrame());
    // The d-pad and A were never released, so the pad's removal itself has to clear them.
    PushPad(SDL_CONTROLLERDEVICEREMOVED, pad, 0);
    world.Frame();
    EXPECT_EQ(Input::ControllerCount(), 0);
    EXPECT_EQ(Input::Horizontal(), 0.0f);
    EXPECT_FALSE(Input::JumpHeld());
}

TEST_F(InputFromSdl, LifecycleEventsReachTheGame) {
    int background = 0, terminating = 0, focusLost = 0, focusGained = 0, quit = 0;
    auto s1 = AppLifecycle::WillEnterBackground.Subscribe([&] { ++background; });
    auto s2 = AppLifecycle::Terminating.Subscribe([&] { ++terminating; });
    auto s3 = AppLifecycle::FocusLost.Subscribe([&] { ++focusLost; });
    auto s4 = AppLifecycle::FocusGained.Subscribe([&] { ++focusGained; });
    auto s5 = AppLifecycle::QuitRequested.Subscribe([&] { ++quit; });

    // Background and termination are handled inside the push, before any frame, and dropped.
    SDL_Event e{};
    e.type = SDL_APP_WILLENTERBACKGROUND;
    // The count is checked with no frame in between: a phone may suspend or end the app before
    // another frame runs.
    SDL_PushEvent(&e);
    EXPECT_EQ(background, 1);
    e.type = SDL_APP_TERMINATING;
    SDL_PushEvent(&e);
    EXPECT_EQ(terminating, 1);
    // Peeks at the queue without removing anything. The range of types runs from termination to
    // the return to the foreground, so 0 means neither event was left for a later frame to handle
    // again.
    EXPECT_EQ(
        SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_APP_TERMINATING, SDL_APP_DIDENTERFOREGROUND),
        0);

    PushKey(SDL_SCANCODE_RIGHT, true);
    world.Frame();
    EXPECT_EQ(Input::Horizontal(), 1.0f);
    // Clears the union so that no fields of the earlier events remain in the window event.
    e = {};
    e.type = SDL_WINDOWEVENT;
    // Minimizing a window comes with a loss of focus, so both events together must be reported as
    // one.
    for (Uint8 w : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED}) {
        e.window.event = w;
        SDL_PushEvent(&e);
    }
    world.Frame();
    EXPECT_EQ(focusLost, 1);  // once until the focus comes back
    EXPECT_FALSE(AppLifecycle::HasFocus());
    EXPECT_EQ(Input::Horizontal(), 0.0f);  // held keys are let go
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    SDL_PushEvent(&e);
    world.Frame();
    EXPECT_EQ(focusGained, 1);
    EXPECT_TRUE(AppLifecycle::HasFocus());

    EXPECT_FALSE(world.engine->QuitRequested());
    e = {};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    world.Frame();
    EXPECT_EQ(quit, 1);
    EXPECT_TRUE(world.engine->QuitRequested());
}

// With headless rendering SDL's event system is never started, which the assert confirms. The
// script axis and jump must still advance with each frame, including the press that lasts one
// frame.
TEST(InputHeadless, ScriptLayerWorksWithoutAnSdlEventSource) {
    OffScreenWorld world(1280, 720, RenderKind::Headless);
    InputSystem input(*world.engine);
    ASSERT_EQ(SDL_WasInit(SDL_INIT_EVENTS), 0u);
    Input::SetScriptAxis(-0.6f);
    Input::SetScriptJump(true);
    world.Frame();
    EXPECT_FLOAT_EQ(Input::Horizontal(), -0.6f);
    EXPECT_TRUE(Input::JumpPressedThisFrame());
    world.Frame();
    EXPECT_FALSE(Input::JumpPressedThisFrame());
    EXPECT_TRUE(Input::JumpHeld());
}

}  // namespace

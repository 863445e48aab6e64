// Game controllers plugged in and out while the game runs, with SDL's virtual joystick standing
// in for a pad: SDL announces it as any pad, the input system opens it, its buttons and stick
// work the game, and unplugging closes it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>

#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "support/OffScreenWorld.h"
#include "support/TempDir.h"

namespace {

class ControllerHotPlugTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // No window has the keyboard focus off-screen; pads must still be heard.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    }
    bool FramesUntil(const std::function<bool()>& condition) {
        for (int i = 0; i < 30; ++i) {
            if (condition()) return true;
            world.Frame();
        }
        return condition();
    }
    // A pad the way SDL describes a standard one: every controller button and axis.
    static int Plug(const char* name) {
        SDL_VirtualJoystickDesc d{};
        d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        d.naxes = SDL_CONTROLLER_AXIS_MAX;
        d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        d.name = name;
        return SDL_JoystickAttachVirtualEx(&d);
    }
    OffScreenWorld world{1280, 720};
    InputSystem input{*world.engine};
};

TEST_F(ControllerHotPlugTest, APadPluggedInWhileRunningIsOpenedWorksAndClosesWhenUnplugged) {
    ASSERT_NE(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
    world.Frame();
    const int before = Input::ControllerCount();
    const int index = Plug("Hot-plugged pad");
    ASSERT_GE(index, 0) << SDL_GetError();
    ASSERT_TRUE(SDL_IsGameController(index)) << "SDL has no mapping for the virtual pad";
    ASSERT_TRUE(FramesUntil([&] { return Input::ControllerCount() == before + 1; }));

    // The test's own handle drives the pad's buttons and stick.
    SDL_Joystick* pad = SDL_JoystickOpen(index);
    ASSERT_NE(pad, nullptr) << SDL_GetError();
    ASSERT_EQ(SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1), 0);
    bool jumped = false, confirmed = false;
    ASSERT_TRUE(FramesUntil([&] {
        jumped |= Input::JumpPressedThisFrame();
        confirmed |= Input::MenuPressedThisFrame(Input::MenuKey::Confirm);
        return Input::JumpHeld();
    }));
    EXPECT_TRUE(jumped);
    EXPECT_TRUE(confirmed);
    ASSERT_EQ(SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 0), 0);
    EXPECT_TRUE(FramesUntil([] { return !Input::JumpHeld(); }));
    ASSERT_EQ(SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, -29000), 0);
    EXPECT_TRUE(FramesUntil([] { return Input::Horizontal() < -0.85f; }));
    ASSERT_EQ(SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_START, 1), 0);
    bool paused = false;
    EXPECT_TRUE(FramesUntil([&] { return paused |= Input::PausePressedThisFrame(); }));
    SDL_JoystickClose(pad);

    // Unplugged while the stick is held: closed, and nothing of it is held any more.
    ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0) << SDL_GetError();
    EXPECT_TRUE(FramesUntil([&] { return Input::ControllerCount() == before; }));
    EXPECT_EQ(Input::Horizontal(), 0.0f);
    world.Frame();

    // Plugged in again: a new pad, and it works as the first did.
    const int again = Plug("Hot-plugged pad");
    ASSERT_GE(again, 0) << SDL_GetError();
    ASSERT_TRUE(FramesUntil([&] { return Input::ControllerCount() == before + 1; }));
    pad = SDL_JoystickOpen(again);
    ASSERT_EQ(SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1), 0);
    EXPECT_TRUE(FramesUntil([] { return Input::JumpHeld(); }));
    SDL_JoystickClose(pad);
    SDL_JoystickDetachVirtual(again);
    EXPECT_TRUE(FramesUntil([&] { return Input::ControllerCount() == before; }));
}

TEST_F(ControllerHotPlugTest, AMappingFileAddsToSdlsOwnDatabase) {
    TempDir dir;
    const std::string file = dir.File("gamecontrollerdb.txt");
    EXPECT_EQ(InputSystem::LoadControllerMappings(file), 0);  // none there: skipped
    const char* guid = "0300000034120000cdab000000000000";
    std::ofstream(file) << "# a pad SDL does not know\n"
                        << guid
                        << ",Orbit Test Pad,a:b0,b:b1,x:b2,y:b3,start:b7,leftx:a0,lefty:a1,"
                           "platform:Linux,\n";
    EXPECT_EQ(InputSystem::LoadControllerMappings(file), 1);
    char* mapping = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(guid));
    ASSERT_NE(mapping, nullptr);
    EXPECT_NE(std::string(mapping).find("Orbit Test Pad"), std::string::npos);
    SDL_free(mapping);
}

}  // namespace

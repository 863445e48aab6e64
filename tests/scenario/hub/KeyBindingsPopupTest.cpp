// The key-binding pop-up in the running hub, worked with the keyboard, a controller and taps:
// a row waits for a key, a taken key is refused with a message and changes nothing, Escape
// cancels a wait and otherwise closes, RESET brings the defaults back, and the choice is
// saved in the player's store.
#include <SDL.h>

#include "content/hub/SettingsPopup.h"
#include "hub/KeyBindingsPopup.h"
#include "platform/input/KeyBindings.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "support/GameRun.h"
#include "support/TempDir.h"

namespace {
constexpr const char* kPopup = "Canvas/SettingsPopup/KeyBindingsPopup";

class KeyBindingsPopupTest : public ::testing::Test {
  protected:
    void SetUp() override {
        {
            KeyValueStore store;
            store.Open(KeyValueStore::FileIn(dir_.Path()));
            store.SetInt("completedTutorial", 1);
            store.Save();
        }
        AppOptions o;
        o.screenshotDir = dir_.File("frames");  // off-screen: a live SDL event queue
        o.screenshotEvery = 1000000;
        run_ = std::make_unique<GameRun>(dir_.Path(), o);
        ASSERT_TRUE(run_->Init());
        ASSERT_TRUE(run_->WaitForScene("Scenes/MainMenu"));
        BuildSettingsPopup(*SceneManager::Find("Canvas"));
        run_->Frames(2);
    }
    void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); }
    void Key(SDL_Scancode k) {
        for (bool down : {true, false}) {
            SDL_Event e{};
            e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
            e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.scancode = k;
            Push(e);
        }
        run_->Frames(1);
    }
    void Pad(SDL_GameControllerButton b) {
        for (bool down : {true, false}) {
            SDL_Event e{};
            e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
            e.cbutton.which = 7;
            e.cbutton.button = static_cast<Uint8>(b);
            Push(e);
        }
        run_->Frames(1);
    }
    Object* At(const std::string& path) { return SceneManager::Find(path); }
    KeyBindingsPopup* Popup() {
        Object* o = At(kPopup);
        return o ? o->GetComponent<KeyBindingsPopup>() : nullptr;
    }
    std::string KeyText(const char* row) {
        Object* o = At(std::string(kPopup) + "/Box/" + row + "/Key");
        return o ? o->GetComponent<Text>()->text : "<missing>";
    }
    // Opens the pop-up from the settings with the keyboard: focus on KEYS, then Enter.
    void OpenWithKeys() {
        Object* keys = At("Canvas/SettingsPopup/Box/KeysButton");
        ASSERT_NE(keys, nullptr);
        UiFocus::Set(keys);
        Key(SDL_SCANCODE_RETURN);
        run_->Frames(1);
        ASSERT_NE(Popup(), nullptr);
    }
    std::string StoredOnDisk(const char* key) {
        KeyValueStore store;
        store.Open(KeyValueStore::FileIn(dir_.Path()));
        return store.GetString(key, "<absent>");
    }

    TempDir dir_;
    std::unique_ptr<GameRun> run_;
};
}  // namespace

TEST_F(KeyBindingsPopupTest, TheKeyboardRebindsRefusesTakenKeysCancelsAndCloses) {
    OpenWithKeys();
    EXPECT_EQ(KeyText("JumpRow"), "SPACE, W, UP");
    EXPECT_EQ(KeyText("RunLeftRow"), "LEFT, A");
    // Only the pop-up's own controls are in reach, not the settings under it.
    std::vector<std::string> reachable;
    for (Object* o : UiFocus::Reachable()) reachable.push_back(o->name);
    EXPECT_EQ(reachable, (std::vector<std::string>{"RunLeftRow", "RunRightRow", "JumpRow",
                                                   "PauseRow", "ResetButton", "CloseButton"}));

    UiFocus::Set(At(std::string(kPopup) + "/Box/JumpRow"));
    Key(SDL_SCANCODE_RETURN);
    EXPECT_EQ(Popup()->Waiting(), KeyAction::Jump);
    EXPECT_EQ(KeyText("JumpRow"), "PRESS A KEY");
    Key(SDL_SCANCODE_J);
    EXPECT_EQ(Popup()->Waiting(), std::nullopt);
    EXPECT_EQ(KeyText("JumpRow"), "J");
    EXPECT_EQ(Popup()->Message(), "Jump: J");
    EXPECT_EQ(StoredOnDisk("key_jump"), "J");

    // Down moves to the pause row; D belongs to running right: refused, nothing changes.
    Key(SDL_SCANCODE_DOWN);
    EXPECT_EQ(UiFocus::Current(), At(std::string(kPopup) + "/Box/PauseRow"));
    Key(SDL_SCANCODE_RETURN);
    Key(SDL_SCANCODE_D);
    EXPECT_EQ(Popup()->Message(), "D is already used for Run right");
    EXPECT_EQ(KeyBindings::KeysText(KeyAction::Pause), "Escape");
    EXPECT_EQ(KeyBindings::KeysText(KeyAction::RunRight), "Right, D");
    EXPECT_EQ(StoredOnDisk("key_pause"), "<absent>");

    // Escape while a row waits cancels the wait only; Escape again closes the pop-up.
    Key(SDL_SCANCODE_RETURN);
    EXPECT_EQ(Popup()->Waiting(), KeyAction::Pause);
    Key(SDL_SCANCODE_ESCAPE);
    run_->Frames(1);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(Popup()->Waiting(), std::nullopt);
    EXPECT_EQ(KeyBindings::KeysText(KeyAction::Pause), "Escape");
    Key(SDL_SCANCODE_ESCAPE);
    run_->Frames(1);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_NE(At("Canvas/SettingsPopup"), nullptr);
    EXPECT_EQ(KeyBindings::KeysText(KeyAction::Jump), "J");
}

TEST_F(KeyBindingsPopupTest, AControllerAndTapsWorkTheRowsAndResetBringsTheDefaultsBack) {
    OpenWithKeys();
    UiFocus::Set(At(std::string(kPopup) + "/Box/RunLeftRow"));
    Pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(UiFocus::Current(), At(std::string(kPopup) + "/Box/RunRightRow"));
    Pad(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(Popup()->Waiting(), KeyAction::RunRight);
    Pad(SDL_CONTROLLER_BUTTON_B);  // cancels the wait, as Escape does
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(Popup()->Waiting(), std::nullopt);

    // A tap on a row, a key: bound and saved; then RESET.
    std::string why;
    ASSERT_TRUE(UiSystem::Tap(At(std::string(kPopup) + "/Box/RunRightRow"), &why)) << why;
    Key(SDL_SCANCODE_L);
    EXPECT_EQ(KeyText("RunRightRow"), "L");
    EXPECT_EQ(StoredOnDisk("key_run_right"), "L");
    ASSERT_TRUE(UiSystem::Tap(At(std::string(kPopup) + "/Box/ResetButton"), &why)) << why;
    EXPECT_EQ(KeyText("RunRightRow"), "RIGHT, D");
    EXPECT_EQ(Popup()->Message(), "The default keys are back");
    EXPECT_EQ(StoredOnDisk("key_run_right"), "<absent>");
    ASSERT_TRUE(UiSystem::Tap(At(std::string(kPopup) + "/Box/CloseButton"), &why)) << why;
    run_->Frames(1);
    EXPECT_EQ(Popup(), nullptr);
}

/*
 * Rebinds keys and checks the effect from the binding table through to what the game sees.
 * KeyBindings holds the keys of each action, the input system looks them up as SDL key events
 * arrive, and a KeyValueStore carries changed ones between runs. The table is static and shared by
 * the tests, so the fixture restores the defaults after each one. The last test covers capture,
 * where the next key goes to a callback instead of to the game or the menus.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>

#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/KeyBindings.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Focus.h"
#include "support/OffScreenWorld.h"
#include "support/TempDir.h"
#include "support/UiTestKit.h"

namespace {

// Queues a key event by scancode, the same code the bindings are stored under. The key stays held
// until the matching release is pushed and a frame has run.
void PushKey(SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = code;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
}

class KeyBindingsTest : public ::testing::Test {
  protected:
    // The bindings are static and outlive the fixture; without the reset a rebound key would carry
    // over into the next test.
    void TearDown() override { KeyBindings::ResetToDefaults(); }
    // Presses and lets go of a key over two frames; true when the game saw a jump.
    bool Jumps(SDL_Scancode k) {
        PushKey(k, true);
        world.Frame();
        // Read before the release is pushed, since a press lasts one frame. Both the press and the
        // hold must be seen.
        const bool jumped = Input::JumpPressedThisFrame() && Input::JumpHeld();
        PushKey(k, false);
        world.Frame();
        return jumped;
    }
    // Returns the axis from the frame in which the key went down, then releases it so that the
    // next call starts from rest.
    float HorizontalWhileHeld(SDL_Scancode k) {
        PushKey(k, true);
        world.Frame();
        const float h = Input::Horizontal();
        PushKey(k, false);
        world.Frame();
        return h;
    }
    OffScreenWorld world{1280, 720};
    InputSystem input{*world.engine};
};

TEST_F(KeyBindingsTest, AReboundActionAnswersToItsNewKeyOnly) {
    EXPECT_EQ(KeyBindings::KeysText(KeyAction::Jump), "Space, W, Up");
    EXPECT_TRUE(Jumps(SDL_SCANCODE_W));
    // Bind replaces the whole list: Jump had three keys and now has J alone, so Space and W stop
    // working.
    ASSERT_TRUE(KeyBindings::Bind(KeyAction::Jump, SDL_SCANCODE_J));
    ASSERT_TRUE(KeyBindings::Bind(KeyAction::RunLeft, SDL_SCANCODE_Q));
    ASSERT_TRUE(KeyBindings::Bind(KeyAction::Pause, SDL_SCANCODE_P));
    EXPECT_EQ(KeyBindings::KeysText(KeyAction::Jump), "J");
    EXPECT_TRUE(Jumps(SDL_SCANCODE_J));
    EXPECT_FALSE(Jumps(SDL_SCANCODE_SPACE));
    EXPECT_FALSE(Jumps(SDL_SCANCODE_W));
    EXPECT_EQ(HorizontalWhileHeld(SDL_SCANCODE_Q), -1.0f);
    EXPECT_EQ(HorizontalWhileHeld(SDL_SCANCODE_A), 0.0f);
    EXPECT_EQ(HorizontalWhileHeld(SDL_SCANCODE_D), 1.0f);  // untouched actions keep theirs
    PushKey(SDL_SCANCODE_P, true);
    world.Frame();
    EXPECT_TRUE(Input::PausePressedThisFrame());
    PushKey(SDL_SCANCODE_ESCAPE, true);
    // P is still held here, but its press was a frame ago. A pause now could only come from
    // Escape, which the new binding took away.
    world.Frame();
    EXPECT_FALSE(Input::PausePressedThisFrame());
    PushKey(SDL_SCANCODE_AC_BACK, true);  // the phone's Back key always pauses
    world.Frame();
    EXPECT_TRUE(Input::PausePressedThisFrame());
}

TEST_F(KeyBindingsTest, KeysThatAreTakenOrKeptForTheMenusAreRefusedAndNothingChanges) {
    struct Case {
        KeyAction action;
        SDL_Scancode key;
        const char* why;
    };
    // The cases cover a key another action uses, one the menus need, and one that is no key. Where
    // a key is already used, the message names the action that has it.
    const Case cases[] = {
        {KeyAction::RunLeft, SDL_SCANCODE_SPACE, "Space is already used for Jump"},
        {KeyAction::Jump, SDL_SCANCODE_D, "D is already used for Run right"},
        {KeyAction::Pause, SDL_SCANCODE_LEFT, "Left is already used for Run left"},
        {KeyAction::Jump, SDL_SCANCODE_RETURN, "Return is kept for the menus"},
        {KeyAction::RunRight, SDL_SCANCODE_ESCAPE, "Escape is kept for the menus"},
        {KeyAction::Jump, SDL_SCANCODE_UNKNOWN, "That key cannot be used"},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(KeyBindings::Bind(c.action, c.key, &why)) << c.why;
        EXPECT_EQ(why, c.why);
        // Comparing each action after each refusal shows that neither the action asked for nor the
        // owner of the key was altered.
        for (KeyAction a : KeyBindings::kActions)
            EXPECT_EQ(KeyBindings::Keys(a), KeyBindings::DefaultKeys(a)) << c.why;
    }
    // Its own key again, and Escape for pause (its default), are fine.
    EXPECT_TRUE(KeyBindings::Bind(KeyAction::Jump, SDL_SCANCODE_UP));
    EXPECT_EQ(KeyBindings::KeysText(KeyAction::Jump), "Up");
    EXPECT_TRUE(KeyBindings::Bind(KeyAction::Pause, SDL_SCANCODE_ESCAPE));
}

TEST_F(KeyBindingsTest, TheStoreKeepsChosenKeysByNameAndLoadingSkipsBadOnes) {
    TempDir dir;
    {
        // The writing store lives only in this block, so the values checked below must have come
        // from the file.
        KeyValueStore store;
        store.Open(KeyValueStore::FileIn(dir.Path()));
        ASSERT_TRUE(KeyBindings::Bind(KeyAction::Jump, SDL_SCANCODE_K));
        ASSERT_TRUE(KeyBindings::Bind(KeyAction::RunRight, SDL_SCANCODE_KP_6));
        // This puts the bindings into the store; store.Save() is what writes them to disk.
        KeyBindings::Save(store);
        ASSERT_TRUE(store.Save());
    }
    // Without the reset the chosen keys would still be in force and Load would have nothing to
    // prove.
    KeyBindings::ResetToDefaults();
    KeyValueStore store;
    store.Open(KeyValueStore::FileIn(dir.Path()));
    EXPECT_EQ(store.GetString("key_jump", ""), "K");
    EXPECT_EQ(store.GetString("key_run_right", ""), "Keypad 6");
    // Only actions that differ from their defaults are stored, so an untouched action has no
    // entry.
    EXPECT_FALSE(store.HasKey("key_run_left"));
    EXPECT_FALSE(store.HasKey("key_pause"));
    KeyBindings::Load(store);
    EXPECT_EQ(KeyBindings::Keys(KeyAction::Jump), std::vector<int>{SDL_SCANCODE_K});
    EXPECT_EQ(KeyBindings::Keys(KeyAction::RunRight), std::vector<int>{SDL_SCANCODE_KP_6});
    EXPECT_EQ(KeyBindings::Keys(KeyAction::RunLeft), KeyBindings::DefaultKeys(KeyAction::RunLeft));

    // Hand-edited values: an unknown name and a key another action has keep the defaults.
    store.SetString("key_jump", "No Such Key");
    // A is one of the default keys for running left, which has no entry of its own in the store.
    store.SetString("key_pause", "A");
    KeyBindings::Load(store);
    // Jump was on K before this load. A bad value sends it back to the defaults rather than
    // leaving the key it had.
    EXPECT_EQ(KeyBindings::Keys(KeyAction::Jump), KeyBindings::DefaultKeys(KeyAction::Jump));
    EXPECT_EQ(KeyBindings::Keys(KeyAction::Pause), KeyBindings::DefaultKeys(KeyAction::Pause));
    // Back to the defaults: saving deletes the keys.
    KeyBindings::ResetToDefaults();
    // Run right still had its entry from the earlier save, so removing it here is part of what the
    // loop checks.
    KeyBindings::Save(store);
    for (KeyAction a : KeyBindings::kActions) EXPECT_FALSE(store.HasKey(KeyBindings::StoreKey(a)));
}

TEST_F(KeyBindingsTest, ACapturedKeyGoesToTheTakerAndNotToTheGameOrTheMenus) {
    Canvas* canvas = MakeCanvas("Canvas");
    ClickCounter clicks;
    Button* b = MakeButton("Play", &canvas->GetObject(), {}, {200, 100}, clicks);
    b->GetObject().AddComponent<Focusable>();
    // With the button focused, Return would click it if the capture let the key through.
    UiFocus::Set(&b->GetObject());
    int backs = 0;
    auto sub = UiFocus::BackPressed.Subscribe([&] { ++backs; });
    std::vector<int> taken;
    // Each key would normally do something: Return confirms in a menu, Escape pauses or goes back,
    // and Space jumps.
    for (SDL_Scancode k : {SDL_SCANCODE_RETURN, SDL_SCANCODE_ESCAPE, SDL_SCANCODE_SPACE}) {
        // A capture takes one key and then ends, so it has to be asked for again on each pass.
        Input::CaptureNextKey([&](int code) { taken.push_back(code); });
        EXPECT_TRUE(Input::CapturingKey());
        PushKey(k, true);
        // The release comes in the same frame, and it too must leave nothing behind for the game
        // or the menus.
        PushKey(k, false);
        world.Frame();
        EXPECT_FALSE(Input::CapturingKey());
        EXPECT_FALSE(Input::JumpPressedThisFrame());
        EXPECT_FALSE(Input::PausePressedThisFrame());
        EXPECT_FALSE(Input::MenuPressedThisFrame(Input::MenuKey::Confirm));
    }
    // Escape reaches the callback as the cancel value and not as its own scancode, so the taker
    // can tell giving up from choosing a key.
    EXPECT_EQ(taken, (std::vector<int>{SDL_SCANCODE_RETURN, Input::kCaptureCancelled,
                                       SDL_SCANCODE_SPACE}));
    EXPECT_EQ(clicks.count, 0);
    EXPECT_EQ(backs, 0);
    // With no capture the same keys work the menu again.
    PushKey(SDL_SCANCODE_RETURN, true);
    world.Frame();
    // The click comes with the press: no release of Return has been pushed yet.
    EXPECT_EQ(clicks.count, 1);
    // A controller's east button cancels a capture as Escape does.
    Input::CaptureNextKey([&](int code) { taken.push_back(code); });
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.which = 3;
    e.cbutton.button = SDL_CONTROLLER_BUTTON_B;
    SDL_PushEvent(&e);
    world.Frame();
    EXPECT_EQ(taken.back(), Input::kCaptureCancelled);
    // The button that cancelled the capture must not also count as a step back in the menu.
    EXPECT_EQ(backs, 0);
}

}  // namespace

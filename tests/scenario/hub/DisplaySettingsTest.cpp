// The display rows of the settings pop-up: full screen, frame-rate cap and vsync, shown as
// they are, stepped by their buttons, stored under their keys and announced.
#include "content/hub/SettingsPopup.h"
#include "content/ui/UiFactory.h"
#include "hub/DisplaySettings.h"
#include "hub/SettingsPopup.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/GameStateFixture.h"

namespace {
// The trailing slash is part of the prefix: Press appends the row name and "Button" directly, so
// "Vsync" becomes Canvas/SettingsPopup/Box/VsyncButton.
constexpr const char* kBox = "Canvas/SettingsPopup/Box/";

class DisplaySettingsTest : public GameStateFixture {
  protected:
    SettingsPopup* OpenPopup() {
        Object* canvas = UiFactory::Canvas("Canvas");
        SettingsPopup* p = BuildSettingsPopup(*canvas);
        Frames(1);
        return p;
    }
    // Raises the click event on the button itself, so no pointer position or frame is involved.
    // The pop-up must already be open, because the looked-up object is used unchecked.
    void Press(const std::string& row) {
        SceneManager::Find(kBox + row + "Button")->GetComponent<Button>()->onClick.Raise();
    }
    // The default of -1 tells a missing key from a stored 0, which is a real value here: off, or
    // no cap.
    int Stored(const char* key) { return KeyValueStore::Main().GetInt(key, -1); }
};
}  // namespace

TEST_F(DisplaySettingsTest, AFreshInstallIsWindowedWithVsyncAndNoCapAndOpeningWritesNothing) {
    SettingsPopup* p = OpenPopup();
    EXPECT_EQ(p->fullscreenValue.Get()->text, "OFF");
    EXPECT_EQ(p->frameCapValue.Get()->text, "UNLIMITED");
    EXPECT_EQ(p->vsyncValue.Get()->text, "ON");
    for (const char* key : {"fullscreen", "frame_cap", "vsync"}) EXPECT_EQ(Stored(key), -1) << key;
}

TEST_F(DisplaySettingsTest, EachButtonStepsItsSettingStoresItAndAnnouncesIt) {
    SettingsPopup* p = OpenPopup();
    int announced = 0;
    // The handler captures the counter by reference, so the counter is declared first and outlives
    // the subscription.
    Subscription s = DisplaySettings::DisplaySettingsUpdated.Subscribe([&] { ++announced; });
    struct Step {
        const char* row;
        const char* key;
        int stored;
        const char* shown;
        // A pointer to member lets one table name a different text of the pop-up for each step.
        Ref<Text> SettingsPopup::*value;
    };
    // The order matters: each press starts from the value the one before it left. The cap runs 0,
    // 30, 60, 120, 144 and back to 0.
    const Step steps[] = {
        {"Fullscreen", "fullscreen", 1, "ON", &SettingsPopup::fullscreenValue},
        {"Fullscreen", "fullscreen", 0, "OFF", &SettingsPopup::fullscreenValue},
        {"Vsync", "vsync", 0, "OFF", &SettingsPopup::vsyncValue},
        {"Vsync", "vsync", 1, "ON", &SettingsPopup::vsyncValue},
        {"FrameCap", "frame_cap", 30, "30 FPS", &SettingsPopup::frameCapValue},
        {"FrameCap", "frame_cap", 60, "60 FPS", &SettingsPopup::frameCapValue},
        {"FrameCap", "frame_cap", 120, "120 FPS", &SettingsPopup::frameCapValue},
        {"FrameCap", "frame_cap", 144, "144 FPS", &SettingsPopup::frameCapValue},
        {"FrameCap", "frame_cap", 0, "UNLIMITED", &SettingsPopup::frameCapValue},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.row) + " -> " + step.shown);
        const int before = announced;
        Press(step.row);
        EXPECT_EQ(Stored(step.key), step.stored);
        EXPECT_EQ((p->*step.value).Get()->text, step.shown);
        EXPECT_EQ(announced, before + 1);
    }

    // F11 while the pop-up is open: the row follows.
    DisplaySettings::ToggleFullscreen();
    // No frame runs between the toggle and this check, so the row has to change within the
    // announcement itself.
    EXPECT_EQ(p->fullscreenValue.Get()->text, "ON");
    EXPECT_EQ(Stored("fullscreen"), 1);

    Restart();  // the store is saved, dropped and opened again
    // Full screen is on because of the toggle above; vsync and the cap are as their last steps
    // left them.
    EXPECT_TRUE(DisplaySettings::StoredFullscreen());
    EXPECT_TRUE(DisplaySettings::Vsync());
    EXPECT_EQ(DisplaySettings::FrameCap(), 0);
}

TEST_F(DisplaySettingsTest, AStoredCapTheGameCannotUseReadsAsUnlimitedAndStepsToTheFirst) {
    // Pairs of stored and read values: -5 and 3 read as 0, while 75 is kept although no button
    // press yields it.
    const std::pair<int, int> cases[] = {{-5, 0}, {0, 0}, {3, 0}, {75, 75}, {144, 144}};
    for (const auto& [stored, read] : cases) {
        SCOPED_TRACE(stored);
        KeyValueStore::Main().SetInt("frame_cap", stored);
        EXPECT_EQ(DisplaySettings::FrameCap(), read);
    }
    // 75 is no step of the pop-up: the next press starts the list again.
    EXPECT_EQ(DisplaySettings::NextFrameCap(75), 30);
    // The loop's last case left 144 in the store, so the pop-up opens on the final step and one
    // press wraps round. A case added at the end would change both expectations.
    SettingsPopup* p = OpenPopup();
    EXPECT_EQ(p->frameCapValue.Get()->text, "144 FPS");
    Press("FrameCap");
    EXPECT_EQ(p->frameCapValue.Get()->text, "UNLIMITED");
}

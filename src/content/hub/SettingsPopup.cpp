#include "content/hub/SettingsPopup.h"

#include "content/hub/HubWidgets.h"
#include "content/hub/KeyBindingsPopup.h"
#include "content/ui/ClickAction.h"
#include "content/ui/UiFactory.h"
#include "hub/SettingsPopup.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

using namespace UiFactory;

namespace {
constexpr const char* kSprites = "sprites/settings/";

std::string Sprite(const char* name) {
    return std::string(kSprites) + name + ".svg";
}

// One row: an icon, a caption and a draggable slider.
Slider* VolumeRow(Object* box, const std::string& name, const std::string& caption, float y,
                  Image*& icon) {
    icon = Panel(box, name + "Image", {-230, y}, {72, 72}, Color::White());
    Label(box, name + "Caption", caption, 26, {30, y + 38}, {440, 36}, kText, true,
          TextAlign::MiddleLeft);
    Slider* slider = Bar(box, name + "Slider", {40, y - 8}, {420, 34}, kAccent);
    slider->interactable = true;
    return slider;
}
}  // namespace

Prefab SettingsPopupPrefab() {
    return {"SettingsPopup", [](Object& root) {
                root.AddComponent<RectTransform>()->Stretch();
                // A shade that also keeps presses off what lies under the pop-up.
                root.AddComponent<Image>()->color = Color{0.0f, 0.0f, 0.0f, 0.65f};
                Image* panel = Panel(&root, "Box", {0, 0}, {640, 420},
                                     Color{kPanel.r, kPanel.g, kPanel.b, 1.0f});
                Object* box = &panel->GetObject();
                Label(box, "Title", "SETTINGS", 46, {0, 160}, {560, 64}, kAccent, true);

                auto* popup = root.AddComponent<SettingsPopup>();
                popup->FXSoundOnSprite = Sprite("fx_on");
                popup->FXSoundOffSprite = Sprite("fx_off");
                popup->musicOnSprite = Sprite("music_on");
                popup->musicOffSprite = Sprite("music_off");
                Image* fxIcon = nullptr;
                Image* musicIcon = nullptr;
                popup->fxSoundSlider = VolumeRow(box, "FxSound", "SOUND EFFECTS", 55, fxIcon);
                popup->musicSlider = VolumeRow(box, "Music", "MUSIC", -65, musicIcon);
                popup->fxSoundImage = fxIcon;
                popup->musicImage = musicIcon;

                Button* close =
                    ButtonWithLabel(box, "CloseButton", "CLOSE", {0, -160}, {240, 70}, kGreen, 32);
                Ref<SettingsPopup> ref(popup);
                ClickAction::Bind(*close, [ref] {
                    if (SettingsPopup* p = ref.Get()) p->OnPopupClose();
                });
                // The key bindings, in a pop-up of their own over this one.
                Button* keys = HubWidgets::Control(box, "KeysButton", "KEYS", {235, 160}, {130, 56},
                                                   kAccent, 26, [ref] {
                                                       if (SettingsPopup* p = ref.Get())
                                                           BuildKeyBindingsPopup(p->GetObject());
                                                   });
                keys->GetObject().FindChild("Text")->GetComponent<Text>()->color = kNight;
            }};
}

SettingsPopup* BuildSettingsPopup(Object& parent) {
    return Object::Instantiate(SettingsPopupPrefab(), &parent)->GetComponent<SettingsPopup>();
}

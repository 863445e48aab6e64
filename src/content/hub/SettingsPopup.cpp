/*
 * Builds the settings window: two volume sliders, three display options, a row that opens the key
 * bindings, and CLOSE. Small helpers make the rows and hand their icon or value text back through
 * reference parameters, which the template then stores in the SettingsPopup component on the root.
 * Presses go to that component's methods, and the component keeps the sprites and texts it needs
 * to show the current values.
 */
#include "content/hub/SettingsPopup.h"

#include "content/hub/KeyBindingsPopup.h"
#include "content/ui/ClickAction.h"
#include "content/ui/UiFactory.h"
#include "hub/SettingsPopup.h"
#include "platform/ui/Button.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

using namespace UiFactory;

namespace {
constexpr const char* kSprites = "sprites/settings/";

// The box, top to bottom: title, two volume rows, the display rows, the keys row, and CLOSE.
constexpr Vec2 kBoxSize{640, 680};
// Heights are measured from the middle of the box, which reaches from 340 down to -340.
constexpr float kTitleY = 290;
constexpr float kFxRowY = 195;
constexpr float kMusicRowY = 85;
// Option rows are centred at -10, -74, -138 and -202. The last one ends at -228 and CLOSE begins
// at -250, so a fifth row would need a taller box or a smaller step.
constexpr float kFirstOptionY = -10;
constexpr float kOptionStep = 64;
constexpr float kCloseY = -285;

// Sprite("fx_on") gives "sprites/settings/fx_on.svg".
std::string Sprite(const char* name) {
    return std::string(kSprites) + name + ".svg";
}

// One row: an icon, a caption and a draggable slider.
Slider* VolumeRow(Object* box, const std::string& name, const std::string& caption, float y,
                  Image*& icon) {
    // The icon has no picture yet; the component is given the on and off sprites to choose from.
    icon = Panel(box, name + "Image", {-230, y}, {72, 72}, Color::White());
    Label(box, name + "Caption", caption, 26, {30, y + 38}, {440, 36}, kText, true,
          TextAlign::MiddleLeft);
    // Caption and slider are shifted around the row's y: for 195 the caption is at 233 and the
    // slider at 187.
    Slider* slider = Bar(box, name + "Slider", {40, y - 8}, {420, 34}, kAccent);
    // Bar is also used for plain progress displays, so dragging is switched on here.
    slider->interactable = true;
    return slider;
}

// One display setting: a caption, and a button that shows the value and steps it.
Button* OptionRow(Object* box, const std::string& name, const std::string& caption, int row,
                  Text*& value) {
    const float y = kFirstOptionY - kOptionStep * static_cast<float>(row);
    Label(box, name + "Caption", caption, 26, {-110, y}, {300, 52}, kText, true,
          TextAlign::MiddleLeft);
    Button* button = ButtonWithLabel(box, name + "Button", "", {170, y}, {220, 52},
                                     Color{0.16f, 0.18f, 0.28f, 1.0f}, 26);
    // Relies on the button's label being a child named "Text", and gives it to the caller so the
    // value can change later.
    value = button->GetObject().FindChild("Text")->GetComponent<Text>();
    button->GetObject().AddComponent<Focusable>();  // reachable by keys and the pad
    return button;
}

// Presses go to the pop-up while it lives.
template <class Method>
void BindTo(Button& button, SettingsPopup* popup, Method method) {
    // A Ref is captured in place of the plain pointer, so a button can be pressed after the pop-up
    // is gone without reaching into it.
    Ref<SettingsPopup> ref(popup);
    ClickAction::Bind(button, [ref, method] {
        if (SettingsPopup* p = ref.Get()) (p->*method)();
    });
}
}  // namespace

Prefab SettingsPopupPrefab() {
    return {"SettingsPopup", [](Object& root) {
                root.AddComponent<RectTransform>()->Stretch();
                // A shade that also keeps presses off what lies under the pop-up.
                root.AddComponent<Image>()->color = Color{0.0f, 0.0f, 0.0f, 0.65f};
                Image* panel = Panel(&root, "Box", {0, 0}, kBoxSize,
                                     Color{kPanel.r, kPanel.g, kPanel.b, 1.0f});
                Object* box = &panel->GetObject();
                Label(box, "Title", "SETTINGS", 46, {0, kTitleY}, {560, 64}, kAccent, true);

                auto* popup = root.AddComponent<SettingsPopup>();
                popup->FXSoundOnSprite = Sprite("fx_on");
                popup->FXSoundOffSprite = Sprite("fx_off");
                popup->musicOnSprite = Sprite("music_on");
                popup->musicOffSprite = Sprite("music_off");
                Image* fxIcon = nullptr;
                Image* musicIcon = nullptr;
                popup->fxSoundSlider = VolumeRow(box, "FxSound", "SOUND EFFECTS", kFxRowY, fxIcon);
                popup->musicSlider = VolumeRow(box, "Music", "MUSIC", kMusicRowY, musicIcon);
                popup->fxSoundImage = fxIcon;
                popup->musicImage = musicIcon;

                // One variable serves all four rows. Each OptionRow call overwrites it, so its
                // text must be stored in the component before the next row is built.
                Text* value = nullptr;
                BindTo(*OptionRow(box, "Fullscreen", "FULL SCREEN", 0, value), popup,
                       &SettingsPopup::OnFullscreenClicked);
                popup->fullscreenValue = value;
                BindTo(*OptionRow(box, "FrameCap", "FRAME RATE", 1, value), popup,
                       &SettingsPopup::OnFrameCapClicked);
                popup->frameCapValue = value;
                BindTo(*OptionRow(box, "Vsync", "VSYNC", 2, value), popup,
                       &SettingsPopup::OnVsyncClicked);
                popup->vsyncValue = value;
                // The key bindings, in a pop-up of their own over this one.
                Button* keys = OptionRow(box, "Keys", "KEYS", 3, value);
                // This row has no value to show, so its text is set once here and not kept by the
                // component.
                value->text = "CHANGE";
                Ref<SettingsPopup> ref(popup);
                // BindTo only calls methods without arguments, so this press has its own lambda.
                // The new window is created under the settings root and therefore covers it.
                ClickAction::Bind(*keys, [ref] {
                    if (SettingsPopup* p = ref.Get()) BuildKeyBindingsPopup(p->GetObject());
                });

                Button* close = ButtonWithLabel(box, "CloseButton", "CLOSE", {0, kCloseY},
                                                {240, 70}, kGreen, 32);
                close->GetObject().AddComponent<Focusable>();
                BindTo(*close, popup, &SettingsPopup::OnPopupClose);
            }};
}

SettingsPopup* BuildSettingsPopup(Object& parent) {
    return Object::Instantiate(SettingsPopupPrefab(), &parent)->GetComponent<SettingsPopup>();
}

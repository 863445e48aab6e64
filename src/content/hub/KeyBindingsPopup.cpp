/*
 * Builds the window where the player changes keys. It makes one button row for each entry of
 * KeyBindings::kActions, then a message line and the RESET and CLOSE buttons. The KeyBindingsPopup
 * component on the root gets the key texts and the message text to write to, and every button
 * calls back into it through a Ref that is checked at each press.
 */
#include "content/hub/KeyBindingsPopup.h"

#include "content/hub/HubWidgets.h"
#include "content/ui/UiFactory.h"
#include "hub/KeyBindingsPopup.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace UiFactory;

namespace {
constexpr Color kRow{0.17f, 0.21f, 0.36f, 1.0f};

// "RunLeftRow" for the action's row object.
std::string RowName(KeyAction action) {
    // Capitalises the first letter of each word and drops the spaces: "run left" gives "Run", then
    // "Left", then "RunLeftRow".
    std::string name;
    bool upper = true;
    for (const char* c = KeyBindings::ActionName(action); *c; ++c) {
        if (*c == ' ') {
            upper = true;
            continue;
        }
        // The cast to unsigned char is needed because toupper is undefined for negative char
        // values.
        name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
        upper = false;
    }
    return name + "Row";
}

std::string Caption(KeyAction action) {
    std::string s = KeyBindings::ActionName(action);
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}
}  // namespace

Prefab KeyBindingsPopupPrefab() {
    return {
        "KeyBindingsPopup", [](Object& root) {
            root.AddComponent<RectTransform>()->Stretch();
            root.AddComponent<Image>()->color = Color{0.0f, 0.0f, 0.0f, 0.65f};
            Image* panel =
                Panel(&root, "Box", {0, 0}, {720, 580}, Color{kPanel.r, kPanel.g, kPanel.b, 1.0f});
            Object* box = &panel->GetObject();
            Label(box, "Title", "KEYS", 46, {0, 240}, {640, 64}, kAccent, true);

            auto* popup = root.AddComponent<KeyBindingsPopup>();
            Ref<KeyBindingsPopup> ref(popup);
            // Rows are 68 high and 80 apart, so they are centred at 150, 70, -10, -90 with gaps of
            // 12. A fifth would land at -170, on top of the message line at -175.
            float y = 150;
            for (KeyAction a : KeyBindings::kActions) {
                Button* row =
                    HubWidgets::Control(box, RowName(a), "", {0, y}, {620, 68}, kRow, 28, [ref, a] {
                        if (KeyBindingsPopup* p = ref.Get()) p->OnRowPressed(a);
                    });
                Object* o = &row->GetObject();
                Label(o, "Caption", Caption(a), 28, {-150, 0}, {280, 56}, kText, true,
                      TextAlign::MiddleLeft);
                // Stored by the action's enum value and not by row order, so each value must be a
                // valid index into keyTexts. The text starts empty for the component to fill in.
                popup->keyTexts[static_cast<size_t>(a)] = Label(
                    o, "Key", "", 28, {150, 0}, {280, 56}, kText, false, TextAlign::MiddleRight);
                y -= 80;
            }
            Text* message = Label(box, "Message", "", 26, {0, -175}, {660, 44}, kAccent);
            popup->messageText = message;
            HubWidgets::Control(box, "ResetButton", "RESET", {-140, -240}, {240, 70}, kRed, 32,
                                [ref] {
                                    if (KeyBindingsPopup* p = ref.Get()) p->OnResetPressed();
                                });
            HubWidgets::Control(box, "CloseButton", "CLOSE", {140, -240}, {240, 70}, kGreen, 32,
                                [ref] {
                                    if (KeyBindingsPopup* p = ref.Get()) p->OnClosePressed();
                                });
        }};
}

KeyBindingsPopup* BuildKeyBindingsPopup(Object& parent) {
    return Object::Instantiate(KeyBindingsPopupPrefab(), &parent)->GetComponent<KeyBindingsPopup>();
}

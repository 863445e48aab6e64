/*
 * Lets keys work the buttons of the panel enabled last. Enabling adds a panel to the end of a
 * shared list, disabling takes it out, and Update acts only for the last entry. Each such frame
 * repairs the focus, applies previous and next, places the frame and last of all taps the chosen
 * button through UiSystem::Tap.
 */
#include "platform/ui/PanelKeys.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace {
std::vector<PanelKeys*>& Shown() {
    static std::vector<PanelKeys*> shown;
    return shown;
}

bool Usable(const Ref<Button>& b) {
    Button* button = b.Get();
    return button && button->GetObject().ActiveInHierarchy() && button->Interactable();
}
}  // namespace

void PanelKeys::OnEnable() {
    Shown().push_back(this);
}

// Removes by value rather than from the end, as panels may be hidden in any order.
void PanelKeys::OnDisable() {
    auto& shown = Shown();
    shown.erase(std::remove(shown.begin(), shown.end(), this), shown.end());
}

PanelKeys* PanelKeys::Top() {
    return Shown().empty() ? nullptr : Shown().back();
}

void PanelKeys::Add(Button* button, bool cancel) {
    buttons.emplace_back(button);
    if (cancel) cancelButton = button;
}

void PanelKeys::Update() {
    if (Top() != this || buttons.empty()) return;
    // A focused button that was hidden or disabled passes the focus to the next usable one.
    if (!Usable(buttons[static_cast<size_t>(
            std::clamp<int>(focused, 0, static_cast<int>(buttons.size()) - 1))]))
        MoveFocus(1);
    if (Input::MenuPressedThisFrame(Input::MenuKey::Previous)) MoveFocus(-1);
    if (Input::MenuPressedThisFrame(Input::MenuKey::Next)) MoveFocus(1);
    PlaceFrame();
    Ref<Button> pressed;
    if (Input::MenuPressedThisFrame(Input::MenuKey::Confirm))
        pressed = buttons[static_cast<size_t>(focused)];
    else if (Input::MenuPressedThisFrame(Input::MenuKey::Cancel) && cancelButton)
        pressed = cancelButton;
    if (Button* b = pressed.Get()) UiSystem::Tap(&b->GetObject());
}

// Tries each button in turn, wrapping at both ends, and leaves the focus alone when none is
// usable. The second modulo keeps the index from going negative: with 3 buttons, focus 0 and step
// -1, the first remainder is -1 and adding 3 gives 2. The list must not be empty, which Update
// checks.
void PanelKeys::MoveFocus(int step) {
    const int n = static_cast<int>(buttons.size());
    focused = std::clamp(focused, 0, n - 1);
    for (int i = 1; i <= n; ++i) {
        const int next = ((focused + step * i) % n + n) % n;
        if (Usable(buttons[static_cast<size_t>(next)])) {
            focused = next;
            return;
        }
    }
}

void PanelKeys::PlaceFrame() {
    Object* frame = focusFrame.Get();
    Button* target = buttons[static_cast<size_t>(focused)].Get();
    if (!frame) return;
    if (!target || !Usable(buttons[static_cast<size_t>(focused)])) {
        frame->SetActive(false);
        return;
    }
    if (frame->transform.Parent() != &target->GetObject()) {
        frame->transform.SetParent(&target->GetObject());
        if (auto* rt = frame->GetComponent<RectTransform>()) {
            // Stretch clears sizeDelta, so the rim is set after it; with a centred pivot the 14
            // units show as 7 on each side.
            rt->Stretch();
            rt->sizeDelta = {14.0f, 14.0f};  // a rim around the button
        }
    }
    frame->SetActive(true);
}

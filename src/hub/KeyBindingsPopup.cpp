/*
 * Lets the player rebind actions from a pop-up and stores the result. A row press records its
 * action in waiting_ and hands Input a callback; the scancode that comes back goes to
 * KeyBindings::Bind, and only an accepted key is saved. Row texts are derived from waiting_ and
 * the current bindings, so a handler that changes either calls Show() afterwards, unless the
 * pop-up is going away.
 */
#include "hub/KeyBindingsPopup.h"

#include <cctype>

#include "platform/engine/Log.h"
#include "platform/input/Input.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Text.h"

namespace {
constexpr Color kKeyColour{0.94f, 0.95f, 1.0f, 1.0f};
constexpr Color kWaitingColour{0.98f, 0.72f, 0.16f, 1.0f};

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}
}  // namespace

void KeyBindingsPopup::OnEnable() {
    // Escape while a row waits is the capture's (it cancels the wait), so this only closes.
    back_ = UiFocus::BackPressed.Subscribe([this] { OnClosePressed(); });
}

void KeyBindingsPopup::OnDisable() {
    back_ = {};
    // The capture is held by Input, not by this component, so it has to be ended here or the next
    // key press would still be taken for a hidden pop-up.
    if (waiting_) Input::CancelKeyCapture();
    waiting_.reset();
}

void KeyBindingsPopup::Start() {
    Show();
}

std::string KeyBindingsPopup::Message() const {
    const Text* t = messageText.Get();
    return t ? t->text : "";
}

void KeyBindingsPopup::Say(const std::string& message) {
    if (Text* t = messageText.Get()) t->text = message;
}

void KeyBindingsPopup::Show() {
    for (KeyAction a : KeyBindings::kActions) {
        Text* t = keyTexts[static_cast<size_t>(a)].Get();
        if (!t) continue;
        // An empty waiting_ equals no action, so without a wait each row shows its keys.
        const bool waits = waiting_ == a;
        t->text = waits ? "PRESS A KEY" : Upper(KeyBindings::KeysText(a));
        t->color = waits ? kWaitingColour : kKeyColour;
    }
}

void KeyBindingsPopup::Store() {
    KeyValueStore& store = KeyValueStore::Main();
    KeyBindings::Save(store);
    if (!store.Save()) Log::Error("Could not save the key bindings to " + store.Path());
}

void KeyBindingsPopup::OnRowPressed(KeyAction action) {
    waiting_ = action;
    // The callback can outlive the pop-up, so it holds a Ref and checks it instead of capturing
    // this.
    Ref<KeyBindingsPopup> self(this);
    Input::CaptureNextKey([self, action](int scancode) {
        if (KeyBindingsPopup* p = self.Get()) p->OnKeyTaken(action, scancode);
    });
    Say(std::string("Press the key for ") + KeyBindings::ActionName(action) + " (Escape cancels)");
    Show();
}

void KeyBindingsPopup::OnKeyTaken(KeyAction action, int scancode) {
    waiting_.reset();
    // A cancelled wait clears the message, a refused key shows the reason Bind left in why, and
    // only an accepted key reaches Store().
    if (scancode == Input::kCaptureCancelled) {
        Say("");
    } else if (std::string why; !KeyBindings::Bind(action, scancode, &why)) {
        Say(why);
    } else {
        Store();
        Say(std::string(KeyBindings::ActionName(action)) + ": " + KeyBindings::KeysText(action));
    }
    Show();
}

void KeyBindingsPopup::OnResetPressed() {
    if (waiting_) Input::CancelKeyCapture();
    waiting_.reset();
    KeyBindings::ResetToDefaults();
    Store();
    Say("The default keys are back");
    Show();
}

void KeyBindingsPopup::OnClosePressed() {
    if (waiting_) Input::CancelKeyCapture();
    waiting_.reset();
    Object::Destroy(&GetObject());
}

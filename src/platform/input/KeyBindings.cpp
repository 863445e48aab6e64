/*
 * Holds a table of scancodes per action, checks changes to it and converts it to and from stored
 * key names. Lookups read that one table, which starts out filled from DefaultKeys. A player's
 * choice enters through Bind, and Load goes through it too, so stored keys meet the same checks as
 * fresh ones. Changes stay in memory until Save is called.
 */
#include "platform/input/KeyBindings.h"

#include <SDL.h>

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/store/KeyValueStore.h"

namespace {
// Filled with the defaults on the first call, so a read before Load still finds keys. The enum
// value is the index, so KeyAction must stay numbered from 0 and within the array's size.
std::array<std::vector<int>, 4>& Table() {
    static std::array<std::vector<int>, 4> table = [] {
        std::array<std::vector<int>, 4> t;
        for (KeyAction a : KeyBindings::kActions)
            t[static_cast<size_t>(a)] = KeyBindings::DefaultKeys(a);
        return t;
    }();
    return table;
}

// Keys that work the panels everywhere; taking them for play would press buttons too.
bool IsMenuKey(int scancode) {
    // The arrows are left out although they also move through panels: play uses them by default,
    // and Bind can take them.
    return scancode == SDL_SCANCODE_RETURN || scancode == SDL_SCANCODE_KP_ENTER ||
           scancode == SDL_SCANCODE_TAB || scancode == SDL_SCANCODE_ESCAPE ||
           scancode == SDL_SCANCODE_AC_BACK;
}
}  // namespace

const char* KeyBindings::ActionName(KeyAction action) {
    switch (action) {
        case KeyAction::RunLeft:
            return "Run left";
        case KeyAction::RunRight:
            return "Run right";
        case KeyAction::Jump:
            return "Jump";
        case KeyAction::Pause:
            return "Pause";
    }
    return "";
}

// Load and Save share these strings; changing one would leave a player's saved key unread under
// the old name.
const char* KeyBindings::StoreKey(KeyAction action) {
    switch (action) {
        case KeyAction::RunLeft:
            return "key_run_left";
        case KeyAction::RunRight:
            return "key_run_right";
        case KeyAction::Jump:
            return "key_jump";
        case KeyAction::Pause:
            return "key_pause";
    }
    return "";
}

std::vector<int> KeyBindings::DefaultKeys(KeyAction action) {
    switch (action) {
        case KeyAction::RunLeft:
            return {SDL_SCANCODE_LEFT, SDL_SCANCODE_A};
        case KeyAction::RunRight:
            return {SDL_SCANCODE_RIGHT, SDL_SCANCODE_D};
        case KeyAction::Jump:
            return {SDL_SCANCODE_SPACE, SDL_SCANCODE_W, SDL_SCANCODE_UP};
        case KeyAction::Pause:
            return {SDL_SCANCODE_ESCAPE};
    }
    return {};
}

// Refers to the live table, so a later Bind, ResetToDefaults or Load changes what the caller sees.
const std::vector<int>& KeyBindings::Keys(KeyAction action) {
    return Table()[static_cast<size_t>(action)];
}

bool KeyBindings::IsBound(KeyAction action, int scancode) {
    const auto& keys = Keys(action);
    return std::find(keys.begin(), keys.end(), scancode) != keys.end();
}

std::optional<KeyAction> KeyBindings::ActionOf(int scancode) {
    for (KeyAction a : kActions)
        if (IsBound(a, scancode)) return a;
    return std::nullopt;
}

std::string KeyBindings::KeyName(int scancode) {
    // The range check comes before the cast, so Input::kCaptureCancelled (-1) gets an empty name
    // and Bind refuses it.
    if (scancode <= SDL_SCANCODE_UNKNOWN || scancode >= SDL_NUM_SCANCODES) return "";
    const char* name = SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode));
    return name ? name : "";
}

std::string KeyBindings::KeysText(KeyAction action) {
    std::string out;
    for (int k : Keys(action)) out += (out.empty() ? "" : ", ") + KeyName(k);
    return out;
}

bool KeyBindings::Bind(KeyAction action, int scancode, std::string* whyNot) {
    auto refuse = [&](const std::string& why) {
        if (whyNot) *whyNot = why;
        return false;
    };
    const std::string name = KeyName(scancode);
    if (name.empty()) return refuse("That key cannot be used");
    // The pause key may be Escape again (its default); the other menu keys stay menu keys.
    if (IsMenuKey(scancode) && !(action == KeyAction::Pause && scancode == SDL_SCANCODE_ESCAPE))
        return refuse(name + " is kept for the menus");
    // A key the action already has is allowed: binding A to run left cuts its list from Left and A
    // to A alone.
    if (auto other = ActionOf(scancode); other && *other != action)
        return refuse(name + " is already used for " + ActionName(*other));
    Table()[static_cast<size_t>(action)] = {scancode};
    return true;
}

void KeyBindings::ResetToDefaults() {
    for (KeyAction a : kActions) Table()[static_cast<size_t>(a)] = DefaultKeys(a);
}

void KeyBindings::Load(const KeyValueStore& store) {
    ResetToDefaults();
    for (KeyAction a : kActions) {
        if (!store.HasKey(StoreKey(a))) continue;
        const std::string name = store.GetString(StoreKey(a), "");
        const SDL_Scancode code = SDL_GetScancodeFromName(name.c_str());
        // Stays as the reason for an unknown name, where Bind is not called; a refusal by Bind
        // overwrites it.
        std::string why = "no such key";
        if (code == SDL_SCANCODE_UNKNOWN || !Bind(a, code, &why))
            Log::Warning(std::string("Key binding ") + StoreKey(a) + " = '" + name +
                         "' is not used (" + why + "); the default keys stay");
    }
}

void KeyBindings::Save(KeyValueStore& store) {
    for (KeyAction a : kActions) {
        // Pause set back to Escape equals its default, so the entry is deleted; run left on A
        // alone differs from Left and A, so "A" is stored.
        if (Keys(a) == DefaultKeys(a))
            store.DeleteKey(StoreKey(a));
        else
            store.SetString(StoreKey(a), KeyName(Keys(a).front()));
    }
}

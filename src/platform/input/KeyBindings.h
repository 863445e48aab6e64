#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

class KeyValueStore;

/// The game actions the player can move to other keys.
enum class KeyAction { RunLeft = 0, RunRight = 1, Jump = 2, Pause = 3 };

/// Which keyboard keys (SDL scancodes, so the place on the keyboard counts, not the letter a
/// layout prints on it) work each action. Out of the box: ← or A run left, → or D run right,
/// Space, W or ↑ jump, Escape pauses. A player's choice replaces an action's keys with one key
/// and is kept in the key-value store under "key_run_left", "key_run_right", "key_jump" and
/// "key_pause" as SDL's name of the scancode ("Space", "J"): readable in the prefs tool and not
/// tied to SDL's numbering; a key absent from the store means the defaults. The menu keys
/// (Enter, Escape, Tab, the arrows in panels) and the phone's Back key stay as they are.
/// Main thread only.
class KeyBindings {
  public:
    static constexpr std::array<KeyAction, 4> kActions{KeyAction::RunLeft, KeyAction::RunRight,
                                                       KeyAction::Jump, KeyAction::Pause};

    /// "Run left", "Run right", "Jump", "Pause".
    static const char* ActionName(KeyAction action);
    /// The store key: "key_run_left", ...
    static const char* StoreKey(KeyAction action);

    static const std::vector<int>& Keys(KeyAction action);
    static std::vector<int> DefaultKeys(KeyAction action);
    static bool IsBound(KeyAction action, int scancode);
    /// The action a key works, if any.
    static std::optional<KeyAction> ActionOf(int scancode);
    /// The action's keys by name, "Space, W, Up".
    static std::string KeysText(KeyAction action);
    /// SDL's name of a scancode ("Space", "Left"); empty for keys without one.
    static std::string KeyName(int scancode);

    /// Makes the key the action's only key. Refused, with the reason for the player in whyNot
    /// and nothing changed, when another action has the key ("Space is already used for Jump"),
    /// when it is a menu key, or when it has no name.
    static bool Bind(KeyAction action, int scancode, std::string* whyNot = nullptr);
    /// Back to the keys the game ships with (memory only; Save writes it).
    static void ResetToDefaults();

    /// Defaults, then the player's keys from the store; a stored key that is unknown or taken
    /// is skipped with a warning.
    static void Load(const KeyValueStore& store);
    /// Writes each action's key, or deletes it when the action has its defaults.
    static void Save(KeyValueStore& store);
};

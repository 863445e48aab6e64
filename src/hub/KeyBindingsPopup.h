#pragma once
#include <array>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/input/KeyBindings.h"

class Text;

/// The key-binding pop-up, opened from the settings: a row per action with its keys. Pressing a
/// row waits for the next key, which becomes that action's key and is saved at once; Escape
/// (or a controller's B) cancels the wait. A key another action has is refused with a message
/// naming that action ("Space is already used for Jump") and nothing changes. RESET brings
/// the default keys back; CLOSE, or Escape when no row waits, closes the pop-up.
class KeyBindingsPopup : public Component {
  public:
    // Authored references: each row's key text, in KeyBindings::kActions order, and the line
    // that answers the player.
    std::array<Ref<Text>, 4> keyTexts;
    Ref<Text> messageText;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    /// Bound to the rows: waits for the action's new key.
    void OnRowPressed(KeyAction action);
    /// Bound to RESET.
    void OnResetPressed();
    /// Bound to CLOSE.
    void OnClosePressed();

    /// The action whose row waits for a key, or none.
    std::optional<KeyAction> Waiting() const { return waiting_; }
    std::string Message() const;

  private:
    void OnKeyTaken(KeyAction action, int scancode);
    void Show();
    void Say(const std::string& message);
    void Store();

    std::optional<KeyAction> waiting_;
    Subscription back_;
};

#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

class Button;

/// Works a panel's buttons by keys and pad: previous/next move the focus along `buttons` (in
/// reading order), confirm taps the focused one, cancel taps `cancelButton` when set. Only the
/// panel shown last acts, so keys never reach a panel covered by another. The tap goes through
/// the same dispatch as a touch, so a covered or disabled button does nothing.
class PanelKeys : public Component {
  public:
    std::vector<Ref<Button>> buttons;
    Ref<Button> cancelButton;
    /// The frame drawn around the focused button (moved onto it); optional.
    Ref<Object> focusFrame;
    int focused = 0;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    /// The panel that takes keys now (the last enabled), or nullptr.
    static PanelKeys* Top();
    /// Adds a button to the focus order (and makes it the cancel button when asked).
    void Add(Button* button, bool cancel = false);

  private:
    void MoveFocus(int step);
    void PlaceFrame();
};

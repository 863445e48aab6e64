#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

/// The name under the looks editor's hero: the last tapped (or announced) item's name, on the
/// Text of its own object.
class LooksEditorTextBelowPlayer : public Component {
  public:
    void OnEnable() override;
    void OnDisable() override;

  private:
    Subscription sub_;
};

#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

class Text;

/// The information pop-up (an advertisement that could not be shown). While it exists it
/// copies what the level controller's UpdateInformPopupTextEvent says into its two texts.
class InformPopupScript : public Component {
  public:
    Ref<Text> titleObj;
    Ref<Text> textObj;

    void OnEnable() override;
    void OnDisable() override;
    /// The close button: removes the pop-up.
    void DestroyPopup();

  private:
    Subscription sub_;
};

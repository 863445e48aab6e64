#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

class Text;

/// A tutorial trigger: each touch by the hero removes `runForwardPanel` (when it still exists)
/// and puts `newText` on the top notification.
class TextChangePoint : public Component {
  public:
    Ref<Object> runForwardPanel;
    Ref<Text> topNotification;
    std::string newText;

    void OnTriggerEnter2D(Collider2D& other) override;
};

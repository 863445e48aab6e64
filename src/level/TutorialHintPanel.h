#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

/// A completed level's hint that something new waits in the hub (an upgrade, a weapon, a
/// planet): its one button leads back to the hub, where the guided step runs.
class TutorialHintPanel : public Component {
  public:
    static inline Event<> GoToHubClicked;

    void GoToHub() { GoToHubClicked.Raise(); }
};

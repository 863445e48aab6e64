#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

/// The panel shown over a stopped level when the hero has died. Its buttons only raise the
/// class-wide events; the level controller restarts or leaves.
class LoseGamePanel : public Component {
  public:
    static inline Event<> ExitGameEvent;
    static inline Event<> RestartStageEvent;

    void ExitGame() { ExitGameEvent.Raise(); }
    void RestartStage() { RestartStageEvent.Raise(); }
};

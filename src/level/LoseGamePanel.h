#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

/// The last-chance panel over a stopped level when the hero has died: continue with a
/// rewarded advertisement or with gems, restart, or leave. Its buttons only raise the
/// class-wide events; the level controller decides.
class LoseGamePanel : public Component {
  public:
    static inline Event<> ExitGameEvent;
    static inline Event<> RestoreWithAdsEvent;
    static inline Event<> RestoreWithGemsEvent;
    static inline Event<> RestartStageEvent;

    void ExitGame() { ExitGameEvent.Raise(); }
    void RestoreWithAds() { RestoreWithAdsEvent.Raise(); }
    void RestoreWithGems() { RestoreWithGemsEvent.Raise(); }
    void RestartStage() { RestartStageEvent.Raise(); }
};

/// The game-over panel after the third continue: it only leads out.
class LoseGameSecond : public Component {
  public:
    static inline Event<> ExitGameEvent;

    void ExitGame() { ExitGameEvent.Raise(); }
};

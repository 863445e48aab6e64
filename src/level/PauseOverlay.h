#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

class Text;

/// The pause overlay over a stopped level. Its buttons only raise the class-wide events; the
/// level controller resumes, restarts or leaves.
class PauseOverlay : public Component {
  public:
    static inline Event<> UnpauseEvent;
    static inline Event<> RestartStageEvent;
    static inline Event<> SettingsEvent;
    static inline Event<> ExitEvent;

    Ref<Text> pausePanelTitleText;

    /// Title: the selected planet's worldName + " Stage " + levelNumber.
    void ConfigureTitle(int levelNumber);
    void UnpauseGame() { UnpauseEvent.Raise(); }
    void RestartStage() { RestartStageEvent.Raise(); }
    void SettingsClick() { SettingsEvent.Raise(); }
    void ExitStage() { ExitEvent.Raise(); }
};

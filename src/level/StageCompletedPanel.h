#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

class Text;

/// The panel shown once the level is completed: the stage and its stars, and the ways on.
/// Its buttons only raise the class-wide events; the level controller decides.
class StageCompletedPanel : public Component {
  public:
    static inline Event<> HomeButtonClicked;
    static inline Event<> RestartButtonClicked;

    Ref<Text> stageCompletedText;
    Ref<Object> star1;
    Ref<Object> star2;
    Ref<Object> star3;

    /// "STAGE {levelNumber} COMPLETED!" and one star object shown per star (1..3).
    void Configure(int levelNumber, int stars);
    void ClickHome() { HomeButtonClicked.Raise(); }
    void ClickRestart() { RestartButtonClicked.Raise(); }
};

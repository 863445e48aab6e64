#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

class GameController;
class Slider;
class Text;

/// The stats screen ("Scenes/Stats"): one block of text with the player's progress and the
/// equipped weapon's statistics, beside the hero figure; the close control goes back to the hub.
class StatsController : public Component {
  public:
    // Authored references.
    Ref<Text> playerStatsText;
    Ref<Object> playerObject;
    Ref<Object> loadingPanel;
    Ref<Text> loadingText;
    Ref<Slider> loadingSlider;

    /// The text block for the current game state (lines joined by "\n", first and seventh
    /// empty).
    static std::string StatsText(GameController& game);

    void Start() override;
    /// Escape, Back or Start does what the close control does.
    void Update() override;
    /// Bound to the close control: loads "Scenes/MainMenu".
    void OnCloseButtonClicked();

  private:
    Routine LoadSceneRoutine(std::string sceneName);
    bool leaving_ = false;
};

#pragma once
#include <cstdint>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

class Text;

namespace Game::Controllers {

/// The start-of-level panel: the level's title and rewards over a stopped level, and the start
/// button. It only raises its class-wide events; the level controller starts the level.
class StartLevelPanelController : public Component {
  public:
    /// The start bonuses a rewarded advertisement can buy.
    enum class StartLevelRewardType : int32_t { FireRate = 0, Damage = 1, Hp = 2 };

    /// The start button was pressed.
    static inline Event<> StartGameButtonClick;
    /// The start bonus button was pressed, with the bonus it offered.
    static inline Event<StartLevelRewardType> StartGameWithRewardButtonClick;

    // Authored references.
    Ref<Text> coinsRewardText;
    Ref<Text> gemsRewardText;
    Ref<Text> xpRewardText;
    Ref<Text> titleText;
    Ref<Object> gemsRewardLine;
    Ref<Object> bossVisuals;
    Ref<Object> rewardButton;
    Ref<Text> rewardButtonText;
    StartLevelRewardType rewardType = StartLevelRewardType::FireRate;

    /// Fills the panel from the level about to be played.
    void Start() override;

    /// Raises StartGameButtonClick (bound to the start button).
    void ClickStartGameButton();
    /// Raises StartGameWithRewardButtonClick(rewardType), then asks for the rewarded
    /// advertisement (bound to the bonus button).
    void ClickStartGameWithRewardButton();

    /// "Stage {levelNumber}: {levelName}", or the name alone on a boss level.
    static std::string Title(int levelNumber, const std::string& levelName, bool isBossLevel);
    /// The bonus button's label: "2X FIRE RATE", "2X DAMAGE" or "2X HEALTH".
    static const char* RewardLabel(StartLevelRewardType type);

  private:
    static bool RewardedReady();
    Routine ShowBonusWhenReady();
};

}  // namespace Game::Controllers

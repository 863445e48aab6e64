/*
 * Presents the level about to start and offers one randomly drawn bonus in return for a rewarded
 * advertisement. Start fills the texts, draws the bonus and shows its button at once if an
 * advertisement is ready; otherwise a routine checks every frame until one is. The drawn
 * rewardType feeds both the label and the raised event, so the player gets the bonus that was
 * advertised.
 */
#include "level/StartLevelPanelController.h"

#include "core/GameController.h"
#include "level/PlayController.h"
#include "monetisation/AdvertisementManager.h"
#include "platform/engine/Random.h"
#include "platform/ui/Text.h"

namespace Game::Controllers {

std::string StartLevelPanelController::Title(int levelNumber, const std::string& levelName,
                                             bool isBossLevel) {
    if (isBossLevel) return levelName;
    return "Stage " + std::to_string(levelNumber) + ": " + levelName;
}

const char* StartLevelPanelController::RewardLabel(StartLevelRewardType type) {
    switch (type) {
        case StartLevelRewardType::FireRate:
            return "2X FIRE RATE";
        case StartLevelRewardType::Damage:
            return "2X DAMAGE";
        case StartLevelRewardType::Hp:
            return "2X HEALTH";
    }
    // Reached only by a value outside the enumeration. It is an empty string, not null, because
    // Start assigns the result to a text.
    return "";
}

void StartLevelPanelController::Start() {
    const LevelParameters level = PlayController::BuildLevelParameters();
    GameController* g = GameController::Instance;
    // Empty without a game state, in which case the first-level test below fails and a bonus is
    // offered.
    const std::string world = g ? g->selectedPlanetLevelCollection.worldName : std::string();
    if (Text* t = coinsRewardText.Get()) t->text = std::to_string(level.coinsReward);
    if (Text* t = gemsRewardText.Get()) t->text = std::to_string(level.gemsReward);
    if (Text* t = xpRewardText.Get()) t->text = std::to_string(level.xpReward);
    if (Object* line = gemsRewardLine.Get()) line->SetActive(level.gemsReward > 0);
    if (Object* boss = bossVisuals.Get()) boss->SetActive(level.isBossLevel);
    if (Text* t = titleText.Get())
        t->text = Title(level.levelNumber, level.levelName, level.isBossLevel);
    // No bonus on the very first level.
    Object* button = rewardButton.Get();
    // Only level 1 of this world is excluded; the first level of another world still gets a bonus.
    // Returning here also skips the draw, so rewardType keeps its preset value.
    if (world == "Green Planet" && level.levelNumber < 2) {
        if (button) button->SetActive(false);
        return;
    }
    // The number is cast straight to the enumeration, whose values run from 0 to 2 without gaps. A
    // new bonus needs a wider range here and its own case in RewardLabel.
    rewardType = static_cast<StartLevelRewardType>(Random::Range(0, 3));
    if (Text* t = rewardButtonText.Get()) t->text = RewardLabel(rewardType);
    if (RewardedReady()) {
        if (button) button->SetActive(true);
        return;
    }
    // Shown as soon as an advertisement is ready; starting normally always works meanwhile.
    if (button) button->SetActive(false);
    StartRoutine(ShowBonusWhenReady());
}

bool StartLevelPanelController::RewardedReady() {
    AdvertisementManager* ads = AdvertisementManager::Instance;
    // A missing manager counts as not ready. It is looked up on each call, so one created later is
    // picked up by the waiting routine.
    return ads && ads->IsRewardedAdReady();
}

Routine StartLevelPanelController::ShowBonusWhenReady() {
    while (!RewardedReady()) co_await NextFrame{};
    // Runs once: the routine ends here and does not hide the button again if the advertisement
    // stops being ready.
    if (Object* button = rewardButton.Get()) button->SetActive(true);
}

void StartLevelPanelController::ClickStartGameButton() {
    StartGameButtonClick.Raise();
}

void StartLevelPanelController::ClickStartGameWithRewardButton() {
    // Raised before the request, so listeners know the chosen bonus before any result of the
    // advertisement can arrive.
    StartGameWithRewardButtonClick.Raise(rewardType);
    if (AdvertisementManager* ads = AdvertisementManager::Instance) ads->ShowRewardedAd();
}

}  // namespace Game::Controllers

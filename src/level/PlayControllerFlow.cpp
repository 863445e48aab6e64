/*
 * Moves a level through start, pause, rewarded bonuses and the way out by switching time, canvases
 * and panels together. StartGame drops the start panel and lets time run one frame later, while
 * PauseGame and UnpauseGame stop and resume it around the overlay. OnRewardAdShown picks by the
 * pending request flags what a watched advertisement pays for: a continue, doubled stage rewards
 * or a start bonus. Exits go through LoadScene, whose loading_ flag admits one scene change and
 * hands it to LoadSceneRoutine for the cover, the connection gate and the progress display.
 */
#include <algorithm>

#include "actors/Player.h"
#include "actors/firearm/CustomFirearm.h"
#include "actors/firearm/CustomFirearmFire.h"
#include "analytics/ProductAnalytics.h"
#include "core/GameController.h"
#include "level/LevelReports.h"
#include "level/PauseOverlay.h"
#include "level/PlayController.h"
#include "network/NetworkService.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/kit/FirearmDescription.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

// Starting, pausing, dying, completing and leaving a level.

using Quorvex::ProductAnalytics::ProductAnalytics;

using LevelReports::ReportLevelEvent;
using LevelReports::ReportScreen;

namespace {
void Show(const Ref<Object>& o, bool shown) {
    if (Object* obj = o.Get()) obj->SetActive(shown);
}
}  // namespace

// This does not start time itself; ReleaseAssetsThenRun does so on the next frame. OnRewardAdShown
// calls it only after ApplyStartBonus, so the hero is changed before play begins.
void PlayController::StartGame() {
    if (Object* panel = startLevelPanelObject.Get()) Object::Destroy(panel);
    startLevelPanelObject = nullptr;
    Show(updatedCanvas, true);
    Show(mainCanvas, false);
    if (GameController* g = GameController::Instance) g->gamePaused = false;
    StartRoutine(ReleaseAssetsThenRun());
}

Routine PlayController::ReleaseAssetsThenRun() {
    // Assets go with the scene that loaded them, so nothing is left unreferenced: the release
    // is done by the next frame.
    co_await NextFrame{};
    Time::timeScale = 1.0f;
}

void PlayController::PauseGame() {
    Show(mainCanvas, true);
    // A second pause while the overlay is up keeps that overlay, so one UnpauseGame is enough to
    // remove it.
    if (!pauseOverlay) {
        Object* overlay = CreatePanel(pauseOverlayPrefab);
        pauseOverlay = overlay;
        if (overlay)
            if (auto* po = overlay->GetComponent<PauseOverlay>())
                po->ConfigureTitle(levelParameters.levelNumber);
    }
    Show(topMenuPanel, false);
    ReportScreen("GAME_PAUSE");
    Time::timeScale = 0.0f;
}

void PlayController::UnpauseGame() {
    Show(mainCanvas, false);
    if (Object* overlay = pauseOverlay.Get()) Object::Destroy(overlay);
    // Cleared so the next PauseGame builds a new overlay instead of relying on the destroyed one.
    pauseOverlay = nullptr;
    Show(topMenuPanel, true);
    Time::timeScale = 1.0f;
}

void PlayController::Exitgame() {
    ReportLevelEvent(ProductAnalytics::LevelEventNameEnum::Quit, levelParameters);
    LoadScene("Scenes/MainMenu");
}

void PlayController::OpenLooksEditor() {
    ReportScreen("LOOKS");
    LoadScene("Scenes/LooksNEW");
}

void PlayController::JumpEventHandler() {
    if (Player* p = playerComponent.Get()) p->Jump();
}

void PlayController::OpenAdLoadingPanel() {
    // Holds RestartAfterInterstitial in its frame loop until CloseAdLoadingPanel sets this back to
    // true.
    releaseLoadLevel = false;
    Show(loadingGeneral, true);
}

void PlayController::CloseAdLoadingPanel() {
    releaseLoadLevel = true;
    Show(loadingGeneral, false);
}

void PlayController::OnStartGameRewardClicked(StartLevelRewardType rewardType) {
    // Only the choice is stored here; the bonus is applied when OnRewardAdShown runs.
    startLevelRewardType = rewardType;
    isStartLevelRewardShown = true;
}

void PlayController::OnSettingsButtonClicked() {
    ReportScreen("GAME_SETTINGS");
    if (settingsPopup) CreatePanel(settingsPopup);
}

void PlayController::ShowInformPopup(const std::string& title, const std::string& text) {
    // Created first, so the new pop-up hears the event raised right after.
    CreatePanel(informPopup);
    UpdateInformPopupTextEvent.Raise(title, text);
}

void PlayController::OnRewardAdShown() {
    if (restoreHealthRequested) {
        UpdateCoinsAndGems();
        ContinueGameAfterDeath();
    } else if (claim2xStageRewards) {
        claim2xStageRewards = false;
        GameController* g = GameController::Instance;
        if (!g) return;
        const LevelParameters& level = levelParameters;
        // Adds the rewards a second time on top of what OnLevelComplete credited: a 50-coin reward
        // gives 100 in total. Zero or negative coin and gem rewards are skipped.
        if (level.coinsReward > 0) g->availableCoins(g->availableCoins() + level.coinsReward);
        if (level.gemsReward > 0) g->availableGems(g->availableGems() + level.gemsReward);
        g->userXP(g->userXP() + level.xpReward);
        Log::Info("Stage rewards doubled");
        StageRewards2XAdShownEvent.Raise();
        StartRoutine(OnClaimStageRewards());
    } else if (isStartLevelRewardShown) {
        isStartLevelRewardShown = false;
        ApplyStartBonus();
        StartGame();
    }
}

void PlayController::ApplyStartBonus() {
    Player* hero = playerComponent.Get();
    if (!hero) return;
    switch (startLevelRewardType) {
        case StartLevelRewardType::Hp:
            // Current and total health are doubled together, so the ratio stays: 80 of 100 becomes
            // 160 of 200.
            hero->health *= 2;
            hero->totalHealth *= 2;
            hero->UpdateHealthBar();
            break;
        case StartLevelRewardType::Damage:
            if (auto* fire = hero->GetObject().GetComponentInChildren<CustomFirearmFire>(true))
                fire->currentWeaponDamage *= 2;
            break;
        case StartLevelRewardType::FireRate:
            if (auto* gun = hero->GetObject().GetComponentInChildren<CustomFirearm>(true);
                gun && gun->Params) {
                // A copy: the kit's record outlives this attempt.
                boostedFirearm_ = std::make_shared<FirearmDescription>(*gun->Params);
                // The member owns the copy because SetParams gets a bare pointer: a local copy
                // would be gone when this method returns. A rate of 300 becomes 600 while the
                // kit's record keeps 300.
                boostedFirearm_->FireRateInMinute *= 2;
                gun->SetParams(boostedFirearm_.get());
            }
            break;
    }
    Log::Info(std::string("Start bonus: ") +
              Game::Controllers::StartLevelPanelController::RewardLabel(startLevelRewardType));
}

void PlayController::LoadScene(const std::string& sceneName) {
    if (loading_) return;  // one way out per scene
    loading_ = true;
    // A screen not built yet (the map, the looks editor) is stood in for by the hub.
    std::string scene = sceneName;
    if (!SceneManager::IsRegistered(scene)) {
        Log::Info(scene + " is not built yet; the hub opens instead");
        scene = "Scenes/MainMenu";
    }
    StartRoutine(LoadSceneRoutine(scene));
}

// The name is taken by value because the routine is suspended and resumed after LoadScene has
// returned, when a reference to its local string would dangle.
Routine PlayController::LoadSceneRoutine(std::string sceneName) {
    Show(mainCanvas, true);
    if (Object* cover = sliderLoadingPanel.Get()) {
        // Detached first so the cover is attached to mainCanvas anew even if it already was a
        // child of it.
        cover->transform.SetParent(nullptr);
        cover->transform.SetParent(mainCanvas.Get());
        cover->SetActive(true);
    }
    // The gate holds the change while the backend cannot be reached.
    Prefab gateMessage = noConnectionError;
    co_await Quorvex::Network::NetworkService::CheckDisconnect(gateMessage, canvasPanel.Get());
    auto op = SceneManager::LoadSceneAsync(sceneName);
    while (!op->isDone) {
        if (Text* t = loadingText.Get()) t->text = LoadingText(op->progress);
        if (Slider* s = loadingSlider.Get()) s->SetValue(op->progress);
        co_await NextFrame{};
    }
}

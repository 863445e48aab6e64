#include <algorithm>

#include "actors/Player.h"
#include "analytics/ProductAnalytics.h"
#include "core/GameController.h"
#include "level/LoseGamePanel.h"
#include "level/PauseOverlay.h"
#include "level/PlayController.h"
#include "level/StageCompletedPanel.h"
#include "network/NetworkService.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

// Starting, pausing, dying, completing and leaving a level.

using Quorvex::ProductAnalytics::ProductAnalytics;

namespace {
void Show(const Ref<Object>& o, bool shown) {
    if (Object* obj = o.Get()) obj->SetActive(shown);
}

void ReportLevelEvent(ProductAnalytics::LevelEventNameEnum type, const LevelParameters& level) {
    ProductAnalytics* pa = ProductAnalytics::Instance;
    GameController* g = GameController::Instance;
    if (!pa || !g) return;
    pa->LevelEvent(type, ProductAnalytics::PlanetFor(g->selectedPlanetLevelCollection.worldName),
                   level.levelNumber);
}

void ReportScreen(const std::string& screen) {
    if (ProductAnalytics* pa = ProductAnalytics::Instance) pa->UIViewScreenEvent(screen);
}
}  // namespace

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
    releaseLoadLevel = false;
    Show(loadingGeneral, true);
}

void PlayController::CloseAdLoadingPanel() {
    releaseLoadLevel = true;
    Show(loadingGeneral, false);
}

void PlayController::OnStartGameRewardClicked(StartLevelRewardType rewardType) {
    startLevelRewardType = rewardType;
    isStartLevelRewardShown = true;
}

void PlayController::OnPlayerDeathFromSpikes() {
    diedFromSpikes = true;
    OnPlayerDeath();
}

void PlayController::OnPlayerDeath() {
    // The hero keeps reporting while its health stays at or below 0; one panel is enough.
    if (loseGamePanel || loading_) return;
    Show(mainCanvas, true);
    ReportLevelEvent(ProductAnalytics::LevelEventNameEnum::Die, levelParameters);
    Time::timeScale = 0.0f;
    loseGamePanel = CreatePanel(loseGamePanelPrefab);
    Log::Info("Level lost: " + levelsCollection.worldName + " " +
              std::to_string(levelParameters.levelNumber) + (diedFromSpikes ? " (spikes)" : ""));
}

void PlayController::RestartLevel() {
    ReportLevelEvent(ProductAnalytics::LevelEventNameEnum::Restart, levelParameters);
    if (GameController* g = GameController::Instance) g->levelAttemptsWithNoAds += 1;
    LoadScene("Scenes/Level");
}

int PlayController::StarsForAttempt() const {
    if (totalEnemiesCount == coinsCollectedNum) return 3;
    if (totalEnemiesCount == deadEnemiesCount) return 2;
    return 1;
}

void PlayController::OnLevelComplete() {
    GameController* g = GameController::Instance;
    if (!g || stageCompletedPanelObject) return;
    Show(mainCanvas, true);
    Time::timeScale = 1.0f;
    // Credited before any panel, so leaving during the panels loses nothing.
    const LevelParameters& level = levelParameters;
    if (level.coinsReward > 0) g->availableCoins(g->availableCoins() + level.coinsReward);
    if (level.gemsReward > 0) g->availableGems(g->availableGems() + level.gemsReward);
    g->userXP(g->userXP() + level.xpReward);
    const std::string& worldName = g->selectedPlanetLevelCollection.worldName;
    const int before = g->GetCompletedLevelsForPlanet(worldName);
    LevelProgress row = g->GetOrCreateLevelProgress(worldName, level.levelNumber);
    const int stars = StarsForAttempt();
    row.starsLatest = stars;
    row.starsMax = std::max(row.starsMax, stars);
    row.completed = true;
    g->SaveProgress(row);
    if (before < level.levelNumber) g->SetCompletedLevelsForPlanet(worldName, before + 1);
    ReportLevelEvent(ProductAnalytics::LevelEventNameEnum::Complete, level);
    Log::Info("Level completed: " + worldName + " " + std::to_string(level.levelNumber) + " with " +
              std::to_string(stars) + " stars");
    UpdateCoinsAndGems();
    Show(updatedCanvas, false);
    Object* panel = CreatePanel(stageCompletedPanel);
    stageCompletedPanelObject = panel;
    if (panel)
        if (auto* sc = panel->GetComponent<StageCompletedPanel>())
            sc->Configure(level.levelNumber, stars);
}

void PlayController::LoadScene(const std::string& sceneName) {
    if (loading_) return;  // one way out per scene
    loading_ = true;
    StartRoutine(LoadSceneRoutine(sceneName));
}

Routine PlayController::LoadSceneRoutine(std::string sceneName) {
    Show(mainCanvas, true);
    if (Object* cover = sliderLoadingPanel.Get()) {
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

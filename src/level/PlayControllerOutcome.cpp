/*
 * Settles how an attempt ends and what follows. A death stops time under a panel, from which
 * ContinueGameAfterDeath resumes the same attempt or RestartLevel loads the level again. Reaching
 * the portal runs OnLevelComplete, which credits and saves everything before opening a tutorial
 * hint or the rewards panel; OnClaimStageRewards then swaps the latter for the stage-completed
 * panel, and LoadMapScene leaves with the next level selected. The flags completed_, claiming_ and
 * loading_ guard one-time steps, and isRestartAd tells a restart's interstitial from one shown on
 * the way to the map.
 */
#include <algorithm>
#include <cmath>

#include "actors/Player.h"
#include "analytics/StaticAnalyticsEvents.h"
#include "core/GameController.h"
#include "level/LevelEventManager.h"
#include "level/LevelReports.h"
#include "level/PlayController.h"
#include "monetisation/AdvertisementManager.h"
#include "monetisation/AdvertisementPolicy.h"
#include "monetisation/NotificationsController.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

// How an attempt ends: death and continue, restart, completion with its rewards and stars,
// and the way on to the map.

using CustomAnalytics::StaticAnalyticsEvents;
using LevelReports::ReportLevelEvent;
using LevelReports::ReportScreen;
using Quorvex::ProductAnalytics::ProductAnalytics;

namespace {
void Show(const Ref<Object>& o, bool shown) {
    if (Object* obj = o.Get()) obj->SetActive(shown);
}

constexpr const char* kConnectionError = "Connection Error";
constexpr const char* kAdFailed = "Failed To load ad, check your internet connection.";
constexpr int kContinueGems = 5;
constexpr int kContinuesPerAttempt = 3;
}  // namespace

// --- death and continue -----------------------------------------------------------------

void PlayController::OnPlayerDeathFromSpikes() {
    diedFromSpikes = true;
    OnPlayerDeath();
}

void PlayController::OnPlayerDeath() {
    // The hero keeps reporting while its health stays at or below 0; one panel is enough.
    if (loseGamePanel || loseGameSecondPanel || loading_) return;
    Show(mainCanvas, true);
    ReportLevelEvent(ProductAnalytics::LevelEventNameEnum::Die, levelParameters);
    Time::timeScale = 0.0f;
    const std::string& world = levelsCollection.worldName;
    // The counter holds the continues already used: with 0, 1 or 2 the last-chance panel opens,
    // with 3 the test 3 > 2 sends the fourth death to the game-over panel.
    if (resotreHealthCounter > kContinuesPerAttempt - 1) {
        loseGameSecondPanel = CreatePanel(loseGameSecondPrefab);
        StaticAnalyticsEvents::GameOvereOpened(world, levelParameters.levelNumber);
        Log::Info("Game over: " + world + " " + std::to_string(levelParameters.levelNumber));
        return;
    }
    loseGamePanel = CreatePanel(loseGamePanelPrefab);
    if (LevelEventManager* events = levelEventManager.Get())
        events->SetLevelPlayState(LevelEventManager::LevelPlayState::Lost);
    StaticAnalyticsEvents::LastChanceOpened(world, levelParameters.levelNumber);
    Log::Info("Level lost: " + world + " " + std::to_string(levelParameters.levelNumber) +
              (diedFromSpikes ? " (spikes)" : ""));
}

void PlayController::OnContinueLevelAfterDeadClicked() {
    AdvertisementManager* ads = AdvertisementManager::Instance;
    if (ads && ads->IsRewardedAdReady()) {
        restoreHealthRequested = true;
        ReportLevelEvent(ProductAnalytics::LevelEventNameEnum::RestoreHealth, levelParameters);
        if (LevelEventManager* events = levelEventManager.Get())
            events->AfterDeathRestoreHealthClicked();
        ads->ShowRewardedAd();
        return;
    }
    ShowInformPopup(kConnectionError, kAdFailed);
    StartRoutine(StaticAnalyticsEvents::RegisterEventRoutine("failed_to_load_rewarded_ad"));
}

void PlayController::OnRestoreWithGemsClicked() {
    GameController* g = GameController::Instance;
    // Only the balance is checked here; ContinueGameAfterDeath takes the gems. With 7 gems the
    // player continues and keeps 2, with 4 nothing is spent and the panel stays.
    if (g && g->availableGems() >= kContinueGems) {
        restoreHealthRequested = true;
        restoredWithGems = true;
        ContinueGameAfterDeath();
    } else {
        restoredWithGems = false;
    }
}

// Both ways of paying, advertisement and gems, meet here. The kill and coin counts are left alone,
// so the stars still reflect the whole attempt.
void PlayController::ContinueGameAfterDeath() {
    restoreHealthRequested = false;
    Show(mainCanvas, false);
    resotreHealthCounter += 1;
    if (Object* panel = loseGamePanel.Get()) Object::Destroy(panel);
    // Cleared so that OnPlayerDeath, which returns early while a panel is referenced, can react to
    // the next death.
    loseGamePanel = nullptr;
    if (diedFromSpikes) {
        diedFromSpikes = false;
        if (Object* hero = player.Get())
            hero->transform.SetPosition(FindClosestRespawnLocationIfSpikes());
    }
    Time::timeScale = 1.0f;
    GameController* g = GameController::Instance;
    if (restoredWithGems && g) {
        restoredWithGems = false;
        g->availableGems(g->availableGems() - kContinueGems);
        UpdateCoinsAndGems();
    }
    // Full health as the game state gives it: a start bonus that doubled it is not restored.
    Player* hero = player ? player->GetComponent<Player>() : nullptr;
    playerComponent = hero;
    if (hero && g) {
        hero->health = g->GetPlayerHealth();
        hero->UpdateHealthBar();
    }
    Log::Info("Continue " + std::to_string(resotreHealthCounter) + " of " +
              std::to_string(kContinuesPerAttempt));
}

Vec2 PlayController::FindClosestRespawnLocationIfSpikes() const {
    const float x = player ? player->transform.Position().x : 0.0f;
    // Points 9999 or more away in x are never chosen, and without a nearer one the result is (0,
    // 0). For a hero at 50 and points at 20, 45 and 58 the distances are 30, 5 and 8, so 45 wins.
    float best = 9999.0f;
    Vec2 result{0.0f, 0.0f};
    for (const Vec2& point : levelParameters.deathWithSpikesRespawnLocations) {
        const float d = std::fabs(x - point.x);
        if (d < best) {  // strictly: on equal distances the earlier point stays
            best = d;
            result = point;
        }
    }
    return result;
}

void PlayController::RestartLevel() {
    if (loading_ || isRestartAd) return;
    ReportLevelEvent(ProductAnalytics::LevelEventNameEnum::Restart, levelParameters);
    GameController* g = GameController::Instance;
    // Raised before the policy is asked, so the count already includes this restart.
    if (g) g->levelAttemptsWithNoAds += 1;
    const bool wanted = AdvertisementPolicy::ShouldShowInterstitialAdOnRestart();
    AdvertisementManager* ads = AdvertisementManager::Instance;
    if (wanted && ads && ads->IsInterstitialAdReady()) {
        // Must come before the routine starts: it sets releaseLoadLevel to false, without which
        // RestartAfterInterstitial would load the level at once instead of waiting.
        OpenAdLoadingPanel();
        // Blocks a second restart and makes LoadMapScene return when the interstitial's end
        // reaches it.
        isRestartAd = true;
        ads->ShowInterstitialAd();
        StartRoutine(StaticAnalyticsEvents::RegisterEventRoutine("ad_view_interstitial"));
        StartRoutine(RestartAfterInterstitial());
        return;
    }
    if (wanted)
        StartRoutine(StaticAnalyticsEvents::RegisterEventRoutine("failed_to_load_interstitial_ad"));
    LoadScene("Scenes/Level");
}

Routine PlayController::RestartAfterInterstitial() {
    while (!releaseLoadLevel) co_await NextFrame{};
    // No wait lies between this and LoadScene, so loading_ takes over as the guard as soon as this
    // flag drops.
    isRestartAd = false;
    LoadScene("Scenes/Level");
}

// --- completion -------------------------------------------------------------------------

int PlayController::StarsForAttempt() const {
    // With 10 enemies, 10 coin pick-ups give 3 stars, 10 kills with 9 pick-ups give 2, and 9 kills
    // with 8 pick-ups give 1. A level without enemies gives 3, as 0 equals 0.
    if (totalEnemiesCount == coinsCollectedNum) return 3;
    if (totalEnemiesCount == deadEnemiesCount) return 2;
    return 1;
}

void PlayController::OnLevelComplete() {
    GameController* g = GameController::Instance;
    if (!g || completed_) return;
    // Set only once the game state is known to exist: a call without it changes nothing and leaves
    // the completion open.
    completed_ = true;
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
    // The latest rating is overwritten by each completion, while the best one does not drop: 2
    // stars after an earlier 3 store latest 2 and best 3.
    row.starsMax = std::max(row.starsMax, stars);
    row.completed = true;
    g->SaveProgress(row);
    // Replays do not move the progress: with 4 levels completed, finishing level 5 stores 5, while
    // finishing level 3 again changes nothing. The count grows by one at a time.
    if (before < level.levelNumber) g->SetCompletedLevelsForPlanet(worldName, before + 1);
    ReportLevelEvent(ProductAnalytics::LevelEventNameEnum::Complete, level);
    if (LevelEventManager* events = levelEventManager.Get())
        events->SetLevelPlayState(LevelEventManager::LevelPlayState::Won);
    Log::Info("Level completed: " + worldName + " " + std::to_string(level.levelNumber) + " with " +
              std::to_string(stars) + " stars");
    UpdateCoinsAndGems();

    // A guided step waiting in the hub goes first: the hint leads there.
    const Prefab* hint = nullptr;
    const char* screen = nullptr;
    if (g->ShouldShowWeaponUpgradeAvailable()) {
        hint = &upgradeAvailablePanel;
        screen = "UPGRADE_TUTORIAL_POPUP";
    } else if (g->ShouldShowNewWeaponAvailable()) {
        hint = &weaponPurchaseAvailablePanel;
        screen = "WEAPONS_TUTORIAL_POPUP";
    } else if (g->ShouldShowPlanetTutorial() || g->ShouldShowUnlockedNewPlanet()) {
        hint = &planetAvailablePanel;
        screen = "PLANETS_TUTORIAL_POPUP";
    }
    // The rewards are credited and the progress is saved by now, so this path can end without the
    // rewards panel; it also skips the attempt count and the notification rescheduling below.
    if (hint) {
        tutorialHintPanel = CreatePanel(*hint);
        ReportScreen(screen);
        Log::Info(std::string("Tutorial hint shown: ") + screen);
        return;
    }
    Show(updatedCanvas, false);
    Show(HUDCanvas, false);
    if (Object* enemies = enemiesContainer.Get()) Object::Destroy(enemies);
    stageRewardsPanel = CreateOn(screenSpaceCameraCanvas, stageRewardsPanelPrefab);
    stageRewardsParticleSystem =
        CreateOn(screenSpaceCameraCanvas, stageRewardsParticleSystemPrefab);
    g->levelAttemptsWithNoAds += 1;
    ReportScreen("STAGE_REWARDS_PANEL");
    StartRoutine(NotificationsController::RescheduleAllNotifications());
}

Routine PlayController::OnClaimStageRewards() {
    if (claiming_) co_return;  // one claim per completion
    claiming_ = true;
    co_await WaitForSeconds{0.2};
    Object* completed = CreateOn(screenSpaceCameraCanvas, stageCompletedPanel);
    stageCompletedPanelObject = completed;
    if (completed) completed->transform.localScale = {0.0f, 0.0f};
    Object* rewards = stageRewardsPanel.Get();
    const Vec2 start = rewards ? rewards->transform.localScale : Vec2{1.0f, 1.0f};
    for (float t = 0.0f; t <= 1.0f; t += Time::deltaTime) {
        // The rewards shrink twice as fast as the other panel grows: at t = 0.25 they are at half
        // size, at t = 0.5 they are gone and the stage-completed panel appears at scale 0.5.
        const float k = std::min(2.0f * t, 1.0f);
        // Panels are drawn at their full size whatever their scale, so each is shown only
        // while it is the larger of the two: the rewards until they have shrunk away.
        if (Object* r = stageRewardsPanel.Get()) {
            r->transform.localScale = start * (1.0f - k);
            r->SetActive(k < 1.0f);
        }
        if (Object* c = stageCompletedPanelObject.Get()) {
            c->transform.localScale = {t, t};
            c->SetActive(k >= 1.0f);
        }
        co_await NextFrame{};
    }
    // A long frame can carry t from below 0.5 past 1 and end the loop with the panel still hidden,
    // so it is shown here in any case.
    if (Object* c = stageCompletedPanelObject.Get()) c->SetActive(true);
    ReportScreen("REWARDS_CLAIMED_PANEL");
    if (Object* r = stageRewardsPanel.Get()) Object::Destroy(r);
    stageRewardsPanel = nullptr;
    co_await WaitForSeconds{0.3};
    if (Object* p = stageRewardsParticleSystem.Get()) Object::Destroy(p);
    stageRewardsParticleSystem = nullptr;
}

void PlayController::OnClaim2xStageRewards() {
    if (claiming_) return;  // collected already; after an early close the player may try again
    AdvertisementManager* ads = AdvertisementManager::Instance;
    if (ads && ads->IsRewardedAdReady()) {
        // Tells OnRewardAdShown to credit the rewards again and then start OnClaimStageRewards.
        claim2xStageRewards = true;
        ads->ShowRewardedAd();
        return;
    }
    ShowInformPopup(kConnectionError, kAdFailed);
}

void PlayController::OnContinueButtonClicked() {
    if (loading_) return;
    GameController* g = GameController::Instance;
    const std::string world = g ? g->selectedPlanetLevelCollection.worldName : std::string();
    if (AdvertisementPolicy::ShouldShowInterstitialAdOnContinue(levelParameters.levelNumber,
                                                                world)) {
        AdvertisementManager* ads = AdvertisementManager::Instance;
        if (ads && ads->IsInterstitialAdReady()) {
            // LoadMapScene refuses to run while this flag is set, so it has to be down before an
            // interstitial whose end loads the map.
            isRestartAd = false;
            ads->ShowInterstitialAd();  // its end loads the map
            return;
        }
        StartRoutine(StaticAnalyticsEvents::RegisterEventRoutine("failed_to_load_interstitial_ad"));
    }
    LoadMapScene();
}

void PlayController::LoadMapScene() {
    // Only a completed level goes on to the map; a restart's interstitial ends here too.
    if (isRestartAd || !completed_ || loading_) return;
    // Reached once per scene, since LoadScene below sets loading_: a double press moves from level
    // 4 to 5, not to 6.
    if (GameController* g = GameController::Instance) g->selectedLevelId += 1;
    StartRoutine(StaticAnalyticsEvents::RegisterEventRoutine("level_complete_click_continue"));
    LoadScene("Scenes/MapScene");
}

#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actors/Portal.h"
#include "core/ConfigRecords.h"
#include "level/StartLevelPanelController.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vec2.h"

class CameraFollow;
class EnemiesController;
class LevelEventManager;
struct FirearmDescription;
class Image;
class Player;
class RectTransform;
class Slider;
class Text;
class TileMap;

/// Drives one level of "Scenes/Level": builds it from the game state when the scene starts
/// (terrain, scene edges, hero, background, heal boxes, portal, heads-up display, start
/// panel with time stopped), shows the progress and help notes every frame, and turns what
/// the hero, the portal, coins and the in-level panels report into game-state changes,
/// panels and scene changes.
class PlayController : public Component, public PortalGuard {
  public:
    using StartLevelRewardType = Game::Controllers::StartLevelPanelController::StartLevelRewardType;

    /// A boss level keeps its portal shut while aliens are alive.
    bool KeepsPortalShut() const override {
        return isBossLevel && totalEnemiesCount - deadEnemiesCount > 0;
    }

    /// The stage rewards were doubled by a rewarded advertisement.
    static inline Event<> StageRewards2XAdShownEvent;
    /// Fills the information pop-up (title, text).
    static inline Event<const std::string&, const std::string&> UpdateInformPopupTextEvent;

    // Run-time state, in the game's order.
    Ref<Object> player;
    LevelsCollection levelsCollection;
    LevelParameters levelParameters;
    Ref<Object> grid;
    /// The terrain's tile map (from the grid's child 0); its used bounds give the level width.
    std::shared_ptr<const TileMap> tilemap;
    Ref<Object> sceneEdges;
    int totalEnemiesCount = 0;
    int deadEnemiesCount = 0;
    Ref<Player> playerComponent;
    bool diedFromSpikes = false;
    float sliderWidth = 0.0f;
    float playerStartPositionX = 0.0f;
    float portalPositionX = 0.0f;
    bool restoreHealthRequested = false;
    bool hasHelpNotes = false;
    bool currentlyShowingHelpNote = false;
    float randomDistanceAdjustmentNumber = 1.0f;
    int frameCounter = 0;
    Ref<RectTransform> sliderTextCurrentPositionRectTransform;
    Ref<Text> topNotificationTextWidget;
    bool isBossLevel = false;
    Ref<Object> pauseOverlay;
    int resotreHealthCounter = 0;
    bool releaseLoadLevel = true;
    float initialTilemapAdjustor = 0.0f;
    int coinsCollectedNum = 0;
    Ref<Object> startLevelPanelObject;
    StartLevelRewardType startLevelRewardType = StartLevelRewardType::FireRate;
    bool isStartLevelRewardShown = false;
    /// The completion panels while shown: rewards first, then the stage-completed panel.
    Ref<Object> stageRewardsPanel;
    Ref<Object> stageRewardsParticleSystem;
    /// The continue is paid with gems.
    bool restoredWithGems = false;
    /// The game-over panel while shown.
    Ref<Object> loseGameSecondPanel;
    /// A rewarded advertisement was asked for to double the stage rewards.
    bool claim2xStageRewards = false;
    /// The interstitial being shown belongs to a restart.
    bool isRestartAd = false;
    /// The last-chance panel while shown.
    Ref<Object> loseGamePanel;
    /// The stage-completed panel while shown.
    Ref<Object> stageCompletedPanelObject;
    /// The tutorial hint panel (back to the hub) while shown.
    Ref<Object> tutorialHintPanel;

    // Authored references (set by the level scene).
    Ref<Object> canvasPanel;
    Ref<Object> topMenuPanel;
    Ref<Object> jumpButton;
    Ref<CameraFollow> cameraFollow;
    Ref<Text> levelNameText;
    Ref<Object> portal;
    Ref<Text> coinsDisplay;
    Ref<Text> gemsDisplay;
    Ref<Object> sliderProgressParent;
    Ref<Image> sliderFillAmountImage;
    Ref<Object> sliderTextCurrentPosition;
    Ref<Text> totalDistanceText;
    Ref<Text> travelledDistanceText;
    Ref<Object> sliderLoadingPanel;
    Ref<Text> loadingText;
    Ref<Slider> loadingSlider;
    Ref<Object> loadingGeneral;
    Ref<Object> topNotification;
    Ref<Object> topNotificationText;
    Ref<Object> mainCanvas;
    Ref<Object> screenSpaceCameraCanvas;
    Ref<Object> HUDCanvas;
    Ref<Object> updatedCanvas;
    Ref<Object> enemiesContainer;
    Ref<EnemiesController> enemiesController;
    Ref<LevelEventManager> levelEventManager;
    Prefab noConnectionError;
    Prefab playerPrefab;
    Prefab sceneEdgesPrefab;
    Prefab healBox;
    Prefab pauseOverlayPrefab;
    Prefab loseGamePanelPrefab;
    Prefab loseGameSecondPrefab;
    Prefab stageCompletedPanel;
    Prefab stageRewardsPanelPrefab;
    Prefab stageRewardsParticleSystemPrefab;
    Prefab startLevelPanelPrefab;
    Prefab informPopup;
    Prefab settingsPopup;
    Prefab upgradeAvailablePanel;
    Prefab weaponPurchaseAvailablePanel;
    Prefab planetAvailablePanel;
    /// Turns a level's template names (terrain, background) into templates.
    std::function<Prefab(const PrefabRef&)> resolveTemplate;

    /// The level about to be played: a fresh copy of the selected planet's collection at
    /// selectedLevelId (so run-time flags never reach the authored record). Clears
    /// customSelectedLevelIdIsSet.
    static LevelParameters BuildLevelParameters();

    /// Removes the start panel, shows the controls, hides the panels layer and lets time run.
    void StartGame();
    /// Stops time under the pause overlay.
    void PauseGame();
    /// Removes the pause overlay and lets time run again.
    void UnpauseGame();
    /// Leaves for the main menu (reports Quit).
    void Exitgame();
    /// Leaves for the looks editor.
    void OpenLooksEditor();
    /// The hero jumps (the jump button's pointer-down).
    void JumpEventHandler();
    /// One more enemy killed, in the attempt and all time ("aliensKilled", flushed).
    void CountDeadEnemies();
    int EnemiesLeftToKill() const { return totalEnemiesCount - deadEnemiesCount; }
    int CoinsNotCollected() const { return totalEnemiesCount - coinsCollectedNum; }
    /// A coin was picked up: credited at once.
    void CoinsCollectedEvent(int coinsNumber);
    /// Shows "availableCoins" and "availableGems".
    void UpdateCoinsAndGems();
    void OpenAdLoadingPanel();
    void CloseAdLoadingPanel();
    void OnStartGameRewardClicked(StartLevelRewardType rewardType);
    /// Reports the settings screen and opens the settings pop-up when the scene has one.
    void OnSettingsButtonClicked();
    /// A rewarded advertisement was watched to the end: the continue, else the doubled
    /// rewards, else the start bonus.
    void OnRewardAdShown();

    /// The hero's health ran out: time stops under the last-chance panel (the game-over panel
    /// after three continues).
    void OnPlayerDeath();
    /// The hero touched spikes: remembered for the respawn, then as OnPlayerDeath.
    void OnPlayerDeathFromSpikes();
    /// Continue paid with a rewarded advertisement (or the pop-up when none is ready).
    void OnContinueLevelAfterDeadClicked();
    /// Continue paid with 5 gems, when the player has them.
    void OnRestoreWithGemsClicked();
    /// The same attempt goes on with the hero's full health.
    void ContinueGameAfterDeath();
    /// The respawn point nearest the hero in x; on equal distances the earlier one; (0, 0)
    /// without points.
    Vec2 FindClosestRespawnLocationIfSpikes() const;
    /// Loads the level again from the game state (reports Restart; counts an attempt), after
    /// an interstitial when the policy asks and one is ready.
    void RestartLevel();

    /// The hero entered the portal: credits the rewards, rates and records the attempt, then
    /// a tutorial hint or the rewards panel.
    void OnLevelComplete();
    /// Collect: the rewards panel gives way to the stage-completed panel.
    Routine OnClaimStageRewards();
    /// 2X: a rewarded advertisement doubles the rewards (or the pop-up when none is ready).
    void OnClaim2xStageRewards();
    /// Next stage: after an interstitial when the policy asks, on to the map.
    void OnContinueButtonClicked();
    /// On to the map with the next level selected (not after a restart's interstitial).
    void LoadMapScene();
    /// Creates the information pop-up and fills it.
    void ShowInformPopup(const std::string& title, const std::string& text);
    /// Stars of the attempt: 3 with every enemy's coin taken, 2 with every enemy killed, else 1.
    int StarsForAttempt() const;
    /// Shows the loading cover, waits at the connection gate, then loads the scene.
    Routine LoadSceneRoutine(std::string sceneName);

    /// True while the level is being played: started, and no panel is up.
    bool InPlay() const;

    /// "round(span x factor) m", halves to the even neighbour ("107 m").
    static std::string TotalDistanceText(float span, float factor);
    /// travelled x factor to one decimal, halves to even, no trailing ".0" ("12.3 m", "12 m").
    static std::string TravelledDistanceText(float travelled, float factor);
    /// "Loading..." + the progress in whole percent, halves to even, no percent sign.
    static std::string LoadingText(float progress);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

  private:
    void BuildLevel();
    void PlaceTerrain();
    void PlaceHero();
    void PlaceLevelObjects();
    void SetUpHud();
    void UpdateProgress();
    void UpdateHelpNotes(float heroX);
    void ShowHelpNote(bool shown, const std::string& text);
    Routine ReleaseAssetsThenRun();
    Routine RestartAfterInterstitial();
    void ApplyStartBonus();
    void LoadScene(const std::string& sceneName);
    Object* CreatePanel(const Prefab& prefab);
    Object* CreateOn(const Ref<Object>& canvas, const Prefab& prefab);

    /// The hero's firearm record while a fire-rate bonus runs (a copy: the kit's own record
    /// outlives the attempt).
    std::shared_ptr<FirearmDescription> boostedFirearm_;

    std::vector<Subscription> subscriptions_;
    bool built_ = false;
    bool loading_ = false;
    bool completed_ = false;
    bool claiming_ = false;
};

/*
 * Builds the selected level and routes the events of actors, panels and advertisements to the
 * controller's handlers. Awake stops time, OnEnable subscribes, and Start builds the terrain,
 * hero, level objects and HUD once. The level then stays frozen behind the start panel until one
 * of that panel's events arrives. During the level, Update refreshes the progress and polls the
 * pause input, with InPlay deciding whether a pause may open. Most state comes from
 * GameController, whose selected planet and level id must be set before the scene starts.
 */
#include "level/PlayController.h"

#include <algorithm>

#include "actors/CameraFollow.h"
#include "actors/Coin.h"
#include "actors/HealItem.h"
#include "actors/Player.h"
#include "actors/Portal.h"
#include "actors/enemies/EnemiesController.h"
#include "actors/enemies/EnemyController.h"
#include "analytics/ProductAnalytics.h"
#include "core/GameController.h"
#include "level/LevelEventManager.h"
#include "level/LoseGamePanel.h"
#include "level/PauseOverlay.h"
#include "level/StageCompletedPanel.h"
#include "level/StageRewardsPanel.h"
#include "level/TutorialHintPanel.h"
#include "monetisation/AdvertisementManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/input/AppLifecycle.h"
#include "platform/input/Input.h"
#include "platform/physics/TilemapCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/tilemap/TileMap.h"
#include "platform/ui/PointerDownTrigger.h"
#include "platform/ui/Text.h"

using Game::Controllers::StartLevelPanelController;
using Quorvex::ProductAnalytics::ProductAnalytics;

namespace {
void Show(const Ref<Object>& o, bool shown) {
    if (Object* obj = o.Get()) obj->SetActive(shown);
}
}  // namespace

// Treats selectedLevelId as a zero-based index: with 10 levels, 0 to 9 are accepted, while 10 or
// -1 logs a warning and returns default parameters. The customSelectedLevelIdIsSet flag is cleared
// in either case.
LevelParameters PlayController::BuildLevelParameters() {
    GameController* g = GameController::Instance;
    if (!g) return {};
    LevelsCollection copy = g->selectedPlanetLevelCollection;
    g->customSelectedLevelIdIsSet = false;
    const int id = g->selectedLevelId;
    if (id < 0 || id >= static_cast<int>(copy.levelParameters.size())) {
        Log::Warning("Selected level " + std::to_string(id) + " is not in \"" + copy.worldName +
                     "\"");
        return {};
    }
    return copy.levelParameters[static_cast<size_t>(id)];
}

void PlayController::Awake() {
    // Time stays stopped from the first frame on, so nothing moves before the level is built.
    Show(mainCanvas, true);
    Show(updatedCanvas, false);
    Time::timeScale = 0.0f;
    if (GameController* g = GameController::Instance) g->gamePaused = true;
}

// The handlers capture this controller and their subscriptions share one list, so that OnDisable
// can detach them all at once. A new subscription belongs in that list too, or it would end as
// soon as its temporary handle is destroyed or outlive the disabled controller.
void PlayController::OnEnable() {
    subscriptions_.push_back(EnemyController::EnemyDied.Subscribe([this] { CountDeadEnemies(); }));
    subscriptions_.push_back(Player::PlayerDied.Subscribe([this] { OnPlayerDeath(); }));
    subscriptions_.push_back(
        Player::PlayerDiedFromSpikes.Subscribe([this] { OnPlayerDeathFromSpikes(); }));
    subscriptions_.push_back(Portal::LevelCompletedEvent.Subscribe([this] { OnLevelComplete(); }));
    subscriptions_.push_back(
        Coin::CoinsCollectedEvent.Subscribe([this](int coins) { CoinsCollectedEvent(coins); }));
    subscriptions_.push_back(PauseOverlay::UnpauseEvent.Subscribe([this] { UnpauseGame(); }));
    subscriptions_.push_back(PauseOverlay::RestartStageEvent.Subscribe([this] { RestartLevel(); }));
    subscriptions_.push_back(PauseOverlay::ExitEvent.Subscribe([this] { Exitgame(); }));
    subscriptions_.push_back(
        PauseOverlay::SettingsEvent.Subscribe([this] { OnSettingsButtonClicked(); }));
    subscriptions_.push_back(LoseGamePanel::ExitGameEvent.Subscribe([this] { Exitgame(); }));
    subscriptions_.push_back(LoseGamePanel::RestoreWithAdsEvent.Subscribe(
        [this] { OnContinueLevelAfterDeadClicked(); }));
    subscriptions_.push_back(
        LoseGamePanel::RestoreWithGemsEvent.Subscribe([this] { OnRestoreWithGemsClicked(); }));
    subscriptions_.push_back(
        LoseGamePanel::RestartStageEvent.Subscribe([this] { RestartLevel(); }));
    subscriptions_.push_back(LoseGameSecond::ExitGameEvent.Subscribe([this] { Exitgame(); }));
    subscriptions_.push_back(
        AdvertisementManager::RewardedVideoViewedEvent.Subscribe([this] { OnRewardAdShown(); }));
    subscriptions_.push_back(
        AdvertisementManager::RewardVideoStartedEvent.Subscribe([this] { OpenAdLoadingPanel(); }));
    subscriptions_.push_back(
        AdvertisementManager::RewardVideoEndEvent.Subscribe([this] { CloseAdLoadingPanel(); }));
    // The end of an interstitial also leads on to the map, whereas the end of a rewarded video
    // only closes the loading panel. The reward itself comes through RewardedVideoViewedEvent.
    subscriptions_.push_back(AdvertisementManager::InterstitialAdEnd.Subscribe([this] {
        CloseAdLoadingPanel();
        LoadMapScene();
    }));
    subscriptions_.push_back(
        AdvertisementManager::InterstitialAdStart.Subscribe([this] { OpenAdLoadingPanel(); }));
    subscriptions_.push_back(
        StageCompletedPanel::HomeButtonClicked.Subscribe([this] { Exitgame(); }));
    subscriptions_.push_back(StageCompletedPanel::NextStageButtonClicked.Subscribe(
        [this] { OnContinueButtonClicked(); }));
    subscriptions_.push_back(
        StageCompletedPanel::LooksButtonClicked.Subscribe([this] { OpenLooksEditor(); }));
    // A tap on a looks item is passed on as the looks button's event, so it reaches
    // OpenLooksEditor through the subscription above, along with any other listener of that
    // button.
    subscriptions_.push_back(StageCompletedLooksItemSlot::LooksItemClicked.Subscribe(
        [](const LooksItemParameters&) { StageCompletedPanel::LooksButtonClicked.Raise(); }));
    // The weapons and upgrades buttons leave the level exactly as the home button does.
    subscriptions_.push_back(
        StageCompletedPanel::WeaponsButtonClicked.Subscribe([this] { Exitgame(); }));
    subscriptions_.push_back(
        StageCompletedPanel::UpgradesButtonClicked.Subscribe([this] { Exitgame(); }));
    subscriptions_.push_back(
        StageCompletedPanel::RestartButtonClicked.Subscribe([this] { RestartLevel(); }));
    subscriptions_.push_back(StageRewardsPanel::CollectButtonClicked.Subscribe(
        [this] { StartRoutine(OnClaimStageRewards()); }));
    subscriptions_.push_back(
        StageRewardsPanel::Collect2XButtonClicked.Subscribe([this] { OnClaim2xStageRewards(); }));
    subscriptions_.push_back(TutorialHintPanel::GoToHubClicked.Subscribe([this] { Exitgame(); }));
    subscriptions_.push_back(
        StartLevelPanelController::StartGameButtonClick.Subscribe([this] { StartGame(); }));
    subscriptions_.push_back(StartLevelPanelController::StartGameWithRewardButtonClick.Subscribe(
        [this](StartLevelRewardType type) { OnStartGameRewardClicked(type); }));
    // Losing the window or going to the background must never cost the player a life.
    subscriptions_.push_back(AppLifecycle::FocusLost.Subscribe([this] {
        // The InPlay test keeps a pause from being opened over the start panel or another panel
        // that is already showing.
        if (InPlay()) PauseGame();
    }));
    subscriptions_.push_back(AppLifecycle::WillEnterBackground.Subscribe([this] {
        if (InPlay()) PauseGame();
    }));
}

void PlayController::OnDisable() {
    // This also ends the jump button's subscription, which PlaceHero adds to the same list.
    subscriptions_.clear();
}

void PlayController::Start() {
    // Every object of the scene is awake by now, so the build can wire them together.
    if (!built_) BuildLevel();
}

void PlayController::BuildLevel() {
    // Set before the check below, so a build that fails for lack of game state is not tried again.
    built_ = true;
    GameController* g = GameController::Instance;
    if (!g) {
        Log::Warning("The level needs the game state; nothing was built");
        return;
    }
    const std::string& worldName = g->selectedPlanetLevelCollection.worldName;
    // The id counts from 0 and the level number from 1, so id 0 asks for the number of level 1.
    randomDistanceAdjustmentNumber =
        g->RandomDistanceAdjustmentNumber(worldName, g->selectedLevelId + 1);
    levelsCollection = g->selectedPlanetLevelCollection;
    levelParameters = BuildLevelParameters();
    isBossLevel = levelParameters.isBossLevel;
    if (Text* t = levelNameText.Get())
        t->text = worldName + " - Stage " + std::to_string(levelParameters.levelNumber);
    if (ProductAnalytics* pa = ProductAnalytics::Instance)
        pa->LevelEvent(ProductAnalytics::LevelEventNameEnum::Start,
                       ProductAnalytics::PlanetFor(worldName), levelParameters.levelNumber);
    if (LevelEventManager* events = levelEventManager.Get())
        events->SendLevelStartEvent(worldName, levelParameters.levelNumber);
    Log::Info("Level started: " + worldName + " " + std::to_string(levelParameters.levelNumber));
    // Terrain goes first because it creates the scene edges that PlaceHero uses to limit the
    // camera.
    PlaceTerrain();
    PlaceHero();
    PlaceLevelObjects();
    SetUpHud();
    // The level waits, time stopped, until the start panel starts it.
    startLevelPanelObject = CreatePanel(startLevelPanelPrefab);
}

// Both failures only log and return, and the build goes on. No scene edges exist in that case, so
// the camera is placed on the hero without limits.
void PlayController::PlaceTerrain() {
    Prefab gridPrefab = resolveTemplate ? resolveTemplate(levelParameters.gridPrefab) : Prefab{};
    if (!gridPrefab) {
        Log::Warning("Level terrain \"" + levelParameters.gridPrefab.id + "\" is not authored");
        return;
    }
    Object* g = Object::Instantiate(gridPrefab);
    grid = g;
    // The tile map is looked for on the grid's first child only, so the terrain prefab must keep
    // its collider there.
    if (Object* first = g->transform.GetChild(0))
        if (auto* collider = first->GetComponent<TilemapCollider2D>()) tilemap = collider->Map();
    if (!tilemap) {
        Log::Warning("Level terrain \"" + levelParameters.gridPrefab.id + "\" has no tile map");
        return;
    }
    // The used bounds are already the tight box around the map's solid cells.
    const CellBounds bounds = tilemap->UsedBounds();
    // The edges sit at the centres of the first and last used columns, not at their outer borders.
    // With a cell of 1, bounds.x = -10 and a width of 40, the left edge is at 0.5 - 10 = -9.5 and
    // the right one at 30 - 0.5 = 29.5. Child 0 must be the left edge and child 1 the right, as
    // PlaceHero assumes the same order.
    const float cell = TileMap::kCellSize;
    Object* edges = Object::Instantiate(sceneEdgesPrefab);
    sceneEdges = edges;
    if (Object* left = edges->transform.GetChild(0))
        left->transform.localPosition = {cell * 0.5f + bounds.x * cell, 0.0f};
    if (Object* right = edges->transform.GetChild(1))
        right->transform.localPosition = {(bounds.width + bounds.x) * cell - cell * 0.5f, 0.0f};
}

void PlayController::PlaceHero() {
    GameController* g = GameController::Instance;
    Object* hero = Object::Instantiate(playerPrefab);
    // TutorialPortal recognises the hero by this exact name, so renaming the object would stop
    // that exit from working.
    hero->name = "Player";
    player = hero;
    playerComponent = hero->GetComponent<Player>();
    if (Player* p = playerComponent.Get()) {
        // Current and total health start equal, so the hero enters the level at full health.
        p->health = g->GetPlayerHealth();
        p->totalHealth = p->health;
    }
    if (Object* jb = jumpButton.Get()) {
        auto* trigger = jb->GetComponent<PointerDownTrigger>();
        // A trigger already on the button is reused, so a second one is added only when none was
        // authored.
        if (!trigger) trigger = jb->AddComponent<PointerDownTrigger>();
        subscriptions_.push_back(trigger->onPointerDown.Subscribe([this] { JumpEventHandler(); }));
    }
    hero->transform.SetPosition(levelParameters.playerPosition);
    playerStartPositionX = hero->transform.Position().x;
    if (CameraFollow* cam = cameraFollow.Get()) {
        cam->target = hero;
        Object* edges = sceneEdges.Get();
        if (edges) {
            cam->leftEdge = edges->transform.GetChild(0);
            cam->rightEdge = edges->transform.GetChild(1);
        }
        // Looking at the hero already under the start panel, within the level's ends (the
        // camera's own placement waits for game time to run).
        Transform& rig = cam->GetTransform();
        float x = playerStartPositionX;
        if (Camera* view = cam->GetObject().GetComponent<Camera>(); view && edges) {
            // Keeps half a view's width between the camera's centre and each edge. With edges at
            // -9.5 and 29.5 and a view 20 wide, x stays within 0.5 and 19.5, so a hero at -7 gives
            // 0.5. The left limit is applied last and wins when the level is narrower than the
            // view.
            const float half = view->ViewWidth() * 0.5f;
            x = std::min(x, edges->transform.GetChild(1)->transform.Position().x - half);
            x = std::max(x, edges->transform.GetChild(0)->transform.Position().x + half);
        }
        rig.SetPosition({x, rig.Position().y});
    }
}

void PlayController::PlaceLevelObjects() {
    Prefab background =
        resolveTemplate ? resolveTemplate(levelParameters.backgroundPrefab) : Prefab{};
    if (background)
        Object::Instantiate(background);
    else
        Log::Warning("Level background \"" + levelParameters.backgroundPrefab.id +
                     "\" is not authored");
    // Counts the configured enemies, not the objects that were actually created.
    totalEnemiesCount = static_cast<int>(levelParameters.enemyParameters.size());
    if (EnemiesController* population = enemiesController.Get())
        population->InstantiateEnemiesForLevel(levelParameters);
    for (const HealBox& box : levelParameters.healBoxes) {
        Object* copy = Object::Instantiate(healBox, nullptr, box.location);
        // The increase is set only on the child with this name; other items in the heal box keep
        // their authored values.
        if (Object* large = copy->FindChild("Large_Healing"))
            if (auto* item = large->GetComponent<HealItem>())
                item->maxHealthIncrease = box.maxHealthIncrease;
    }
    // The portal is already part of the scene and is only moved, unlike the heal boxes, which are
    // created from a prefab.
    if (Object* p = portal.Get()) {
        p->transform.SetPosition(levelParameters.portalPosition);
        portalPositionX = p->transform.Position().x;
        if (auto* pc = p->GetComponent<Portal>()) pc->playController = this;
    }
}

// Shows the panels layer before creating the panel, which also makes InPlay false and so blocks
// pausing. An unset prefab returns null and leaves the layer as it was.
Object* PlayController::CreatePanel(const Prefab& prefab) {
    if (!prefab) return nullptr;
    Show(mainCanvas, true);
    return Object::Instantiate(prefab, mainCanvas.Get());
}

// Unlike CreatePanel, it does not change the visibility of the canvas, so the caller has to see to
// that.
Object* PlayController::CreateOn(const Ref<Object>& canvas, const Prefab& prefab) {
    if (!prefab) return nullptr;
    return Object::Instantiate(prefab, canvas.Get());
}

void PlayController::Update() {
    UpdateProgress();
    // One input both opens and closes the pause. When the level is not in play and no pause
    // overlay exists, as under the start panel, the press is ignored.
    if (Input::PausePressedThisFrame()) {
        if (InPlay())
            PauseGame();
        else if (pauseOverlay)
            UnpauseGame();
    }
}

bool PlayController::InPlay() const {
    // Every panel of the level lives on the panels layer, which is hidden only during play.
    const Object* panels = mainCanvas.Get();
    // The start panel and loading are tested separately, so neither depends on the layer's
    // visibility. A missing panels layer counts as not in play.
    return built_ && !startLevelPanelObject && !loading_ && panels && !panels->ActiveSelf();
}

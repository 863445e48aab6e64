/*
 * Builds the object tree of the level scene and wires it to one PlayController. It first asks
 * LevelTemplates whether the selected level's terrain can be read. If not, the scene gets a single
 * object that leads back to the menu, and the reason is raised through LevelRefused. Otherwise the
 * controller is made first, because each later step stores its camera, enemies, portal, display,
 * controls or panel templates in it. Order matters where one step reads what another left in the
 * controller, as the portal does with the notification objects.
 */
#include "content/level/LevelScene.h"

#include "actors/CameraFollow.h"
#include "actors/Portal.h"
#include "actors/enemies/EnemiesController.h"
#include "content/GameServiceObjects.h"
#include "content/actors/ActorPrefabs.h"
#include "content/enemies/EnemyPrefabs.h"
#include "content/enemies/EnemyProjectiles.h"
#include "content/level/ArtPreloader.h"
#include "content/level/LevelHud.h"
#include "content/level/LevelPanels.h"
#include "content/level/LevelTemplates.h"
#include "content/ui/ClickAction.h"
#include "core/GameController.h"
#include "level/LevelEventManager.h"
#include "level/PlayController.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Button.h"

// Raised from inside BuildLevelScene, after the object that leads back to the menu exists, so
// listeners run while the scene is still being built.
Event<const std::string&> LevelRefused;

namespace {
/// What a refused level's scene holds: on its first frame it sends the player back to the hub.
class BackToMainMenu : public Component {
  public:
    // Waits for Start so that the next scene is not requested in the middle of building this one.
    void Start() override { SceneManager::LoadSceneAsync("Scenes/MainMenu"); }
};

/// Why the selected level cannot be built, or "".
std::string RefusalOfSelectedLevel() {
    // Answers for the terrain only. Without a game controller the result is "", which the caller
    // reads as "not refused".
    GameController* g = GameController::Instance;
    if (!g) return {};
    const LevelsCollection& levels = g->selectedPlanetLevelCollection;
    const int id = g->selectedLevelId;
    // An id outside the list also gives "": with 10 levels, 0 to 9 are looked up, while -1 and 10
    // leave here. The check must stay ahead of the cast to size_t, which would turn -1 into a huge
    // index.
    if (id < 0 || id >= static_cast<int>(levels.levelParameters.size())) return {};
    const LevelParameters& level = levels.levelParameters[static_cast<size_t>(id)];
    std::string problem = LevelTemplates::TerrainProblem(level.gridPrefab);
    if (problem.empty()) return {};
    return "Level " + std::to_string(level.levelNumber) + " of " + levels.worldName +
           " is not opened: " + problem;
}
}  // namespace

void BuildLevelScene(SceneBuild&) {
    // A level without its terrain would drop the hero into an empty world: refused instead.
    if (std::string refusal = RefusalOfSelectedLevel(); !refusal.empty()) {
        Log::Error(refusal + "; back to the main menu");
        Object::Create("LevelRefused")->AddComponent<BackToMainMenu>();
        LevelRefused.Raise(refusal);
        return;
    }
    EnemyProjectiles::PassThroughEnemies();
    Object* controllerObject = Object::Create("PlayController");
    auto* c = controllerObject->AddComponent<PlayController>();
    c->levelEventManager = Object::Create("LevelEventManager")->AddComponent<LevelEventManager>();
    controllerObject->AddComponent<ArtPreloader>();

    Object* camera = Object::Instantiate(CameraRigPrefab());
    c->cameraFollow = camera->GetComponent<CameraFollow>();
    Object::Instantiate(ParticleEffectsPrefab());

    Object* enemies = Object::Create("Enemies");
    c->enemiesContainer = enemies;
    c->enemiesController = AddEnemyPopulation(*controllerObject, enemies);

    Object* portal = Object::Instantiate(PortalPrefab());
    c->portal = portal;

    // Has to run before the portal is wired just below, since the two notification references are
    // read back from the controller.
    LevelHud::BuildHud(*c);
    if (auto* p = portal->GetComponent<Portal>()) {
        p->topNotification = c->topNotification.Get();
        p->notificationTextObject = c->topNotificationText.Get();
    }

    Object* controls = Object::Instantiate(TouchControlsPrefab());
    c->updatedCanvas = controls;
    c->jumpButton = controls->FindChild("JumpButton");
    // The handler keeps a bare pointer to the controller, so the button must not be pressed after
    // the controller is gone.
    if (Object* pause = controls->FindChild("PauseButton"))
        if (auto* button = pause->GetComponent<Button>())
            ClickAction::Bind(*button, [c] { c->PauseGame(); });

    LevelHud::BuildPanelsLayer(*c);

    c->noConnectionError = NoConnectionErrorMessage();
    // From here on the controller receives templates, not objects: they are stored, and a panel
    // appears only once its template is instantiated.
    c->playerPrefab = PlayerPrefab();
    c->sceneEdgesPrefab = LevelTemplates::SceneEdges();
    c->healBox = HealBoxPrefab();
    c->pauseOverlayPrefab = PauseOverlayPrefab();
    c->loseGamePanelPrefab = LoseGamePanelPrefab();
    c->loseGameSecondPrefab = LoseGameSecondPrefab();
    c->stageCompletedPanel = StageCompletedPanelPrefab();
    c->stageRewardsPanelPrefab = StageRewardsPanelPrefab();
    c->stageRewardsParticleSystemPrefab = StageRewardsParticleSystemPrefab();
    c->startLevelPanelPrefab = StartLevelPanelPrefab();
    c->informPopup = InformPopupPrefab();
    c->upgradeAvailablePanel = TutorialHintPanelPrefab(
        "UpgradeAvailablePanel", "UPGRADE AVAILABLE",
        "You have the coins to make your weapon stronger. Head to the hub to upgrade it.");
    c->weaponPurchaseAvailablePanel =
        TutorialHintPanelPrefab("WeaponPurchaseAvailablePanel", "NEW WEAPON",
                                "A new weapon is within your reach. Head to the hub to buy it.");
    c->planetAvailablePanel = TutorialHintPanelPrefab(
        "PlanetAvailablePanel", "NEW PLANET",
        "Every stage of this planet is done. Head to the hub for the next planet.");
    // Captures nothing, so it can be called at any later time. An unknown name comes back as an
    // empty Prefab, which the caller has to expect.
    c->resolveTemplate = [](const PrefabRef& ref) { return LevelTemplates::Resolve(ref); };
}

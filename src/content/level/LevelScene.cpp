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
#include "level/PlayController.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Button.h"

void BuildLevelScene(SceneBuild&) {
    EnemyProjectiles::PassThroughEnemies();
    Object* controllerObject = Object::Create("PlayController");
    auto* c = controllerObject->AddComponent<PlayController>();
    controllerObject->AddComponent<ArtPreloader>();

    Object* camera = Object::Instantiate(CameraRigPrefab());
    c->cameraFollow = camera->GetComponent<CameraFollow>();
    Object::Instantiate(ParticleEffectsPrefab());

    Object* enemies = Object::Create("Enemies");
    c->enemiesContainer = enemies;
    c->enemiesController = AddEnemyPopulation(*controllerObject, enemies);

    Object* portal = Object::Instantiate(PortalPrefab());
    c->portal = portal;

    LevelHud::BuildHud(*c);
    if (auto* p = portal->GetComponent<Portal>()) {
        p->topNotification = c->topNotification.Get();
        p->notificationTextObject = c->topNotificationText.Get();
    }

    Object* controls = Object::Instantiate(TouchControlsPrefab());
    c->updatedCanvas = controls;
    c->jumpButton = controls->FindChild("JumpButton");
    if (Object* pause = controls->FindChild("PauseButton"))
        if (auto* button = pause->GetComponent<Button>())
            ClickAction::Bind(*button, [c] { c->PauseGame(); });

    LevelHud::BuildPanelsLayer(*c);

    c->noConnectionError = NoConnectionErrorMessage();
    c->playerPrefab = PlayerPrefab();
    c->sceneEdgesPrefab = LevelTemplates::SceneEdges();
    c->healBox = HealBoxPrefab();
    c->pauseOverlayPrefab = PauseOverlayPrefab();
    c->loseGamePanelPrefab = LoseGamePanelPrefab();
    c->stageCompletedPanel = StageCompletedPanelPrefab();
    c->startLevelPanelPrefab = StartLevelPanelPrefab();
    c->resolveTemplate = [](const PrefabRef& ref) { return LevelTemplates::Resolve(ref); };
}

/*
 * Ties each scene path to the function that builds the scene, so that SceneManager can open it by
 * name. The builders are handed over and not called here, which is why this has to run before the
 * first scene is loaded.
 */
#include "content/Scenes.h"

#include "content/BootScene.h"
#include "content/MainMenuScene.h"
#include "content/TrackingConsentScene.h"
#include "content/TutorialScene.h"
#include "content/classic/ClassicScenes.h"
#include "content/hub/ShopScene.h"
#include "content/hub/StatsScene.h"
#include "content/level/LevelScene.h"
#include "content/looks/LooksEditorScene.h"
#include "content/map/MapScene.h"
#include "platform/engine/SceneManager.h"

void RegisterScenes() {
    SceneManager::Register(kBootScenePath, BuildBootScene);
    SceneManager::Register("Scenes/MainMenu", BuildMainMenuScene);
    SceneManager::Register("Scenes/Tutorial", BuildTutorialScene);
    SceneManager::Register("Scenes/Level", BuildLevelScene);
    SceneManager::Register("Scenes/Stats", BuildStatsScene);
    SceneManager::Register("Scenes/Shop", BuildShopScene);
    SceneManager::Register("Scenes/MapScene", BuildMapScene);
    // "LooksNEW" and "LooksEditor" are different scenes: this path opens BuildLooksEditorScene,
    // while the last one below opens the classic editor.
    SceneManager::Register("Scenes/LooksNEW", BuildLooksEditorScene);
    SceneManager::Register("Scenes/TrackingConsent", BuildTrackingConsentScene);
    SceneManager::Register("Scenes/WeaponsEditor", BuildWeaponsEditorScene);
    SceneManager::Register("Scenes/SelectLevel", BuildSelectLevelScene);
    SceneManager::Register("Scenes/ClassicMainMenu", BuildClassicMainMenuScene);
    SceneManager::Register("Scenes/LooksEditor", BuildClassicLooksEditorScene);
}

#include "actors/CameraFollow.h"
#include "actors/audio/AudioSource.h"
#include "content/actors/ActorArt.h"
#include "content/actors/ActorPrefabs.h"
#include "core/GameController.h"
#include "platform/render/Camera.h"

namespace {
// Tall enough to show the ground and a jump's height above the hero.
constexpr float kHeldHeight = 2.5f;

std::string SelectedPlanet() {
    const GameController* g = GameController::Instance;
    return g ? g->selectedPlanetLevelCollection.worldName : std::string();
}

bool SelectedLevelIsBoss() {
    const GameController* g = GameController::Instance;
    if (!g) return false;
    const auto& levels = g->selectedPlanetLevelCollection.levelParameters;
    const int id = g->selectedLevelId;
    return id >= 0 && id < static_cast<int>(levels.size()) && levels[id].isBossLevel;
}
}  // namespace

Prefab CameraRigPrefab() {
    return {"Main Camera", [](Object& root) {
                // Where it is put along the level is the scene's choice; its height is fixed.
                root.transform.localPosition.y = kHeldHeight;
                auto* cam = root.AddComponent<Camera>();
                cam->orthographicSize = kViewHalfHeight;
                cam->backgroundColor = {0.04f, 0.05f, 0.12f, 1.0f};
                auto* music = root.AddComponent<AudioSource>();
                music->clip = ActorArt::LevelMusic(SelectedPlanet(), SelectedLevelIsBoss());
                music->loop = true;
                music->playOnAwake = true;
                root.AddComponent<CameraFollow>();
            }};
}

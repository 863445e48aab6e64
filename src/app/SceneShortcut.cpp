/*
 * Keeps one requested scene path in file-wide state and, checked after each frame, either loads
 * that scene once the boot has settled or sets an exit code.
 */
#include "app/SceneShortcut.h"

#include "core/GameController.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"

namespace {
struct State {
    std::string path;
    bool opened = false;
    std::optional<int> exitCode;
};
State state;

bool BootSettled() {
    if (!GameController::Instance) return false;
    Scene* s = SceneManager::ActiveScene();
    if (!s) return false;
    if (s->Path() == "Scenes/MainMenu") return true;
    Object* choice = SceneManager::Find("Canvas/ChooseYourHeroTab");
    return choice && choice->ActiveInHierarchy();
}
}  // namespace

void SceneShortcut::Install(std::string path) {
    state = {};
    state.path = std::move(path);
}

void SceneShortcut::AfterFrame() {
    // Nothing to do without a path, after the load was asked for, or after a failure.
    if (state.path.empty() || state.opened || state.exitCode) return;
    // Checked before the boot test, so an unknown path fails without waiting for the boot.
    if (!SceneManager::IsRegistered(state.path)) {
        Log::Error("--scene: no scene \"" + state.path + "\"");
        state.exitCode = 2;
        return;
    }
    if (!BootSettled()) return;
    state.opened = true;
    Log::Info("--scene: opening " + state.path);
    SceneManager::LoadSceneAsync(state.path);
}

std::optional<int> SceneShortcut::ExitCode() {
    return state.exitCode;
}

void SceneShortcut::Reset() {
    state = {};
}

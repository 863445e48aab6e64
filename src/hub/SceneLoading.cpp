/*
 * Tells the menus whether a scene is registered and, as a routine, waits at the connection gate
 * before it starts the load and copies its progress to the widgets once a frame.
 */
#include "hub/SceneLoading.h"

#include "level/PlayController.h"
#include "network/NetworkService.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace SceneLoading {

bool Available(const std::string& sceneName) {
    if (SceneManager::IsRegistered(sceneName)) return true;
    Log::Info("Scene " + sceneName + " is not in this build yet; staying here");
    return false;
}

// The parameters are taken by value because the routine outlives the call: after the first
// co_await a reference to the caller's string could dangle.
Routine GateThenLoad(std::string sceneName, Prefab noConnectionError, Ref<Object> canvasPanel,
                     Ref<Text> loadingText, Ref<Slider> loadingSlider) {
    co_await Quorvex::Network::NetworkService::CheckDisconnect(noConnectionError,
                                                               canvasPanel.Get());
    auto op = SceneManager::LoadSceneAsync(sceneName);
    while (!op->isDone) {
        if (Text* t = loadingText.Get()) t->text = PlayController::LoadingText(op->progress);
        if (Slider* s = loadingSlider.Get()) s->SetValue(op->progress);
        co_await NextFrame{};
    }
}

}  // namespace SceneLoading

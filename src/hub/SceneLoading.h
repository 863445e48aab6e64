#pragma once
#include <string>

#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

class Slider;
class Text;

/// The menus' way to another scene: the connection gate, then the load with "Loading..." and
/// its progress shown until the new scene takes over.
namespace SceneLoading {
/// True when the scene can be loaded; otherwise logs one line naming it (a screen of a later
/// build) and the caller stays where it is.
bool Available(const std::string& sceneName);
/// Waits at the connection gate (its message under canvasPanel), then loads the scene and
/// keeps the text and slider on its progress.
Routine GateThenLoad(std::string sceneName, Prefab noConnectionError, Ref<Object> canvasPanel,
                     Ref<Text> loadingText, Ref<Slider> loadingSlider);
}  // namespace SceneLoading

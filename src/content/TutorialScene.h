#pragma once
#include "platform/engine/SceneManager.h"

/// "Scenes/Tutorial": the first-run level. For now a screen with a way on to the hub that
/// stores nothing.
void BuildTutorialScene(SceneBuild& build);
